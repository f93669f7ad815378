/*
 * Checks the built-in holiday lists. The statutory list is compared row by row with the rows
 * written here, and the default list with what SetDefaultHolidays puts in a settings record. The
 * exact names ParseHolidaySet accepts are checked, and so is which lists LacksChristmasEve flags.
 * Rows compare by Kind, Month and Day through the operator== below, which EXPECT_EQ needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/HolidaySets.h"

namespace velor {

// Sits in namespace velor so that EXPECT_EQ finds it for THoliday by argument-dependent lookup.
inline bool operator==(const THoliday& a, const THoliday& b) {
    return a.Kind == b.Kind && a.Month == b.Month && a.Day == b.Day;
}

namespace {

TEST(HolidaySets, StatutoryListAddsChristmasEve) {
    // Sixteen rows: ten fixed dates ending with 24, 25 and 26 December, then four moving rows and
    // two unused rows of kind hkNone.
    const THolidays expected{{
        {hkFixed, 1, 1},
        {hkFixed, 1, 6},
        {hkFixed, 5, 1},
        {hkFixed, 5, 3},
        {hkFixed, 8, 15},
        {hkFixed, 11, 1},
        {hkFixed, 11, 11},
        {hkFixed, 12, 24},
        {hkFixed, 12, 25},
        {hkFixed, 12, 26},
        {hkMoving, 1, 0},
        {hkMoving, 1, 1},
        {hkMoving, 1, 60},
        {hkMoving, 1, 49},
        {hkNone, 0, 0},
        {hkNone, 0, 0},
    }};
    const THolidays& statutory = HolidaySet(THolidaySet::Statutory2025);
    // Streams the index so that a failure names the row.
    for (int i = 0; i < kHolidayCount; ++i) EXPECT_EQ(statutory[i], expected[i]) << i;
}

TEST(HolidaySets, DefaultListIsTheDefaultCalendar) {
    auto settings = std::make_unique<TSettings>();
    SetDefaultHolidays(*settings);
    for (int i = 0; i < kHolidayCount; ++i)
        EXPECT_EQ(HolidaySet(THolidaySet::Default)[i], settings->Holidays[i]);
}

TEST(HolidaySets, Names) {
    EXPECT_EQ(ParseHolidaySet("default"), THolidaySet::Default);
    EXPECT_EQ(ParseHolidaySet("statutory-2025"), THolidaySet::Statutory2025);
    // Matching is exact: a capital letter, a missing or different year and a trailing space are
    // all refused.
    for (const char* name : {"", "Default", "statutory", "statutory-2024", "statutory-2025 "})
        EXPECT_EQ(ParseHolidaySet(name), std::nullopt) << name;
}

// Only a list that still is the law of before, with 24 December missing, is pointed out.
TEST(HolidaySets, LacksChristmasEve) {
    const THolidays defaults = HolidaySet(THolidaySet::Default);
    THolidays reordered = defaults;
    // Swapping rows 0 and 12 still counts as lacking, so the check does not depend on row order.
    std::swap(reordered[0], reordered[12]);
    THolidays movingMonthByte = defaults;
    movingMonthByte[10].Month = 7;  // a moving row's month byte means nothing
    THolidays withoutEpiphany = defaults;
    // Turning off 6 January makes the list differ from the old law in another row as well, so it
    // is no longer flagged.
    withoutEpiphany[1] = {hkNone, 1, 6};
    THolidays eveInRow16 = defaults;
    eveInRow16[15] = {hkFixed, 12, 24};
    THolidays eveAsNone = defaults;
    // A 24 December row of kind none does not count as having the eve.
    eveAsNone[15] = {hkNone, 12, 24};
    const struct {
        const char* what;
        THolidays list;
        bool lacks;
    } cases[] = {
        {"default calendar", defaults, true},
        {"rows in another order", reordered, true},
        {"moving row with another month byte", movingMonthByte, true},
        {"eve as a row of kind none", eveAsNone, true},
        {"statutory list", HolidaySet(THolidaySet::Statutory2025), false},
        {"eve in the last row", eveInRow16, false},
        {"a statutory day missing", withoutEpiphany, false},
        {"empty list", THolidays{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LacksChristmasEve(c.list), c.lacks) << c.what;
}

}  // namespace
}  // namespace velor
