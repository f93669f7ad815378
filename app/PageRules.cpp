#include "app/PageRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/TariffDays.h"

namespace velor {

uint8_t ModeFromPosition(int position, int count) {
    return position == count - 1 || position < 0 ? uint8_t{rmInactive} : static_cast<uint8_t>(position);
}

int PositionFromMode(uint8_t mode, int count) {
    return std::min<int>(mode, count - 1);
}

const std::vector<std::string>& VersionItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> texts;
        for (int version = kFirstVersion; version <= kLastVersion; ++version)
            texts.push_back(FirmwareVersionText(version));
        return texts;
    }();
    return items;
}

const std::vector<std::string>& ZoneLetters() {
    static const std::vector<std::string> items = {"A", "B", "C", "D"};
    return items;
}

const std::vector<std::string>& TimeZoneHourItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list;
        for (int hour = kTimeZoneHourRange.Min; hour <= kTimeZoneHourRange.Max; ++hour)
            list.push_back(TimeZoneHourText(hour));
        return list;
    }();
    return items;
}

const std::vector<std::string>& TimeZoneMinuteItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list;
        for (int minute : kTimeZoneMinutes) list.push_back(TimeZoneMinuteText(minute));
        return list;
    }();
    return items;
}

const std::vector<std::string>& PulseIntervalItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list;
        for (int interval : kSyncIntervals) list.push_back(std::to_string(interval));
        return list;
    }();
    return items;
}

std::string TimeZoneHourText(int hour) {
    return hour > 0 ? "+" + std::to_string(hour) : std::to_string(hour);
}

std::string TimeZoneMinuteText(int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", minute);
    return text;
}

std::optional<int> NumberShown(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::array<uint8_t, kRelayCount> LinkMasks(uint8_t checked) {
    std::array<uint8_t, kRelayCount> masks{};
    for (int i = 0; i < kRelayCount; ++i)
        masks[i] = (checked >> i & 1) ? checked : static_cast<uint8_t>(1 << i);
    return masks;
}

TValidationFailure ValidationFailure(const TSettingsFinding& broken) {
    const bool onRelayPage = broken.Control == TFocusTarget::PeriodOnMax ||
                             broken.Control == TFocusTarget::PeriodOffMax ||
                             broken.Control == TFocusTarget::TariffEdit;
    return {broken.Field, broken.Control, onRelayPage ? broken.Number - 1 : -1};
}

std::optional<TValidationFailure> ValidatePages(const TPageValues& pages, const TTariff& tariff,
                                                int version) {
    TDeviceInfo info;
    info.Version = version;
    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(version);
    CollectPages(pages, tariff, info, *settings);
    if (const auto broken = FirstBrokenRule(*settings, version)) return ValidationFailure(*broken);
    return std::nullopt;
}

void CollectPages(const TPageValues& pages, const TTariff& tariff, const TDeviceInfo& info, TSettings& s) {
    const TFirmwareFeatures& features = FirmwareFeatures(info.Version);
    FillHeader(s.Header, info);

    s.SyncOut.Width = static_cast<uint16_t>(pages.SyncPulseLength);
    // No polarity chosen is kept as none, which the rules refuse.
    s.SyncOut.Polarity = static_cast<uint8_t>(pages.SyncPolarityPosition);
    s.SyncOut.Mode = static_cast<uint8_t>(pages.SyncModePosition);
    if (pages.SyncModePosition == kSyncPositionOnceADay) {
        s.SyncOut.HourInt = static_cast<uint8_t>(pages.SyncPulseHour);
    } else if (pages.SyncModePosition == kSyncPositionInterval) {
        if (const auto interval = NumberShown(pages.PulseIntervalText))
            s.SyncOut.HourInt = static_cast<uint8_t>(*interval);
    }

    CopyTariffToDef(tariff, s.TariffDef);
    s.AutoTimeChange = pages.AutoTimeChange ? 1 : 0;

    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayPageValues& p = pages.Relays[r];
        s.Mode[r] = ModeFromPosition(p.ModePosition, p.ModeCount);
        s.Cyclic[r] = {static_cast<uint16_t>(p.PeriodOn), static_cast<uint16_t>(p.PeriodOff)};
        s.Random[r] = {static_cast<uint16_t>(p.PeriodOnMin), static_cast<uint16_t>(p.PeriodOnMax),
                       static_cast<uint16_t>(p.PeriodOffMin), static_cast<uint16_t>(p.PeriodOffMax)};
        if (p.ModePosition == kModePositionTariff) {
            const char zone = p.ZoneIsNone || p.ZoneText.empty() ? char(0) : p.ZoneText.front();
            // No entry chosen leaves the days as they are; "none" matches no letter.
            if (!p.ZoneText.empty())
                SetTariffDays(s.Relays[r], tariff, IsTariffZone(zone) ? zone : char(0), p.Inverted);
            s.TariffDef.Relays[r] = {zone, static_cast<uint8_t>(p.Inverted ? 1 : 0)};
        }
        s.SunRiseSet[r] = {static_cast<uint8_t>(p.LogicPosition), static_cast<int8_t>(p.SunriseCorrect),
                           static_cast<int8_t>(p.SunsetCorrect)};
        if (features.HasControlPulse) {
            TRelayPulse& pulse = s.RelaySync[r];
            pulse.Mode = static_cast<uint8_t>(p.PulseModePosition + 1);
            pulse.Width = static_cast<uint16_t>(p.PulseLength);
            pulse.Polarity = static_cast<uint8_t>(p.PulsePolarityPosition);
            if (pulse.Mode == 1) {
                pulse.Hour = static_cast<uint8_t>(p.PulseHour);
                pulse.Minute = static_cast<uint8_t>(p.PulseMinute);
            } else if (pulse.Mode == 2) {
                pulse.Hour = 15;
                pulse.Minute = 0;
            }
        }
    }

    if (features.HasLocale) {
        s.Locale.DeviceLanguage = static_cast<uint8_t>(pages.DeviceLanguagePosition);
        if (const auto hour = NumberShown(pages.TimeZoneHourText))
            s.Locale.TimeZone.Hour = static_cast<int8_t>(*hour);
        if (const auto minute = NumberShown(pages.TimeZoneMinuteText))
            s.Locale.TimeZone.Minute = static_cast<uint8_t>(*minute);
        s.Locale.Coordinates.Latitude = {static_cast<int16_t>(pages.LatitudeDegree),
                                         static_cast<int8_t>(pages.LatitudeMinute)};
        s.Locale.Coordinates.Longitude = {static_cast<int16_t>(pages.LongitudeDegree),
                                          static_cast<int8_t>(pages.LongitudeMinute)};
    }
    if (features.HasDisplay) {
        s.DisplaySettings = {static_cast<uint8_t>(pages.DisplayModePosition), 255, 0,
                             static_cast<uint16_t>(pages.DimmingTime)};
    }
}

std::vector<int> RelaysLosingMode(const TSettings& settings, int version) {
    std::vector<int> relays;
    if (FirmwareFeatures(version).HasControlPulse) return relays;
    for (int r = 0; r < kRelayCount; ++r)
        if (settings.Mode[r] == rmPulse) relays.push_back(r);
    return relays;
}

}  // namespace velor
