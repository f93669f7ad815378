/*
 * Checks the functions that turn a THoliday record (Kind, Month, Day) into the editor's
 * THolidayRow (type, feast, month, day) and back: OpenRow loads a row, StoreRow writes it, and
 * DefaultRow fills a row from the default or statutory list. The equality and PrintTo overloads
 * sit in namespace velor, so gtest finds them by argument-dependent lookup for EXPECT_EQ and for
 * readable failure output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "schedule/HolidayRows.h"

namespace velor {

// Compares Kind, Month and Day.
bool operator==(const THoliday& a, const THoliday& b) {
    return a.Kind == b.Kind && a.Month == b.Month && a.Day == b.Day;
}
void PrintTo(const THolidayRow& r, std::ostream* os) {
    *os << "{type " << r.Type << ", feast " << r.Feast << ", " << r.Month << "/" << r.Day << "}";
}
void PrintTo(const THoliday& h, std::ostream* os) {
    *os << "{kind " << int(h.Kind) << ", " << int(h.Month) << "/" << h.Day << "}";
}

namespace {

TEST(HolidayRows, Feasts) {
    // FeastIndex maps only the stored days 0, 1, 60 and 49 to feast entries 0 to 3; every other
    // day gives -1. VisibleFields shows the date for type 1 and the feast for type 2, and nothing
    // otherwise.
    EXPECT_EQ(FeastIndex(0), 0);
    EXPECT_EQ(FeastIndex(1), 1);
    EXPECT_EQ(FeastIndex(60), 2);
    EXPECT_EQ(FeastIndex(49), 3);
    EXPECT_EQ(FeastIndex(2), -1);
    EXPECT_EQ(FeastIndex(-1), -1);
    EXPECT_EQ(VisibleFields(-1), THolidayFields::None);
    EXPECT_EQ(VisibleFields(0), THolidayFields::None);
    EXPECT_EQ(VisibleFields(1), THolidayFields::Date);
    EXPECT_EQ(VisibleFields(2), THolidayFields::Feast);
}

// Kinds 0xFF and 3 give type -1. Kind 1 loads the date, limited to months 1–12 and days 1–31, so
// month 0xFF becomes 1 and day 400 becomes 31. Kind 2 loads the feast index from Day, and a Day
// with no feast gives -1.
TEST(HolidayRows, Open) {
    const THolidayRow fresh{};
    const struct {
        THoliday holiday;
        THolidayRow row;
    } cases[] = {
        {{0xFF, 3, 4}, {-1, -1, 1, 1}},
        {{3, 3, 4}, {-1, -1, 1, 1}},
        {{0, 3, 4}, {0, -1, 1, 1}},
        {{1, 2, 31}, {1, -1, 2, 31}},
        {{1, 0xFF, 400}, {1, -1, 1, 31}},  // month read as -1; both limited
                                           // by the spin edits
        {{1, 13, -5}, {1, -1, 12, 1}},
        {{2, 1, 60}, {2, 2, 1, 1}},
        {{2, 1, 49}, {2, 3, 1, 1}},
        {{2, 7, 7}, {2, -1, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenRow(c.holiday, fresh), c.row) << int(c.holiday.Kind);
    // Controls the kind does not load keep what they held.
    EXPECT_EQ(OpenRow({0, 3, 4}, {1, 2, 5, 6}), (THolidayRow{0, 2, 5, 6}));
    // Day 1 selects feast 1, while the month and day controls keep 5 and 6.
    EXPECT_EQ(OpenRow({2, 3, 1}, {1, 2, 5, 6}), (THolidayRow{2, 1, 5, 6}));
}

TEST(HolidayRows, Store) {
    const struct {
        THolidayRow row;
        THoliday before, after;
    } cases[] = {
        {{-1, -1, 5, 6}, {0xFF, 9, 9}, {0xFF, 9, 9}},  // nothing chosen: kept as 0xFF
        {{-1, 2, 5, 6}, {1, 9, 9}, {0xFF, 9, 9}},
        {{0, 2, 5, 6}, {1, 9, 9}, {0, 9, 9}},     // none keeps month and day
        {{1, -1, 2, 31}, {0, 9, 9}, {1, 2, 31}},  // 31 February is accepted
        {{2, -1, 5, 6}, {0, 9, 17}, {2, 1, 17}},  // moving without a feast keeps its day
        {{2, 2, 5, 6}, {0, 9, 17}, {2, 1, 60}},
        {{2, 3, 5, 6}, {1, 5, 1}, {2, 1, 49}},
        {{2, 0, 5, 6}, {1, 5, 1}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        THoliday holiday = c.before;
        StoreRow(c.row, holiday);
        EXPECT_EQ(holiday, c.after);
    }
}

TEST(HolidayRows, DefaultsGiveTheDefaultCalendar) {
    auto settings = std::make_unique<TSettings>();
    SetDefaultHolidays(*settings);
    for (int i = 0; i < kHolidayCount; ++i) {
        const THolidayRow before{2, 1, 7, 8};
        const THolidayRow row = DefaultRow(i, before);
        // The odd starting values show which fields StoreRow leaves alone.
        THoliday holiday{0xFF, 0x42, 0x1234};
        StoreRow(row, holiday);
        const THoliday& expected = settings->Holidays[i];
        EXPECT_EQ(holiday.Kind, expected.Kind) << i;
        if (expected.Kind == hkNone) {
            EXPECT_EQ(row, (THolidayRow{0, 1, 7, 8})) << i;  // only the type box changes
            EXPECT_EQ(holiday.Month, 0x42);
            EXPECT_EQ(holiday.Day, 0x1234);
        } else {
            EXPECT_EQ(holiday, expected) << i;
        }
        if (expected.Kind == hkMoving) EXPECT_EQ(row.Month, 7) << i;  // hidden spin edits stay
    }
    // DefaultRow(16, …) returns the given row unchanged.
    EXPECT_EQ(DefaultRow(16, THolidayRow{}), THolidayRow{});
}

TEST(HolidayRows, StatutoryButtonGivesTheStatutoryList) {
    const THolidayRow before{0, -1, 7, 8};
    const struct {
        int index;
        THolidayRow row;
    } cases[] = {
        {6, {1, -1, 11, 11}}, {7, {1, -1, 12, 24}}, {9, {1, -1, 12, 26}},
        {10, {2, 0, 7, 8}},   {13, {2, 3, 7, 8}},   {14, {0, -1, 7, 8}},
    };
    // In the statutory set, index 14 gives type 0 and leaves the other controls as they were,
    // while moving entries set only type and feast.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultRow(c.index, before, THolidaySet::Statutory2025), c.row) << c.index;
}

}  // namespace
}  // namespace velor
