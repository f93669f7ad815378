// A configuration's timeline written out for people (text) and for scripts (CSV,
// JSON). Dates, times and numbers are written without the locale, so the output is
// the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/YearlyHours.h"
#include "core/CalendarRules.h"
#include "core/Common.h"
#include "schedule/Timeline.h"

namespace velor {

enum class TTimelineFormat { Text, Csv, Json };
// "text", "csv", "json"; nullopt for anything else.
std::optional<TTimelineFormat> ParseTimelineFormat(std::string_view name);

// What the days were computed from.
struct TTimelineSource {
    std::string File;  // the file as the user named it
    int Version = 0;   // firmware version x 100
    std::array<uint8_t, kRelayCount> Modes{};
    THolidays Holidays{};  // names the holiday of a day's HolidayRow
};

// Per day a header (date, weekday, holiday), the hour marks, one row of quarter-hour
// cells per relay and the closed intervals; texts in the loaded language.
void WriteTimelineText(std::ostream& out, const TTimelineSource& source, std::span<const TTimelineDay> days);
// "date,relay,start,end", then a row per closed interval of a predictable relay.
void WriteTimelineCsv(std::ostream& out, std::span<const TTimelineDay> days);
// One object: file, firmware and the days, each day on a line of its own; then the
// yearly hours as "totals", when given.
void WriteTimelineJson(std::ostream& out, const TTimelineSource& source, std::span<const TTimelineDay> days,
                       const TYearlyHours* totals = nullptr);
void WriteTimeline(std::ostream& out, TTimelineFormat format, const TTimelineSource& source,
                   std::span<const TTimelineDay> days);

// Quarter-hour cells of the text rows.
constexpr char kCellClosed = '#';
constexpr char kCellPartial = ':';
constexpr char kCellOpen = '.';

}  // namespace velor
