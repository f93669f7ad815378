#include "schedule/Timeline.h"

#include <memory>

#include "core/CalendarRules.h"
#include "schedule/Preview.h"

namespace velor {

namespace {

bool IsSummerTimeChangeDay(TDateTime date) {
    const TSummerTimeWindow window = SummerTimeWindow(DecodeDate(date).Year);
    const TDateTime day = DateOf(date);
    return day == DateOf(window.Start) || day == DateOf(window.End);
}

// The day of `spread` settings: schedules already spread over the months.
void ComputeSpreadDay(const TSettings& spread, int version, TDateTime date, TTimelineDay& day) {
    day.Date = DateOf(date);
    day.HolidayRow = HolidayRow(spread.Holidays, day.Date);
    day.DayKind = DayKind(spread.Holidays, day.Date);
    day.SummerTimeChange = IsSummerTimeChangeDay(day.Date);
    TPreviewDays minutes;
    for (int r = 0; r < kRelayCount; ++r) {
        day.Forecast[r] = ForecastOfMode(spread.Mode[r]);
        for (auto& hour : minutes[r]) hour.fill(kPreviewNotComputed);
    }
    ComputePreviewDay(spread, version, day.Date, DecodeDate(day.Date).Month - 1, day.DayKind, minutes);
    for (int r = 0; r < kRelayCount; ++r) {
        if (day.Forecast[r] != TRelayForecast::Predictable)
            for (auto& hour : minutes[r]) hour.fill(kPreviewOpen);
    }
    day.Minutes = minutes;
}

std::unique_ptr<TSettings> SpreadCopy(const TSettings& settings) {
    auto spread = std::make_unique<TSettings>(settings);
    SpreadSchedules(*spread);
    return spread;
}

}  // namespace

TRelayForecast ForecastOfMode(uint8_t mode) {
    if (IsPreviewMode(mode)) return TRelayForecast::Predictable;
    if (mode == rmAlternating || mode == rmRandom || mode == rmPulse) return TRelayForecast::NotPredictable;
    return TRelayForecast::Inactive;
}

TTimelineDay ComputeTimelineDay(const TSettings& settings, int version, TDateTime date) {
    TTimelineDay day;
    ComputeSpreadDay(*SpreadCopy(settings), version, date, day);
    return day;
}

std::vector<TTimelineDay> ComputeTimeline(const TSettings& settings, int version, TDateTime first, int days) {
    std::vector<TTimelineDay> timeline;
    const auto spread = SpreadCopy(settings);
    for (int i = 0; i < days && IsPreviewDateInRange(DateOf(first) + i); ++i) {
        ComputeSpreadDay(*spread, version, DateOf(first) + i, timeline.emplace_back());
    }
    return timeline;
}

}  // namespace velor
