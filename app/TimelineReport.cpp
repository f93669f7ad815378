/*
 * Renders forecast days of the relays to a stream as text, CSV or JSON; WriteTimeline picks the
 * writer by format. The text form gives each day a header, an hour ruler, one row of quarter-hour
 * cells per relay, and then its closed intervals. CSV gives one row per closed interval. JSON
 * nests days, relays and intervals, with yearly totals as an option. A relay that is not
 * predictable gets no intervals in any format.
 */
#include "app/TimelineReport.h"

#include <cstdio>
#include <ostream>

#include "app/PageRules.h"
#include "core/ConfigReport.h"
#include "core/FirmwareVersion.h"
#include "core/ScheduleSummary.h"
#include "i18n/Languages.h"
#include "schedule/Preview.h"

namespace velor {
namespace {

constexpr int kLabelWidth = 14;  // characters, "Przekaźnik 1" and a gap
constexpr int kHoursPerMark = 3;

std::string DateText(TDateTime date) {
    const TDateParts p = DecodeDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
    return text;
}

// A label padded to the label column; characters, not bytes, are counted.
std::string Label(const std::string& text) {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Pads to kLabelWidth characters; a longer label still gets one blank: "Relay 1", 7
    // characters, gets 7 blanks.
    return text + std::string(characters < kLabelWidth ? kLabelWidth - characters : 1, ' ');
}

// "2019-06-20 Thursday, Holiday: Corpus Christi"; a fixed holiday has no name.
std::string DayHeader(const TTimelineSource& source, const TTimelineDay& day) {
    std::string header =
        DateText(day.Date) + " " + Text(static_cast<TextId>(sMonday + DayOfTheWeek(day.Date) - 1));
    if (day.HolidayRow < 0) return header;
    header += ", " + Text(sHoliday);
    const THoliday& holiday = source.Holidays[day.HolidayRow];
    // Only a moving holiday is named; a fixed one shows just the holiday word.
    if (holiday.Kind == hkMoving) header += ": " + MovingHoliday(holiday.Day);
    return header;
}

std::string HourMarks() {
    std::string marks(kPreviewSegmentCount, ' ');
    for (int hour = 0; hour < kHoursPerDay; hour += kHoursPerMark) {
        const std::string number = std::to_string(hour);
        // Each mark starts at column hour × kQuartersPerHour, above the cell of that hour's first
        // quarter in Cells, so the ruler lines up with the rows.
        marks.replace(hour * kQuartersPerHour, number.size(), number);
    }
    // Trailing blanks after the last mark are cut.
    marks.erase(marks.find_last_not_of(' ') + 1);
    return marks;
}

std::string Cells(const TDayArray& minutes) {
    std::string cells;
    for (int h = 0; h < kHoursPerDay; ++h) {
        for (int q = 0; q < kQuartersPerHour; ++q) {
            // The third argument is the quarter's first minute within the hour: with 60 minutes
            // and four quarters, q = 2 gives minute 30.
            const uint8_t state = QuarterState(minutes, h, q * kMinutesPerHour / kQuartersPerHour);
            // A cell shows a quarter as wholly on, wholly off, or mixed.
            cells += state == kSegmentOn ? kCellClosed : state == kSegmentOff ? kCellOpen : kCellPartial;
        }
    }
    return cells;
}

std::string RelayRow(const TTimelineDay& day, uint8_t mode, int relay) {
    switch (day.Forecast[relay]) {
        case TRelayForecast::Predictable: return Cells(day.Minutes[relay]);
        case TRelayForecast::NotPredictable: return FormatText(Text(sNotPredictable), {ModeCaption(mode)});
        // Inactive, and any value not listed, falls through to the inactive text.
        case TRelayForecast::Inactive: break;
    }
    return Text(sModeInactive);
}

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

// Names are matched exactly, so "CSV" or an unknown name gives nullopt.
std::optional<TTimelineFormat> ParseTimelineFormat(std::string_view name) {
    if (name == "text") return TTimelineFormat::Text;
    if (name == "csv") return TTimelineFormat::Csv;
    if (name == "json") return TTimelineFormat::Json;
    return std::nullopt;
}

void WriteTimelineText(std::ostream& out, const TTimelineSource& source, std::span<const TTimelineDay> days) {
    for (size_t i = 0; i < days.size(); ++i) {
        const TTimelineDay& day = days[i];
        // A blank line separates days; none comes before the first.
        if (i > 0) out << "\n";
        out << DayHeader(source, day) << "\n";
        out << Label("") << HourMarks() << "\n";
        for (int r = 0; r < kRelayCount; ++r)
            out << Label(FormatText(sRelayTab, r + 1)) << RelayRow(day, source.Modes[r], r) << "\n";
        for (int r = 0; r < kRelayCount; ++r) {
            // Interval lines are written only for relays whose row shows cells.
            if (day.Forecast[r] != TRelayForecast::Predictable) continue;
            out << FormatText(sRelayClosed, r + 1) << ": " << FormatIntervals(ClosedIntervals(day.Minutes[r]))
                << "\n";
        }
    }
}

void WriteTimelineCsv(std::ostream& out, std::span<const TTimelineDay> days) {
    // A day with no predictable relay adds no rows below this header.
    out << "date,relay,start,end\n";
    for (const TTimelineDay& day : days) {
        for (int r = 0; r < kRelayCount; ++r) {
            if (day.Forecast[r] != TRelayForecast::Predictable) continue;
            for (const TMinuteInterval& closed : ClosedIntervals(day.Minutes[r])) {
                out << DateText(day.Date) << "," << r + 1 << "," << FormatMinute(closed.First) << ","
                    << FormatMinute(closed.Last) << "\n";
            }
        }
    }
}

void WriteTimelineJson(std::ostream& out, const TTimelineSource& source, std::span<const TTimelineDay> days,
                       const TYearlyHours* totals) {
    out << "{\"file\":" << JsonString(source.File) << ",\"firmware\":\""
        << FirmwareVersionText(source.Version) << "\",\"days\":[";
    for (size_t i = 0; i < days.size(); ++i) {
        const TTimelineDay& day = days[i];
        out << (i > 0 ? ",\n" : "\n") << "{\"date\":\"" << DateText(day.Date)
            << "\",\"day-kind\":" << day.DayKind
            << ",\"holiday\":" << (day.HolidayRow >= 0 ? "true" : "false") << ",\"relays\":[";
        for (int r = 0; r < kRelayCount; ++r) {
            const bool predictable = day.Forecast[r] == TRelayForecast::Predictable;
            out << (r > 0 ? "," : "") << "{\"relay\":" << r + 1
                << ",\"mode\":" << PositionFromMode(source.Modes[r], ModeCount(source.Version))
                << ",\"predictable\":" << (predictable ? "true" : "false") << ",\"closed\":[";
            // A relay that is not predictable gets an empty closed array.
            if (predictable) {
                const auto intervals = ClosedIntervals(day.Minutes[r]);
                for (size_t k = 0; k < intervals.size(); ++k) {
                    out << (k > 0 ? "," : "") << "[\"" << FormatMinute(intervals[k].First) << "\",\""
                        << FormatMinute(intervals[k].Last) << "\"]";
                }
            }
            out << "]}";
        }
        out << "]}";
    }
    out << "\n]";
    // Totals are added only when a pointer is given.
    if (totals) {
        out << ",\n\"totals\":";
        WriteHoursJson(out, *totals);
    }
    out << "}\n";
}

void WriteTimeline(std::ostream& out, TTimelineFormat format, const TTimelineSource& source,
                   std::span<const TTimelineDay> days) {
    switch (format) {
        case TTimelineFormat::Text: return WriteTimelineText(out, source, days);
        case TTimelineFormat::Csv: return WriteTimelineCsv(out, days);
        // JSON written from here carries no totals.
        case TTimelineFormat::Json: return WriteTimelineJson(out, source, days);
    }
}

}  // namespace velor
