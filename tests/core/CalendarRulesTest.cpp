/*
 * Checks the calendar rules: the Easter Sunday computation against known years, the default
 * holiday list as seen through IsHoliday and DayKind, which holiday rows can match, and the summer
 * time window with its switch instants. The holiday tests fill a heap TSettings with
 * SetDefaultHolidays in the fixture. The other tests call free functions on encoded date-time
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CalendarRules.h"

namespace velor {
namespace {

TEST(EasterSunday, KnownYears) {
    const struct {
        int year, month, day;
    } cases[] = {{2019, 4, 21}, {2020, 4, 12}, {2021, 4, 4}, {2026, 4, 5},
                 {2000, 4, 23}, {2038, 4, 25}, {2099, 4, 12}};
    for (const auto& c : cases) {
        const TDateParts easter = DecodeDate(EasterSunday(c.year));
        EXPECT_EQ(easter.Year, c.year);
        EXPECT_EQ(easter.Month, c.month) << c.year;
        EXPECT_EQ(easter.Day, c.day) << c.year;
    }
}

// Each test gets a fresh TSettings with the default holidays, so a change made in one test never
// reaches another.
class HolidayTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultHolidays(*settings); }
    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
};

TEST_F(HolidayTest, DefaultCalendar) {
    const struct {
        int year, month, day;
        bool holiday;
        // Going by the cases, DayKind gives 0 for Monday up to 6 for Sunday, and 7 for a holiday,
        // which takes the place of the weekday.
        int dayKind;
    } cases[] = {
        {2019, 6, 20, true, 7},                            // Corpus Christi: Easter + 60
        {2019, 6, 9, true, 7},                             // Whit Sunday: Easter + 49
        {2019, 4, 21, true, 7},                            // Easter Sunday
        {2019, 4, 22, true, 7},                            // Easter Monday
        {2019, 11, 11, true, 7},                           // fixed
        {2019, 12, 25, true, 7}, {2019, 6, 10, false, 0},  // Monday after Whit Sunday
        {2019, 6, 21, false, 4},                           // Friday
        {2019, 6, 16, false, 6},                           // Sunday
        {2020, 6, 20, false, 5},                           // Corpus Christi moves: 11 June 2020
        {2020, 6, 11, true, 7},
    };
    for (const auto& c : cases) {
        const TDateTime date = EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(IsHoliday(settings->Holidays, date), c.holiday) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(DayKind(settings->Holidays, date), c.dayKind) << c.year << "-" << c.month << "-" << c.day;
    }
}

// Only fixed and moving rows can match: rows 0 to 2 carry kinds 0, 0xFF and 3 with July dates, and
// none of 4, 5 or 6 July becomes a holiday. The fixed row for 31 February matches neither 28
// February nor 3 March, so an impossible date is not rolled into the next month.
TEST_F(HolidayTest, OnlyFixedAndMovingRowsCount) {
    THolidays holidays{};
    holidays[0] = {0, 7, 4};     // none: keeps month and day, matches nothing
    holidays[1] = {0xFF, 7, 5};  // no type chosen
    holidays[2] = {3, 7, 6};
    holidays[3] = {hkMoving, 1, -2};  // Good Friday 2019: 19 April
    holidays[4] = {hkFixed, 2, 31};   // accepted by the calendar, never a date
    for (int day : {4, 5, 6}) EXPECT_FALSE(IsHoliday(holidays, EncodeDate(2019, 7, day)));
    // Easter 2019 is 21 April, so the moving row's offset of -2 lands on 19 April.
    EXPECT_TRUE(IsHoliday(holidays, EncodeDate(2019, 4, 19)));
    EXPECT_FALSE(IsHoliday(holidays, EncodeDate(2019, 3, 3)));
    EXPECT_FALSE(IsHoliday(holidays, EncodeDate(2019, 2, 28)));
}

// A time just before midnight on a holiday, and midnight at the start of a Friday, give the same
// answers as the bare dates, so only the calendar day counts.
TEST_F(HolidayTest, TimeOfDayDoesNotMatter) {
    EXPECT_TRUE(IsHoliday(settings->Holidays, EncodeDateTime(2019, 6, 20, 23, 59, 59, 999)));
    EXPECT_EQ(DayKind(settings->Holidays, EncodeDateTime(2019, 6, 21, 0, 0, 0)), 4);
}

TEST(SummerTime, Window2019) {
    const TSummerTimeWindow window = SummerTimeWindow(2019);
    EXPECT_EQ(window.Start, EncodeDateTime(2019, 3, 31, 2, 0, 0));
    EXPECT_EQ(window.End, EncodeDateTime(2019, 10, 27, 2, 0, 0));
}

// The window includes its start and excludes its end: on 31 March 2019, 01:59 is winter and 02:00
// is summer; on 27 October 2019, 01:59 is summer and 02:00 is winter.
TEST(SummerTime, Boundaries) {
    const struct {
        int year, month, day, hour, minute;
        bool summer;
    } cases[] = {
        {2019, 3, 31, 1, 59, false}, {2019, 3, 31, 2, 0, true},   {2019, 7, 15, 12, 0, true},
        {2019, 10, 27, 1, 59, true}, {2019, 10, 27, 2, 0, false}, {2019, 12, 21, 12, 0, false},
        {2019, 1, 1, 0, 0, false},   {2020, 3, 29, 2, 0, true},   {2020, 3, 28, 12, 0, false},
        {2026, 10, 25, 1, 0, true},  {2026, 10, 25, 3, 0, false}, {2021, 3, 31, 12, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSummerTime(EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, 0)), c.summer)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
}

}  // namespace
}  // namespace velor
