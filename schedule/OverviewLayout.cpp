/*
 * Maps pixels of the three overview pictures to a date and a minute. Each PointAt function first
 * turns x into a minute through MinuteAt and then turns y into a day row using its layout's
 * constants. It returns nullopt for the label area, for points past the chart and for the gaps
 * between rows.
 */
#include "schedule/OverviewLayout.h"

namespace velor {

namespace {

std::optional<int> MinuteAt(int chartLeft, int x) {
    const int column = x - chartLeft;
    // Columns run 0..kOverviewDayWidth-1, so at two minutes a pixel column 719 gives minute 1438.
    if (column < 0 || column >= kOverviewDayWidth) return std::nullopt;
    return OverviewMinuteOfColumn(column);
}

}  // namespace

int OverviewMinuteOfColumn(int column) {
    return column * kOverviewMinutesPerPixel;
}

int OverviewColumnOfMinute(int minute) {
    // Integer division: minutes 0 and 1 both land in column 0.
    return minute / kOverviewMinutesPerPixel;
}

TDateTime WeekStart(TDateTime date) {
    // DayOfTheWeek counts Monday as 1; a Wednesday (3) therefore steps back two days.
    return DateOf(date) - (DayOfTheWeek(date) - 1);
}

std::optional<TOverviewPoint> WeekPointAt(TDateTime monday, int x, int y) {
    const auto minute = MinuteAt(TWeekLayout::ChartLeft, x);
    if (!minute || y < TWeekLayout::ChartTop) return std::nullopt;
    // DayHeight is 3*10+10 = 40. For y = ChartTop+45 this gives day 1 and inDay 5, which lies in
    // relay 1's lane; an inDay of 30..39 falls in the gap.
    const int day = (y - TWeekLayout::ChartTop) / TWeekLayout::DayHeight;
    const int inDay = (y - TWeekLayout::ChartTop) % TWeekLayout::DayHeight;
    if (day >= kWeekDays || inDay >= kRelayCount * TWeekLayout::LaneHeight) return std::nullopt;
    return TOverviewPoint{DateOf(monday) + day, *minute};
}

int TYearLayout::MonthTop(int year, int month) {
    const int daysBefore = DayOfTheYear(EncodeDate(year, month, 1)) - 1;
    // Each earlier month adds one gap pixel; March 1 of a common year gives 36 + 59 + 2 = 97.
    return ChartTop + daysBefore * DayHeight + (month - 1) * MonthGap;
}

int TYearLayout::RowTop(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    return MonthTop(parts.Year, parts.Month) + (parts.Day - 1) * DayHeight;
}

int TYearLayout::Height(int year) {
    return MonthTop(year, 12) + DaysInMonth(year, 12) * DayHeight + kOverviewMargin;
}

std::optional<TOverviewPoint> YearPointAt(int year, int x, int y) {
    const auto minute = MinuteAt(TYearLayout::ChartLeft, x);
    if (!minute) return std::nullopt;
    for (int month = 1; month <= 12; ++month) {
        const int top = TYearLayout::MonthTop(year, month);
        // A y above a month's top gives day 0, and the gap pixel after a month gives a day past
        // its end. Only the month whose rows contain y matches.
        const int day = y >= top ? (y - top) / TYearLayout::DayHeight + 1 : 0;
        if (day >= 1 && day <= DaysInMonth(year, month))
            return TOverviewPoint{EncodeDate(year, month, day), *minute};
    }
    return std::nullopt;
}

std::optional<TOverviewPoint> StripPointAt(TDateTime first, int x, int y) {
    const auto minute = MinuteAt(TStripLayout::ChartLeft, x);
    if (!minute || y < TStripLayout::ChartTop) return std::nullopt;
    // Each row is 14 pixels: 12 of day and 2 of gap, so offsets 12 and 13 within a step miss.
    const int step = TStripLayout::DayHeight + TStripLayout::DayGap;
    const int day = (y - TStripLayout::ChartTop) / step;
    if (day >= kWeekDays || (y - TStripLayout::ChartTop) % step >= TStripLayout::DayHeight)
        return std::nullopt;
    return TOverviewPoint{DateOf(first) + day, *minute};
}

}  // namespace velor
