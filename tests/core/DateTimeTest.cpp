/*
 * Checks the day-count date encoding, in which a value is whole days since 30 December 1899 plus
 * the time as a fraction of a day. The tests cover validation of calendar dates and times,
 * decoding back into parts, and the weekday and day-of-year helpers. Decoding must clamp far-out
 * values into years 1 to 9999 and carry a time that rounds up to midnight into the next day.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/DateTime.h"

namespace velor {
namespace {

TEST(DateTime, EncodesDaysSinceTheEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeDate(2019, 7, 11), 43657.0);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2019, 7, 11, 18, 0, 0), 43657.75);
    // Before the epoch the day part is negative, but the fraction still adds time: 06:00 on day -1
    // is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);  // time counts forward
}

TEST(DateTime, RejectsWhatIsNotInTheCalendar) {
    EXPECT_FALSE(TryEncodeDate(2019, 2, 29));
    EXPECT_TRUE(TryEncodeDate(2020, 2, 29));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29));
    EXPECT_FALSE(TryEncodeDate(2019, 2, 31));
    EXPECT_FALSE(TryEncodeDate(2019, 13, 1));
    EXPECT_FALSE(TryEncodeDate(2019, 0, 1));
    EXPECT_FALSE(TryEncodeDate(2019, 1, 0));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0));
    EXPECT_FALSE(TryEncodeTime(23, 60, 0));
    EXPECT_FALSE(TryEncodeTime(23, 59, 60));
    EXPECT_FALSE(TryEncodeTime(-1, 0, 0));
    EXPECT_FALSE(TryEncodeDateTime(2019, 2, 31, 12, 0, 0));
    // An impossible date encodes as 0.0, the epoch, rather than reporting failure.
    EXPECT_EQ(EncodeDate(2019, 2, 31), 0.0);
    EXPECT_EQ(DaysInMonth(2019, 2), 28);
    EXPECT_EQ(DaysInMonth(2019, 13), 0);
}

TEST(DateTime, DecodesBack) {
    for (const auto& [y, m, d] : {std::array{2019, 7, 11}, std::array{1899, 12, 29}, std::array{1, 1, 1},
                                  std::array{9999, 12, 31}, std::array{2020, 2, 29}}) {
        // 23:59:59.999 is the latest time in a day, so the decoded date must not spill into the
        // next day, both at the ends of the range and before the epoch.
        const TDateParts p = DecodeDate(EncodeDateTime(y, m, d, 23, 59, 59, 999));
        EXPECT_EQ((std::array{p.Year, p.Month, p.Day}), (std::array{y, m, d}));
    }
    const TTimeParts t = DecodeTime(EncodeDateTime(2019, 7, 11, 14, 30, 5, 250));
    EXPECT_EQ((std::array{t.Hour, t.Minute, t.Second, t.MSec}), (std::array{14, 30, 5, 250}));
    // The time is taken from the size of the fraction, so -1.25 decodes to 06:00.
    const TTimeParts before = DecodeTime(-1.25);
    EXPECT_EQ(before.Hour, 6);
}

TEST(DateTime, TimeRoundingUpToMidnightMovesToTheNextDay) {
    // 1e-10 of a day is far less than a millisecond, so the value rounds to the next midnight, and
    // the date and the time must both agree on that.
    const double almost = EncodeDate(2019, 7, 11) + 1.0 - 1e-10;
    const TDateParts p = DecodeDate(almost);
    EXPECT_EQ((std::array{p.Year, p.Month, p.Day}), (std::array{2019, 7, 12}));
    EXPECT_EQ(DecodeTime(almost).Hour, 0);
}

TEST(DateTime, GarbageValuesStayInTheCalendar) {
    // Values beyond either end clamp to year 9999 or year 1, and NaN decodes into the epoch year.
    EXPECT_EQ(DecodeDate(1e300).Year, 9999);
    EXPECT_EQ(DecodeDate(-1e300).Year, 1);
    EXPECT_EQ(DecodeDate(std::nan("")).Year, 1899);
}

TEST(DateTime, Weekdays) {
    const double thursday = EncodeDateTime(2019, 7, 11, 12, 0, 0);
    // DayOfTheWeek counts Monday as 1 through Sunday as 7, while DayOfWeek counts Sunday as 1, so
    // the same Thursday is 4 in one and 5 in the other.
    EXPECT_EQ(DayOfTheWeek(thursday), 4);
    EXPECT_EQ(DayOfWeek(thursday), 5);
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2019, 7, 14)), 7);
    EXPECT_EQ(DayOfWeek(EncodeDate(2019, 7, 14)), 1);
    EXPECT_EQ(DayOfTheWeek(0), 6);  // 30 December 1899 was a Saturday
    EXPECT_EQ(DayOfTheYear(EncodeDate(2019, 1, 1)), 1);
    EXPECT_EQ(DayOfTheYear(EncodeDate(2020, 12, 31)), 366);
    EXPECT_EQ(DateOf(thursday), EncodeDate(2019, 7, 11));
}

}  // namespace
}  // namespace velor
