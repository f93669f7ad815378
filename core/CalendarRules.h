// Calendar rules of the device: Easter, the holiday list, summer time and the
// day kind under which a date's minute schedule is stored.
#pragma once

#include <array>

#include "core/Common.h"
#include "core/DateTime.h"

namespace velor {

using THolidays = std::array<THoliday, kHolidayCount>;

// Easter Sunday of a Gregorian year (1..9999).
TDateTime EasterSunday(int year);

// True when the date's month and day match a fixed row or a moving row
// (Easter Sunday of the date's year plus the row's Day). Other kinds are skipped.
bool IsHoliday(const THolidays& holidays, TDateTime date);
// The first row that makes the date a holiday, -1 when none does.
int HolidayRow(const THolidays& holidays, TDateTime date);

// Summer time of a year: from the last Sunday of March 02:00 (included) to the
// last Sunday of October 02:00 (excluded), local time.
struct TSummerTimeWindow {
    TDateTime Start;
    TDateTime End;
};
TSummerTimeWindow SummerTimeWindow(int year);
bool IsSummerTime(TDateTime time);

// 7 for a holiday, otherwise the ISO weekday - 1 (Monday 0 .. Sunday 6).
int DayKind(const THolidays& holidays, TDateTime date);

}  // namespace velor
