/*
 * Maps between the main window's list positions and the values the device stores, builds the fixed
 * list texts once, and turns settings checks into focus targets. Mode lists end with "inactive",
 * which is stored as rmInactive and not as its position. The hour, minute and pulse-interval lists
 * are built from the same tables their position functions search, so a position and its text
 * always agree.
 */
#include "app/PageRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/TariffDays.h"

namespace velor {

uint8_t ModeFromPosition(int position, int count) {
    // A negative position (no selection) or the last position is stored as inactive. With 9
    // entries, position 8 gives rmInactive and position 3 gives 3.
    return position == count - 1 || position < 0 ? uint8_t{rmInactive} : static_cast<uint8_t>(position);
}

int PositionFromMode(uint8_t mode, int count) {
    // rmInactive and any code past the list clamp to the last entry. In an 8-entry list without
    // the control pulse, a stored rmPulse lands on the inactive position.
    return std::min<int>(mode, count - 1);
}

const std::vector<std::string>& VersionItems() {
    // A function-local static is built once on first use, and its initialisation is thread-safe.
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
    // One item per hour from Min to Max, so an hour's position is hour minus Min.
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

namespace {

template <class List>
int PositionIn(const List& values, int value) {
    const auto found = std::find(values.begin(), values.end(), value);
    // -1 marks a value that the list does not show.
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace

int TimeZoneHourPosition(int hour) {
    // If Min is -12, hour 3 sits at position 15, and TimeZoneHourAt(15) gives 3 back.
    return kTimeZoneHourRange.Holds(hour) ? hour - kTimeZoneHourRange.Min : -1;
}
int TimeZoneMinutePosition(int minute) {
    return PositionIn(kTimeZoneMinutes, minute);
}
int PulseIntervalPosition(int interval) {
    return PositionIn(kSyncIntervals, interval);
}
int TimeZoneHourAt(int position) {
    return kTimeZoneHourRange.Min + position;
}
int TimeZoneMinuteAt(int position) {
    // at() throws std::out_of_range for a position outside the list, including -1.
    return kTimeZoneMinutes.at(static_cast<std::size_t>(position));
}
int PulseIntervalAt(int position) {
    return kSyncIntervals.at(static_cast<std::size_t>(position));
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
    // Only positive hours get an explicit "+"; to_string supplies the minus, and zero stays "0".
    return hour > 0 ? "+" + std::to_string(hour) : std::to_string(hour);
}

std::string TimeZoneMinuteText(int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", minute);
    return text;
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
    // Targets on a relay page turn the finding's Number into a zero-based relay index; every other
    // target gets -1.
    return {broken.Field, broken.Control, onRelayPage ? broken.Number - 1 : -1};
}

std::vector<int> RelaysLosingMode(const TSettings& settings, int version) {
    std::vector<int> relays;
    // Firmware with the control pulse keeps every mode. Otherwise each relay set to pulse mode is
    // listed.
    if (FirmwareFeatures(version).HasControlPulse) return relays;
    for (int r = 0; r < kRelayCount; ++r)
        if (settings.Mode[r] == rmPulse) relays.push_back(r);
    return relays;
}

}  // namespace velor
