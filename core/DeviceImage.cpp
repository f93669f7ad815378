/*
 * Converts between TSettings and the device image, whose minute schedules are packed eight minutes
 * to a byte. ImageExtent decides which bytes of the image a firmware version carries. Pack and
 * unpack copy the plain fields under the same version conditions, then bit-pack or unpack every
 * relay's days in one run. FillHeader and BuildVersion100Header supply the header that versions
 * without one lack.
 */
#include "core/DeviceImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FirmwareFeatures.h"
#include "core/MinuteBits.h"

namespace velor {
namespace {

// An unpacked day is exactly eight times a packed day, for the single array and the whole relay
// block, so one run over the whole block lines up.
static_assert(sizeof(TDayArray) == 8 * sizeof(TPackedDay));
static_assert(sizeof(TRelaysArray) == 8 * sizeof(TPackedRelays));

}  // namespace

TImageExtent ImageExtent(int version) {
    const TFirmwareFeatures& features = FirmwareFeatures(version);
    // Versions without a header start at Holidays (offset 30); the length comes from the version's
    // ImageSize.
    return {features.HasHeader ? 0 : offsetof(TDeviceSettings, Holidays), features.ImageSize};
}

std::span<const uint8_t> ImageBytes(const TDeviceSettings& image, int version) {
    const TImageExtent extent = ImageExtent(version);
    return {reinterpret_cast<const uint8_t*>(&image) + extent.Offset, extent.Length};
}

std::span<uint8_t> ImageBytes(TDeviceSettings& image, int version) {
    const TImageExtent extent = ImageExtent(version);
    return {reinterpret_cast<uint8_t*>(&image) + extent.Offset, extent.Length};
}

void PackDay(const TDayArray& day, TPackedDay& packed) {
    // The day's rows are read as one contiguous run of minutes.
    PackMinuteBits(day.front().data(), packed.data(), packed.size());
}

void UnpackDay(const TPackedDay& packed, TDayArray& day) {
    UnpackMinuteBits(packed.data(), day.front().data(), packed.size());
}

namespace {

// Copies every field but the schedules, under the version's conditions; fields the
// version does not carry are left as they are on both sides.
template <class TFrom, class TTo>
void CopyFieldsForVersion(const TFrom& from, int version, TTo& to) {
    to.Header = from.Header;
    to.Holidays = from.Holidays;
    to.SyncOut = from.SyncOut;
    to.TariffDef = from.TariffDef;
    to.AutoTimeChange = from.AutoTimeChange;
    to.Mode = from.Mode;
    to.Cyclic = from.Cyclic;
    to.Random = from.Random;
    to.SunRiseSet = from.SunRiseSet;
    // Version-gated groups are copied only when the version carries them, so the target keeps
    // whatever it held.
    const TFirmwareFeatures& features = FirmwareFeatures(version);
    if (features.HasControlPulse) to.RelaySync = from.RelaySync;
    if (features.HasLocale) to.Locale = from.Locale;
    if (features.HasDisplay) to.DisplaySettings = from.DisplaySettings;
}

}  // namespace

void PackSettings(const TSettings& settings, int version, TDeviceSettings& image) {
    CopyFieldsForVersion(settings, version, image);
    // The days lie back to back on both sides: one run over all of them.
    PackMinuteBits(reinterpret_cast<const uint8_t*>(&settings.Relays),
                   reinterpret_cast<uint8_t*>(&image.Relays), sizeof(TPackedRelays));
}

void UnpackSettings(const TDeviceSettings& image, int version, TSettings& settings) {
    CopyFieldsForVersion(image, version, settings);
    UnpackMinuteBits(reinterpret_cast<const uint8_t*>(&image.Relays),
                     reinterpret_cast<uint8_t*>(&settings.Relays), sizeof(TPackedRelays));
}

void FillHeader(TDeviceHeader& header, const TDeviceInfo& info) {
    // Zero-filled first, so a short name is padded with zeros. A name as long as the field or
    // longer fills it with no terminator.
    header.Name.fill(0);
    std::copy_n(info.Name.begin(), std::min(info.Name.size(), header.Name.size()), header.Name.begin());
    header.Version = VersionBytes(info.Version);
    header.Size = ImageSize(info.Version);
}

void BuildVersion100Header(TDeviceHeader& header, const TDeviceInfo& info, const TFirmwareDate& date) {
    // Works on a copy so the caller's identification keeps its version.
    TDeviceInfo version100 = info;
    version100.Version = kFirstVersion;
    FillHeader(header, version100);
    // The date is set after FillHeader, which leaves Date alone.
    header.Date = date;
}

TFirmwareDate FirmwareDateFromDays(double days) {
    // Non-finite or absurdly far values give 0.0.0 before any integer conversion.
    if (!std::isfinite(days) || std::fabs(days) > 1e8) return {0, 0, 0};
    // Days since 1970-01-01, then the civil-from-days conversion (proleptic Gregorian).
    long long z = static_cast<long long>(std::floor(days)) - 25569 + 719468;
    // Floor division, so negative day counts fall into the earlier era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    // The computed year starts in March. mp 10 and 11 are January and February, which belong to
    // the next calendar year.
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Years the header's 16-bit field cannot hold give 0.0.0.
    if (year < 1 || year > 0xFFFF) return {0, 0, 0};
    return {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

}  // namespace velor
