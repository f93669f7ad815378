/*
 * Converts between the day-count doubles of TDateTime and calendar fields, using std::chrono's
 * civil calendar. Split is the common first step of every decoder: it turns a double into a whole
 * day number and the milliseconds since that day's midnight. ToSysDays then shifts that day number
 * to a sys_days for chrono. The encoders go the other way, from fields to day number plus
 * fraction.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace velor {
namespace {

using namespace std::chrono;

constexpr long long kMSecsPerDay = 24LL * 60 * 60 * 1000;
constexpr int kUnixEpochDay = 25569;  // 1 January 1970
// 1 January 0001 and 31 December 9999 as day numbers.
constexpr long long kFirstDay = -693593;
constexpr long long kLastDay = 2958465;

// One moment split into its calendar day and the milliseconds since that day's midnight (0 to
// kMSecsPerDay - 1).
struct TSplit {
    long long Day;  // calendar day number, 0 = 30 December 1899
    long long MSec;
};

// Calendar day and milliseconds since its midnight; a time that rounds to 24:00 moves
// to the next day, and values outside the calendar are held at its ends.
TSplit Split(TDateTime value) {
    // NaN and infinities decode as day 0 at midnight.
    if (!std::isfinite(value)) return {0, 0};
    if (value < double(kFirstDay)) return {kFirstDay, 0};
    if (value >= double(kLastDay + 1)) return {kLastDay, kMSecsPerDay - 1};
    const double whole = std::trunc(value);
    // The fraction is taken as an absolute value, so negative values count forward from midnight.
    // For example, -1.25 gives day -1 and 21 600 000 ms (06:00).
    TSplit s{static_cast<long long>(whole), std::llround(std::fabs(value - whole) * double(kMSecsPerDay))};
    // A fraction such as 0.9999999999 rounds to 86 400 000 ms and becomes 0 ms of the next day, so
    // 24:00 never appears.
    if (s.MSec >= kMSecsPerDay) {
        s.MSec -= kMSecsPerDay;
        ++s.Day;
    }
    return s;
}

sys_days ToSysDays(long long day) {
    // Day 25569 becomes sys_days 0.
    return sys_days{days{day - kUnixEpochDay}};
}

}  // namespace

bool IsLeapYear(int y) {
    return year{y}.is_leap();
}

int DaysInMonth(int y, int m) {
    if (m < 1 || m > 12) return 0;
    // month_day_last gives the month's last day, leap years included: 29 for a leap February.
    return static_cast<int>(unsigned(year_month_day_last{year{y}, month_day_last{month(unsigned(m))}}.day()));
}

bool IsValidDate(int y, int m, int d) {
    return y >= kMinYear && y <= kMaxYear && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool IsValidTime(int h, int n, int s, int ms) {
    return h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

std::optional<TDateTime> TryEncodeDate(int y, int m, int d) {
    if (!IsValidDate(y, m, d)) return std::nullopt;
    const sys_days sd{year{y} / month(unsigned(m)) / day(unsigned(d))};
    // Days since 1970 plus 25569 give days since the 1899 origin.
    return double(sd.time_since_epoch().count() + kUnixEpochDay);
}

std::optional<TDateTime> TryEncodeTime(int h, int n, int s, int ms) {
    if (!IsValidTime(h, n, s, ms)) return std::nullopt;
    // 18:00 gives 64 800 000 / 86 400 000 = 0.75.
    return double(((h * 60LL + n) * 60 + s) * 1000 + ms) / double(kMSecsPerDay);
}

std::optional<TDateTime> TryEncodeDateTime(int y, int m, int d, int h, int n, int s, int ms) {
    const auto date = TryEncodeDate(y, m, d);
    const auto time = TryEncodeTime(h, n, s, ms);
    if (!date || !time) return std::nullopt;
    // Before the epoch the fraction still counts forward from the day's midnight.
    return *date >= 0 ? *date + *time : *date - *time;
}

TDateTime EncodeDate(int y, int m, int d) {
    // Invalid input gives 0.0, the origin day at midnight.
    return TryEncodeDate(y, m, d).value_or(0.0);
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms) {
    return TryEncodeDateTime(y, m, d, h, n, s, ms).value_or(0.0);
}

TDateParts DecodeDate(TDateTime value) {
    const year_month_day ymd{ToSysDays(Split(value).Day)};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

TTimeParts DecodeTime(TDateTime value) {
    const long long ms = Split(value).MSec;
    return {int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000)};
}

TDateTime DateOf(TDateTime value) {
    return double(Split(value).Day);
}

int DayOfTheWeek(TDateTime value) {
    return int(weekday{ToSysDays(Split(value).Day)}.iso_encoding());
}

int DayOfWeek(TDateTime value) {
    // c_encoding counts Sunday as 0, so adding 1 gives 1 for Sunday through 7 for Saturday.
    return int(weekday{ToSysDays(Split(value).Day)}.c_encoding()) + 1;
}

int DayOfTheYear(TDateTime value) {
    const sys_days sd = ToSysDays(Split(value).Day);
    const year_month_day ymd{sd};
    // Days since the first of the year, plus one.
    return int((sd - sys_days{ymd.year() / January / 1}).count()) + 1;
}

std::string DateTimeText(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month, date.Day,
                  time.Hour, time.Minute, time.Second);
    return text;
}

std::optional<TDateTime> ParseDateTimeText(const std::string& text) {
    int year, month, day, hour, minute, second, length = 0;
    // %n stores only if every field matched. Requiring it to equal the text length rejects
    // trailing characters, and the field widths reject longer numbers.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &length) != 6 ||
        length != int(text.size()))
        return std::nullopt;
    return TryEncodeDateTime(year, month, day, hour, minute, second);
}

}  // namespace velor
