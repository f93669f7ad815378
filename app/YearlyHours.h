// How many hours each relay is closed in a year, month by month: the sum of the
// timeline's days (summer time applied as the timeline applies it), and the same
// written out for people (text) and for scripts (CSV, JSON).
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SheetDetails.h"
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
    // Given: the writers add each relay's load and, where it has one, its kWh.
    std::optional<TRelayWatts> Watts;
};

// Years the timeline covers.
constexpr int kFirstHoursYear = 2000;
constexpr int kLastHoursYear = 2099;

// Closed minutes of 1 January to 31 December of `year` (2000..2099).
TYearlyHours ComputeYearlyHours(const TSettings& settings, int version, int year);
// The same from the timeline of a whole year, already computed (a picture's days).
TYearlyHours SumYearlyHours(const std::vector<TTimelineDay>& year,
                            const std::array<uint8_t, kRelayCount>& modes);
// Why a relay has no numbers: "Losowy - czasów załączenia nie można przewidzieć", "Nieaktywny".
std::string RelayHoursNotice(const TYearlyHours& hours, int relay);

// Minutes as hours with two decimals, "1234.50", whatever the locale.
std::string HoursText(int minutes);
// The energy of `minutes` at `watts` in kWh with two decimals: hours x W / 1000.
std::string KwhText(int minutes, int watts);
// A load as written by people and in the preferences: a whole number of watts,
// 0..kMaxWatts; nullopt for anything else.
std::optional<int> ParseWatts(std::string_view text);

// A table: a row per relay with the twelve months and the year, or why there are
// no numbers; texts in the loaded language. With watts, a row of kWh under each
// relay that has a load.
void WriteHoursText(std::ostream& out, const TYearlyHours& hours);
// "relay,predictable,1,...,12,year", then a row per relay; no numbers when not predictable.
// With watts the columns go on with "watts,kwh-1,...,kwh-12,kwh-year".
void WriteHoursCsv(std::ostream& out, const TYearlyHours& hours);
// {"year": Y, "relays": [{"relay": 1, "predictable": true, "months": [...], "year-hours": H}, ...]}
// on one line, without the line end. With watts each relay has "watts": W and, when
// predictable with a load, "kwh": {"months": [...], "year": K}.
void WriteHoursJson(std::ostream& out, const TYearlyHours& hours);

}  // namespace velor
