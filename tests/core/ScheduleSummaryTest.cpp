/*
 * Tests how a relay's schedule becomes text. ClosedIntervals turns one day's minute array into
 * runs of closed minutes. SummarizeSchedule gathers month and day-kind cells that share the same
 * runs into groups, and FormatMask and FormatIntervals write each group as one line. Lines below
 * chains the three in the form the tests compare. FirstCharacters is checked on its own for
 * counting UTF-8 characters rather than bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/DefaultSettings.h"
#include "core/ScheduleSummary.h"

namespace velor {
namespace {

// Names indexed by mask bit: bit 0 is January and bit 11 is December.
const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Bit 7, after Sunday, is the holiday day kind.
const std::vector<std::string> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Hol"};

// Gives one line per group, in the order SummarizeSchedule returns them, shaped "months day kinds:
// intervals"; a group with no closed minutes prints "-".
std::vector<std::string> Lines(const TRelayDays& days) {
    std::vector<std::string> lines;
    for (const TScheduleGroup& group : SummarizeSchedule(days))
        lines.push_back(FormatMask(group.Months, kMonths) + " " + FormatMask(group.DayKinds, kDays) + ": " +
                        FormatIntervals(group.Closed));
    return lines;
}

// Marks minutes first to last, both included, as closed; the day is indexed by hour, then minute,
// so minute 119 lands in day[1][59].
void Close(TDayArray& day, int first, int last) {
    for (int minute = first; minute <= last; ++minute) day[minute / 60][minute % 60] = 1;
}

TEST(ClosedIntervals, RunsOfClosedMinutes) {
    TDayArray day{};
    EXPECT_TRUE(ClosedIntervals(day).empty());
    Close(day, 0, 0);
    Close(day, 2, 59);
    Close(day, 1439, 1439);
    day[10][0] = 2;  // neither closed nor open: not part of an interval
    EXPECT_EQ(ClosedIntervals(day), (std::vector<TMinuteInterval>{{0, 0}, {2, 59}, {1439, 1439}}));
    // Setting every byte to 1 closes all minutes, which then form the single run 0 to 1439.
    std::memset(&day, 1, sizeof day);
    EXPECT_EQ(ClosedIntervals(day), (std::vector<TMinuteInterval>{{0, 1439}}));
    EXPECT_EQ(FormatIntervals(ClosedIntervals(day)), "00:00-23:59");
}

// Firmware 104 defaults: relay 2 has one set of weekday times for Jan-Mar with Oct-Dec and another
// for Apr-Sep, and the lines keep SummarizeSchedule's order, which puts Apr-Sep after the weekend
// group.
TEST(SummarizeSchedule, DefaultTariffRelays) {
    auto settings = MakeDefaultSettings(104);
    EXPECT_EQ(Lines(settings->Relays[0]),
              (std::vector<std::string>{"Jan-Dec Mon-Fri: 07:00-12:59", "Jan-Dec Sat-Hol: -"}));
    EXPECT_EQ(Lines(settings->Relays[1]), (std::vector<std::string>{
                                              "Jan-Mar, Oct-Dec Mon-Fri: 16:00-20:59",
                                              "Jan-Dec Sat-Hol: -",
                                              "Apr-Sep Mon-Fri: 19:00-21:59",
                                          }));
}

// Every month and day-kind cell must fall in exactly one group, and that group's intervals must
// equal the cell's own.
TEST(SummarizeSchedule, GroupsCoverEveryDayOnce) {
    auto days = std::make_unique<TRelayDays>();
    std::memset(days.get(), 0, sizeof(TRelayDays));
    Close((*days)[0][0], 60, 119);   // January Monday
    Close((*days)[1][0], 60, 119);   // February Monday
    Close((*days)[1][2], 60, 119);   // February Wednesday
    Close((*days)[11][7], 0, 1439);  // December holiday
    const auto groups = SummarizeSchedule(*days);
    std::vector<int> covered(kMonthCount * kDayKindCount, 0);
    for (const auto& group : groups)
        for (int m = 0; m < kMonthCount; ++m)
            for (int d = 0; d < kDayKindCount; ++d)
                if ((group.Months >> m & 1) && (group.DayKinds >> d & 1)) {
                    // Counts the cell at row m, column d of a month-by-day-kind table.
                    ++covered[m * kDayKindCount + d];
                    EXPECT_EQ(group.Closed, ClosedIntervals((*days)[m][d])) << m << "/" << d;
                }
    // A count of 1 everywhere means the groups neither leave a cell out nor overlap.
    EXPECT_EQ(covered, std::vector<int>(kMonthCount * kDayKindCount, 1));
    // The January Monday and the two February days split off from their months' other days. Mon
    // and Wed are not adjacent, so they print as a list, and December's holiday, closed all day,
    // splits off from Dec Mon-Sun.
    EXPECT_EQ(Lines(*days), (std::vector<std::string>{
                                "Jan Mon: 01:00-01:59",
                                "Jan Tue-Hol: -",
                                "Feb Mon, Wed: 01:00-01:59",
                                "Feb Tue, Thu-Hol: -",
                                "Mar-Nov Mon-Hol: -",
                                "Dec Mon-Sun: -",
                                "Dec Hol: 00:00-23:59",
                            }));
}

// Zero bits give an empty string and two adjacent bits are listed with a comma. Three or more
// adjacent bits become a first-last range, and separate runs are joined with commas.
TEST(FormatMask, RangesAndLists) {
    const struct {
        unsigned mask;
        const char* text;
    } cases[] = {
        {0, ""},
        {0xFFF, "Jan-Dec"},
        {0b1, "Jan"},
        {0b11, "Jan, Feb"},
        {0b111, "Jan-Mar"},
        {0b1110'0000'0111, "Jan-Mar, Oct-Dec"},
        {0b1000'0000'0101, "Jan, Mar, Dec"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMask(c.mask, kMonths), c.text) << c.mask;
}

// Counts characters, not bytes, so a two-byte letter such as ź counts once; a shorter text comes
// back whole, and an empty one stays empty.
TEST(FirstCharacters, CountsUtf8Characters) {
    EXPECT_EQ(FirstCharacters("Październik", 3), "Paź");
    EXPECT_EQ(FirstCharacters("Środa", 3), "Śro");
    EXPECT_EQ(FirstCharacters("Święto", 3), "Świ");
    EXPECT_EQ(FirstCharacters("Maj", 3), "Maj");
    EXPECT_EQ(FirstCharacters("Ab", 3), "Ab");
    EXPECT_EQ(FirstCharacters("", 3), "");
}

}  // namespace
}  // namespace velor
