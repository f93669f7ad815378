/*
 * Checks how the overview charts turn dates into rows and pixels into a day and minute, for a week
 * view, a year view and a seven-day strip. The helpers under test find the Monday of a date, map
 * minutes to columns two minutes wide, and give each day its row or lane. The point functions
 * (WeekPointAt, YearPointAt, StripPointAt) return a day and minute for a pixel inside a row, and
 * nothing for labels, gaps or anything past the chart. A date's fractional part, the time of day,
 * never moves it to another row.
 */
#include <gtest/gtest.h>

#include "schedule/OverviewLayout.h"

namespace velor {
namespace {

// EncodeDate gives a whole day with no fractional part, so adding a fraction, as 0.75 below for
// 18:00, adds a time of day.
TDateTime Date(int year, int month, int day) {
    return EncodeDate(year, month, day);
}

// Covers a Monday itself, its Sunday six days on, a week that spans a leap day, one that spans New
// Year, and a date carrying a time.
TEST(OverviewLayout, WeekStartsOnTheMondayOfTheDate) {
    struct Case {
        TDateTime date, monday;
    } const cases[] = {
        {Date(2019, 7, 15), Date(2019, 7, 15)},         // a Monday
        {Date(2019, 7, 21), Date(2019, 7, 15)},         // its Sunday
        {Date(2020, 3, 1), Date(2020, 2, 24)},          // across 29 February
        {Date(2021, 1, 2), Date(2020, 12, 28)},         // across the year
        {Date(2019, 7, 17) + 0.75, Date(2019, 7, 15)},  // a time of day is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(WeekStart(c.date), c.monday) << c.date;
}

// A column holds two minutes, so 720 columns span 1440 minutes: minute 481 falls in column 481 / 2
// = 240, and column 240 maps back to minute 480, losing the odd minute.
TEST(OverviewLayout, ColumnsCoverTwoMinutesEach) {
    EXPECT_EQ(kOverviewDayWidth, 720);
    EXPECT_EQ(OverviewColumnOfMinute(0), 0);
    EXPECT_EQ(OverviewColumnOfMinute(481), 240);
    EXPECT_EQ(OverviewColumnOfMinute(1439), 719);
    EXPECT_EQ(OverviewMinuteOfColumn(240), 480);
}

// Days stack down the chart and each day has several lanes. Any pixel row of any lane of day d
// gives monday + d, and column c gives minute c * 2: column 719 of Sunday gives 1438.
TEST(OverviewLayout, WeekPointsAreTheDayAndMinuteUnderTheLanes) {
    using L = TWeekLayout;
    const TDateTime monday = Date(2019, 6, 17);
    struct Case {
        int x, y;
        std::optional<TOverviewPoint> point;
    } const cases[] = {
        {L::ChartLeft, L::LaneTop(0, 0), TOverviewPoint{monday, 0}},
        {L::ChartLeft + 240, L::LaneTop(3, 2) + L::LaneHeight - 1, TOverviewPoint{monday + 3, 480}},
        {L::ChartLeft + 719, L::LaneTop(6, 1), TOverviewPoint{monday + 6, 1438}},
        {L::ChartLeft - 1, L::LaneTop(0, 0), std::nullopt},    // the labels
        {L::ChartLeft + 720, L::LaneTop(0, 0), std::nullopt},  // right of 24:00
        {L::ChartLeft, L::ChartTop - 1, std::nullopt},         // the hour labels
        {L::ChartLeft, L::LaneTop(1, 0) - 1, std::nullopt},    // the gap between days
        {L::ChartLeft, L::DayTop(7), std::nullopt},            // below Sunday
    };
    for (const Case& c : cases) EXPECT_EQ(WeekPointAt(monday, c.x, c.y), c.point) << c.x << "," << c.y;
}

// The year chart has one pixel row per day, plus one spare row before each month after January. 1
// February is day 31 plus one gap; 31 December is day 364 plus eleven gaps.
TEST(OverviewLayout, YearRowsRunDownTheMonthsWithAGapBetween) {
    using L = TYearLayout;
    EXPECT_EQ(L::RowTop(Date(2019, 1, 1)), L::ChartTop);
    EXPECT_EQ(L::RowTop(Date(2019, 1, 31)), L::ChartTop + 30);
    EXPECT_EQ(L::RowTop(Date(2019, 2, 1)), L::ChartTop + 31 + 1);
    EXPECT_EQ(L::RowTop(Date(2019, 12, 31)), L::ChartTop + 364 + 11);
    EXPECT_EQ(L::RowTop(Date(2020, 12, 31)), L::ChartTop + 365 + 11);  // 29 February has its row
    EXPECT_EQ(L::Height(2020), L::Height(2019) + 1);
}

// Goes through every row of a common and a leap year: column 600 gives minute 1200, and each row's
// top gives back its own date.
TEST(OverviewLayout, EveryRowOfTheYearIsItsDate) {
    for (const int year : {2019, 2020}) {
        const TDateTime first = Date(year, 1, 1);
        for (int d = 0; d < (IsLeapYear(year) ? 366 : 365); ++d) {
            const int top = TYearLayout::RowTop(first + d);
            EXPECT_EQ(YearPointAt(year, TYearLayout::ChartLeft + 600, top), (TOverviewPoint{first + d, 1200}))
                << d;
        }
    }
}

TEST(OverviewLayout, YearPointsOutsideTheRowsAreNone) {
    using L = TYearLayout;
    EXPECT_EQ(YearPointAt(2019, L::ChartLeft, L::ChartTop - 1), std::nullopt);
    // The row just above 1 February is the line between January and February, so it is no day.
    EXPECT_EQ(YearPointAt(2019, L::ChartLeft, L::RowTop(Date(2019, 2, 1)) - 1), std::nullopt);  // month line
    EXPECT_EQ(YearPointAt(2019, L::ChartLeft - 1, L::ChartTop), std::nullopt);
    // A row is one pixel high, so the pixel below 31 December is already outside the chart.
    EXPECT_EQ(YearPointAt(2019, L::ChartLeft, L::RowTop(Date(2019, 12, 31)) + 1), std::nullopt);
}

// The strip shows seven days from any first date. Rows are DayHeight high with gaps between them,
// and the top of an eighth row equals the strip's Height. Column 30 gives minute 60.
TEST(OverviewLayout, StripPointsAreTheDaysFromTheFirst) {
    using L = TStripLayout;
    const TDateTime first = Date(2026, 3, 14);
    EXPECT_EQ(StripPointAt(first, L::ChartLeft + 30, L::RowTop(0)), (TOverviewPoint{first, 60}));
    EXPECT_EQ(StripPointAt(first, L::ChartLeft + 30, L::RowTop(6) + L::DayHeight - 1),
              (TOverviewPoint{first + 6, 60}));
    EXPECT_EQ(StripPointAt(first, L::ChartLeft + 30, L::RowTop(1) - 1), std::nullopt);
    EXPECT_EQ(StripPointAt(first, L::ChartLeft + 30, L::RowTop(7)), std::nullopt);
    EXPECT_EQ(L::RowTop(7), L::Height);
}

}  // namespace
}  // namespace velor
