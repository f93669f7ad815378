// What a configuration does over a range of dates: for each day, each relay's closed
// minutes by the rules of the preview page, every day computed on its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Common.h"
#include "core/DateTime.h"
#include "core/ScheduleSummary.h"
#include "schedule/Preview.h"

namespace velor {

// What can be said about a relay on a day.
enum class TRelayForecast : uint8_t {
    Predictable,     // daily, weekly, yearly, tariff or sun mode: Minutes holds the day
    NotPredictable,  // alternating, random or control pulse
    Inactive,
};

TRelayForecast ForecastOfMode(uint8_t mode);

struct TTimelineDay {
    TDateTime Date = 0;
    int DayKind = 0;                // 0 Monday .. 6 Sunday, 7 holiday
    int HolidayRow = -1;            // the first holiday row matching the date, -1 for none
    bool SummerTimeChange = false;  // the clock moves on this day
    std::array<TRelayForecast, kRelayCount> Forecast{};
    // kPreviewClosed / kPreviewOpen per minute; kPreviewNotComputed where the schedule
    // holds a value other than 0 and 1. All open for relays that are not predictable.
    std::array<TDayArray, kRelayCount> Minutes{};
};

// The schedules as the preview page sees them: daily and weekly relays read as if
// spread over the months (the settings are neither copied nor changed).
TTimelineDay ComputeTimelineDay(const TSettings& settings, int version, TDateTime date);
// The days of the `days` consecutive days from `first` that lie in the preview range
// (a week from Monday 1999-12-27 holds its Saturday and Sunday).
std::vector<TTimelineDay> ComputeTimeline(const TSettings& settings, int version, TDateTime first, int days);

// Closed intervals of one relay's day (TMinuteInterval, ClosedIntervals) are those of
// core/ScheduleSummary.h: minutes holding kPreviewClosed, both ends included.
static_assert(kPreviewClosed == 1);

}  // namespace velor
