#include "core/DefaultSettings.h"

#include <cstring>

#include "core/DeviceImage.h"
#include "core/FirmwareFeatures.h"
#include "core/TariffDays.h"

namespace velor {

// Zeroes the whole record first, so fields the version lacks stay zero. It then fills the header,
// holidays, sync output, tariff and relays, and sets version-gated groups only when
// FirmwareFeatures reports them. The relay days are derived last, after every relay has been set
// to tariff mode and the tariff definition copied in.
void MakeDefaultSettings(int version, TSettings& settings) {
    std::memset(&settings, 0, sizeof settings);

    const TFirmwareFeatures& features = FirmwareFeatures(version);
    // Only the version is set on the identification; the other fields keep what TDeviceInfo starts
    // with.
    TDeviceInfo info;
    info.Version = version;
    FillHeader(settings.Header, info);
    SetDefaultHolidays(settings);

    settings.SyncOut = {kDefaultPulseWidth, 0, 1, kDefaultPulseHour};

    TTariff tariff;
    SetDefaultTariff(tariff);
    CopyTariffToDef(tariff, settings.TariffDef);
    SetDefaultTariffRelays(settings.TariffDef.Relays);
    settings.AutoTimeChange = 1;

    for (int r = 0; r < kRelayCount; ++r) {
        settings.Mode[r] = rmTariff;
        settings.Cyclic[r] = {1, 1};
        settings.Random[r] = {1, 2, 1, 2};
        settings.SunRiseSet[r] = {0, 0, 0};
        if (features.HasControlPulse)
            settings.RelaySync[r] = {kDefaultPulseWidth, 0, 1, kDefaultPulseHour, 0};
    }
    SetTariffRelaysDays(settings, tariff);

    if (features.HasLocale) settings.Locale = kDefaultLocale;
    if (features.HasDisplay) settings.DisplaySettings = {0, 255, 0, kDefaultDimmingTime};
}

std::unique_ptr<TSettings> MakeDefaultSettings(int version) {
    // The record is built on the heap and filled in place.
    auto settings = std::make_unique<TSettings>();
    MakeDefaultSettings(version, *settings);
    return settings;
}

}  // namespace velor
