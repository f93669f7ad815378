/*
 * Works out Easter, matches dates against the holiday rows, finds each year's summer-time window,
 * and picks the day kind under which a date's schedule is stored. HolidayRow does the matching:
 * IsHoliday and DayKind both go through it, and its moving rows are offsets from EasterSunday of
 * the date's own year.
 */
#include "core/CalendarRules.h"

namespace velor {

// Integer arithmetic only. Worked for 2024: h = 4, l = 5, m = 0, so n = 123, which gives month 123
// / 31 = 3 and day 123 % 31 + 1 = 31, that is 31 March 2024.
TDateTime EasterSunday(int y) {
    const int a = y % 19;
    const int b = y / 100;
    const int r = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = r / 4;
    const int k = r % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return EncodeDate(y, n / 31, n % 31 + 1);
}

int HolidayRow(const THolidays& holidays, TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    const TDateTime easter = EasterSunday(parts.Year);
    for (int row = 0; row < kHolidayCount; ++row) {
        const THoliday& holiday = holidays[row];
        if (holiday.Kind == hkFixed) {
            // Rows are scanned in order and the first match wins. Rows of any other kind, hkNone
            // included, never match.
            if (holiday.Month == parts.Month && holiday.Day == parts.Day) return row;
        } else if (holiday.Kind == hkMoving) {
            // For a moving row, Day is a signed day offset and its Month is not read. For example,
            // 60 with Easter on 31 March 2024 lands on 30 May.
            const TDateParts feast = DecodeDate(easter + holiday.Day);
            if (feast.Month == parts.Month && feast.Day == parts.Day) return row;
        }
    }
    return -1;
}

bool IsHoliday(const THolidays& holidays, TDateTime date) {
    return HolidayRow(holidays, date) >= 0;
}

namespace {

// 02:00 on the last Sunday of the month, found by stepping back from the 31st.
TDateTime LastSundayAt2(int year, int month) {
    // Both March and October have a 31st, and DayOfTheWeek returns 7 for Sunday.
    TDateTime day = EncodeDate(year, month, 31);
    while (DayOfTheWeek(day) != 7) day -= 1;
    return day + 2.0 / 24;
}

}  // namespace

TSummerTimeWindow SummerTimeWindow(int year) {
    return {LastSundayAt2(year, 3), LastSundayAt2(year, 10)};
}

bool IsSummerTime(TDateTime time) {
    const TSummerTimeWindow window = SummerTimeWindow(DecodeDate(time).Year);
    // The window is taken from the time's own year. The start is included and the end excluded.
    return time >= window.Start && time < window.End;
}

int DayKind(const THolidays& holidays, TDateTime date) {
    if (IsHoliday(holidays, date)) return kHolidayDayKind;
    // DayOfTheWeek's 1..7 becomes 0..6, leaving 7 for holidays.
    return DayOfTheWeek(date) - 1;
}

}  // namespace velor
