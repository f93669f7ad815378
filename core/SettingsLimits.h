// The values the pages can show and edit: spin ranges, fixed lists and mode codes.
// The pages' controls, the validation and the load check all take them from here.
#pragma once

#include <algorithm>
#include <array>

#include "core/Common.h"
#include "core/FirmwareFeatures.h"

namespace velor {

struct TRange {
    int Min;
    int Max;
    constexpr bool Holds(int value) const { return value >= Min && value <= Max; }
    constexpr int Clamp(int value) const { return std::clamp(value, Min, Max); }
    constexpr bool operator==(const TRange&) const = default;
};

// Entries of the radio groups.
constexpr int kSunLogicCount = 2;     // at night, by day
constexpr int kPulseModeCount = 2;    // once a day, every quarter (stored as 1, 2)
constexpr int kPolarityCount = 2;     // control pulse and sync output
constexpr int kSyncModeCount = 4;     // inactive, once a day, intervals, frame
constexpr int kDisplayModeCount = 3;  // normal, low, dimming after a time

// Relay pages.
constexpr TRange kPeriodRange{1, 1440};     // periodic on/off, random minima [min]
constexpr TRange kPeriodMaxRange{2, 1440};  // random maxima [min]
constexpr TRange kSunCorrectionRange{-60, 60};
constexpr TRange kRelayPulseWidthRange{40, 60000};  // ms
constexpr TRange kHourRange{0, 23};
constexpr TRange kMinuteRange{0, 59};

// General page.
constexpr TRange kSyncPulseWidthRange{1, 1000};  // ms
// The hour a relay's quarterly control pulse stores.
constexpr int kQuarterlyPulseHour = 15;
constexpr std::array<int, 12> kSyncIntervals{1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60};
constexpr TRange kTimeZoneHourRange{-12, 13};
constexpr std::array<int, 4> kTimeZoneMinutes{0, 15, 30, 45};
constexpr int kLatitudeLimit = 90;
constexpr int kLongitudeLimit = 180;
constexpr TRange kCoordinateMinuteRange{-59, 59};
constexpr TRange kDimmingTimeRange{5, 60};  // s
constexpr int kDeviceLanguageCount = 2;

// Holiday calendar.
constexpr TRange kHolidayMonthRange{1, 12};
constexpr TRange kHolidayDayRange{1, 31};
constexpr int kFeastCount = 4;
// Days after Easter Sunday of the feast box's items: Easter Sunday, Easter
// Monday, Corpus Christi, Whit Sunday.
constexpr std::array<int, kFeastCount> kFeastDays{0, 1, 60, 49};

// 'A'..'D'; anything else (0, the digit '0') is no zone.
constexpr bool IsTariffZone(char c) {
    return c >= 'A' && c <= 'D';
}

// Codes 0..6, the control pulse (7) from firmware 01.01, and inactive (255).
inline bool IsRelayMode(int mode, int version) {
    return (mode >= rmAlternating && mode < rmPulse) ||
           (mode == rmPulse && FirmwareFeatures(version).HasControlPulse) || mode == rmInactive;
}

// Coordinate rules: with degrees other than 0 the minutes may not be negative;
// the minutes are only editable (and otherwise 0) while the degrees lie strictly
// inside the limit.
struct TMinuteLimits {
    int Minimum;
    bool Enabled;
};
constexpr TMinuteLimits CoordinateMinuteLimits(int degrees, int degreeLimit) {
    return {degrees != 0 ? 0 : kCoordinateMinuteRange.Min, degrees > -degreeLimit && degrees < degreeLimit};
}

}  // namespace velor
