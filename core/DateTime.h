// Dates and times as the configuration and the link carry them: a double counting days
// since 30 December 1899, the time of day as the fraction. Before that day the value is
// negative and the fraction still counts forward from midnight of its (negative) day.
#pragma once

#include <optional>
#include <string>

namespace velor {

using TDateTime = double;

struct TDateParts {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
};

struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int msec = 0);

// nullopt for a date outside 1.1.0001..31.12.9999 or not in the calendar.
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int msec = 0);
std::optional<TDateTime> TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                           int msec = 0);
// As above for values known to be valid; an invalid date gives 0.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

TDateParts DecodeDate(TDateTime value);
// Rounded to the millisecond; never gives 24:00.
TTimeParts DecodeTime(TDateTime value);

// The date part (midnight of the same day).
TDateTime DateOf(TDateTime value);
// 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime value);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
// Day of the year, 1 for 1 January.
int DayOfTheYear(TDateTime value);

// "YYYY-MM-DD HH:MM:SS", as files and the command line write a moment.
std::string DateTimeText(TDateTime value);
// The same form back; nullopt for anything else or a moment not in the calendar.
std::optional<TDateTime> ParseDateTimeText(const std::string& text);

}  // namespace velor
