// A relay's 12 x 8 minute days in a few readable lines: days with the same closed
// intervals are grouped into month and day-kind sets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"

namespace velor {

// Closed minutes First..Last of a day, both included (0..1439).
struct TMinuteInterval {
    int First;
    int Last;
    bool operator==(const TMinuteInterval&) const = default;
};

// One group: every month in Months (bit m) crossed with every day kind in
// DayKinds (bit d) has exactly these closed intervals.
struct TScheduleGroup {
    uint16_t Months;
    uint8_t DayKinds;
    std::vector<TMinuteInterval> Closed;
};

// The runs of minutes that hold 1 (closed); any other value counts as open.
std::vector<TMinuteInterval> ClosedIntervals(const TDayArray& day);

// Groups ordered by first month, then first day kind; days never closed form
// groups with no intervals, so the groups cover all 96 days exactly once.
std::vector<TScheduleGroup> SummarizeSchedule(const TRelayDays& days);

// "Jan-Mar, Oct-Dec": runs of three or more as a range, shorter ones listed.
std::string FormatMask(unsigned mask, std::span<const std::string> names);
// "07:00-12:59, 19:00-20:59"; "-" when there is none.
std::string FormatIntervals(std::span<const TMinuteInterval> intervals);
// "HH:MM" of a minute of the day.
std::string FormatMinute(int minute);
// The first `count` characters of a UTF-8 text ("Październik" -> "Paź").
std::string FirstCharacters(std::string_view utf8, size_t count);

}  // namespace velor
