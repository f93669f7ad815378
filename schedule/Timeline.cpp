/*
 * Builds the day-by-day view of what the relays do. ComputeDay fills one TTimelineDay from the
 * settings and version alone, so no day depends on another. ComputeTimelineDay wraps it for a
 * single date. ComputeTimeline repeats it for consecutive dates and skips any date outside the
 * preview range.
 */
#include "schedule/Timeline.h"

#include <algorithm>

#include "core/CalendarRules.h"
#include "schedule/Preview.h"

namespace velor {

namespace {

// Compares only the date part of `date` with the date parts of the start and end of that year's
// summer-time window.
bool IsSummerTimeChangeDay(TDateTime date) {
    const TSummerTimeWindow window = SummerTimeWindow(DecodeDate(date).Year);
    const TDateTime day = DateOf(date);
    return day == DateOf(window.Start) || day == DateOf(window.End);
}

void ComputeDay(const TSettings& settings, int version, TDateTime date, TTimelineDay& day) {
    day.Date = DateOf(date);
    day.HolidayRow = HolidayRow(settings.Holidays, day.Date);
    day.DayKind = DayKind(settings.Holidays, day.Date);
    day.SummerTimeChange = IsSummerTimeChangeDay(day.Date);
    // Every day afresh: nothing left from an earlier day shows through.
    for (auto& minutes : day.Minutes)
        for (auto& hour : minutes) hour.fill(kPreviewNotComputed);
    // The month goes in zero-based: a date in March passes 2.
    ComputeUnspreadPreviewDay(settings, version, day.Date, DecodeDate(day.Date).Month - 1, day.DayKind,
                              day.Minutes);
    for (int r = 0; r < kRelayCount; ++r) {
        day.Forecast[r] = ForecastOfMode(settings.Mode[r]);
        // NotPredictable and Inactive relays lose the computed minutes and read all open, so only
        // Predictable relays keep the preview result.
        if (day.Forecast[r] != TRelayForecast::Predictable)
            for (auto& hour : day.Minutes[r]) hour.fill(kPreviewOpen);
    }
}

}  // namespace

// Preview modes are tested first, and any mode in neither set counts as Inactive.
TRelayForecast ForecastOfMode(uint8_t mode) {
    if (IsPreviewMode(mode)) return TRelayForecast::Predictable;
    if (mode == rmAlternating || mode == rmRandom || mode == rmPulse) return TRelayForecast::NotPredictable;
    return TRelayForecast::Inactive;
}

TTimelineDay ComputeTimelineDay(const TSettings& settings, int version, TDateTime date) {
    TTimelineDay day;
    ComputeDay(settings, version, date, day);
    return day;
}

std::vector<TTimelineDay> ComputeTimeline(const TSettings& settings, int version, TDateTime first, int days) {
    std::vector<TTimelineDay> timeline;
    // A negative `days` is clamped so it never converts to a huge size. The result may hold fewer
    // than `days` entries.
    timeline.reserve(std::max(days, 0));
    for (int i = 0; i < days; ++i)
        if (IsPreviewDateInRange(DateOf(first) + i))
            ComputeDay(settings, version, DateOf(first) + i, timeline.emplace_back());
    return timeline;
}

}  // namespace velor
