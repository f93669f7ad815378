// How many hours each relay is closed in a year, month by month: the sum of the
// timeline's days (summer time applied as the timeline applies it), and the same
// written out for people (text) and for scripts (CSV, JSON).
#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "core/Common.h"
#include "schedule/Timeline.h"

namespace velor {

struct TRelayHours {
    TRelayForecast Forecast = TRelayForecast::Inactive;  // the numbers mean something when Predictable
    std::array<int, kMonthCount> MonthMinutes{};
    int YearMinutes = 0;
};

struct TYearlyHours {
    int Year = 0;
    std::array<uint8_t, kRelayCount> Modes{};
    std::array<TRelayHours, kRelayCount> Relays{};
};

// Years the timeline covers.
constexpr int kFirstHoursYear = 2000;
constexpr int kLastHoursYear = 2099;

// Closed minutes of 1 January to 31 December of `year` (2000..2099).
TYearlyHours ComputeYearlyHours(const TSettings& settings, int version, int year);

// Minutes as hours with two decimals, "1234.50", whatever the locale.
std::string HoursText(int minutes);

// A table: a row per relay with the twelve months and the year, or why there are
// no numbers; texts in the loaded language.
void WriteHoursText(std::ostream& out, const TYearlyHours& hours);
// "relay,predictable,1,...,12,year", then a row per relay; no numbers when not predictable.
void WriteHoursCsv(std::ostream& out, const TYearlyHours& hours);
// {"year": Y, "relays": [{"relay": 1, "predictable": true, "months": [...], "year-hours": H}, ...]}
// on one line, without the line end.
void WriteHoursJson(std::ostream& out, const TYearlyHours& hours);

}  // namespace velor
