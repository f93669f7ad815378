// Where things sit in the overview pictures (the week, the year of one relay and a
// relay's strip of days), and which date and minute a point of a picture shows.
// Pixels, origin at the top left of the picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/Common.h"
#include "core/DateTime.h"
#include "schedule/RelayColours.h"

namespace velor {

// The day runs across at two minutes a pixel.
constexpr int kOverviewMinutesPerPixel = 2;
constexpr int kOverviewDayWidth = kMinutesPerDay / kOverviewMinutesPerPixel;
constexpr int kOverviewMargin = 8;
constexpr int kOverviewHourLabelHeight = 16;
constexpr int kWeekDays = 7;

struct TOverviewPoint {
    TDateTime Date = 0;
    int Minute = 0;  // 0..1439
    bool operator==(const TOverviewPoint&) const = default;
};

// The first minute a column of the day shows, the column's x relative to the day's left edge.
int OverviewMinuteOfColumn(int column);
int OverviewColumnOfMinute(int minute);

// The Monday of the week holding `date`.
TDateTime WeekStart(TDateTime date);

// Seven days, each a label and three relay lanes (relay 1 on top), under a row of
// hour labels.
struct TWeekLayout {
    static constexpr int LabelWidth = 190;
    static constexpr int LaneHeight = 10;
    static constexpr int DayGap = 10;
    static constexpr int DayHeight = kRelayCount * LaneHeight + DayGap;
    static constexpr int ChartLeft = LabelWidth;
    static constexpr int ChartTop = kOverviewHourLabelHeight;
    static constexpr int Width = ChartLeft + kOverviewDayWidth + kOverviewMargin;
    static constexpr int Height = ChartTop + kWeekDays * DayHeight;

    static constexpr int DayTop(int day) { return ChartTop + day * DayHeight; }
    static constexpr int LaneTop(int day, int relay) { return DayTop(day) + relay * LaneHeight; }
};
// The day (of the week from `monday`) and minute under a point; nullopt outside the lanes.
std::optional<TOverviewPoint> WeekPointAt(TDateTime monday, int x, int y);

// One relay's year: a title, the hour labels, then a row per day, January at the top,
// a grid line between the months.
struct TYearLayout {
    static constexpr int LabelWidth = 110;
    static constexpr int TitleHeight = 20;
    static constexpr int DayHeight = 1;
    static constexpr int MonthGap = 1;
    static constexpr int ChartLeft = LabelWidth;
    static constexpr int ChartTop = TitleHeight + kOverviewHourLabelHeight;
    static constexpr int Width = ChartLeft + kOverviewDayWidth + kOverviewMargin;

    // The top of the date's row.
    static int RowTop(TDateTime date);
    // The top of a month's first row (month 1..12).
    static int MonthTop(int year, int month);
    static int Height(int year);
};
std::optional<TOverviewPoint> YearPointAt(int year, int x, int y);

// One relay's next days: a row per day under the hour labels.
struct TStripLayout {
    static constexpr int LabelWidth = 150;
    static constexpr int DayHeight = 12;
    static constexpr int DayGap = 2;
    static constexpr int ChartLeft = LabelWidth;
    static constexpr int ChartTop = kOverviewHourLabelHeight;
    static constexpr int Width = ChartLeft + kOverviewDayWidth + kOverviewMargin;
    static constexpr int Height = ChartTop + kWeekDays * (DayHeight + DayGap);

    static constexpr int RowTop(int day) { return ChartTop + day * (DayHeight + DayGap); }
};
std::optional<TOverviewPoint> StripPointAt(TDateTime first, int x, int y);

}  // namespace velor
