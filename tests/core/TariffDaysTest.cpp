/*
 * Tests how a tariff's zone tables and its When byte turn into per-minute relay grids. Tables are
 * indexed by table, month and hour, each cell a zone letter, and When picks one table for each day
 * kind through two-bit fields. SetTariffDays marks a minute 1 (closed) where that hour's letter
 * equals the zone, or the complement when inverted. ClosedText renders one day's grid as
 * "HH:MM-HH:MM" runs so expectations read as times, and each test starts from a fresh default
 * tariff.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/Common.h"
#include "core/TariffDays.h"

namespace velor {
namespace {

// Returns a tariff already filled by SetDefaultTariff, so each caller edits its own copy.
TTariff DefaultTariff() {
    TTariff tariff;
    SetDefaultTariff(tariff);
    return tariff;
}

// The closed minutes of one day as "HH:MM-HH:MM" runs.
std::string ClosedText(const TDayArray& day) {
    std::string text;
    // minute runs from 0 to kMinutesPerDay - 1 and addresses day[minute / 60][minute % 60], so
    // minute 1000 is day[16][40].
    int minute = 0;
    while (minute < kMinutesPerDay) {
        // Open minutes are skipped. Any byte other than 0 or 1 also fails the test through
        // EXPECT_EQ, so a grid with stray values cannot pass as merely open.
        if (day[minute / 60][minute % 60] != 1) {
            EXPECT_EQ(day[minute / 60][minute % 60], 0);
            ++minute;
            continue;
        }
        const int first = minute;
        while (minute < kMinutesPerDay && day[minute / 60][minute % 60] == 1) ++minute;
        // After the inner loop, minute is one past the run, hence minute - 1 as its end: a run
        // closed from minute 960 to 1259 prints "16:00-20:59". The 48-byte buffer is well above
        // the 11 characters plus terminator.
        char run[48];
        std::snprintf(run, sizeof run, "%02d:%02d-%02d:%02d", first / 60, first % 60, (minute - 1) / 60,
                      (minute - 1) % 60);
        // Runs are joined by single spaces, with no leading space before the first run.
        text += (text.empty() ? "" : " ") + std::string(run);
    }
    return text;
}

// SetDefaultTariff returns "B23", and Id holds it padded with NULs to five bytes. When 0x15 gives
// working days table 0 and the other day kinds table 1. In table 0, January has A from hour 7 to
// 12 and B from 16 to 20, while June moves B to 19-21.
TEST(DefaultTariff, IdentifierTablesAndWhen) {
    TTariff tariff;
    EXPECT_EQ(SetDefaultTariff(tariff), "B23");
    EXPECT_EQ(std::string(tariff.Id.data(), 5), std::string("B23\0\0", 5));
    EXPECT_EQ(tariff.When, 0x15);
    EXPECT_EQ(std::string(tariff.Tables[0][0].data(), 24), "CCCCCCCAAAAAACCCBBBBBCCC");
    EXPECT_EQ(std::string(tariff.Tables[0][5].data(), 24), "CCCCCCCAAAAAACCCCCCBBBCC");
    EXPECT_EQ(std::string(tariff.Tables[0][9].data(), 24), "CCCCCCCAAAAAACCCBBBBBCCC");
    EXPECT_EQ(std::string(tariff.Tables[1][6].data(), 24), std::string(24, 'C'));
    EXPECT_EQ(std::string(tariff.Tables[3][11].data(), 24), std::string(24, 'A'));
    EXPECT_TRUE(TariffDefined(tariff));

    // Default relays take zones A, B and C in order, none inverted.
    std::array<TTariffRelay, kRelayCount> relays{};
    SetDefaultTariffRelays(relays);
    EXPECT_EQ(relays[0].Zone, 'A');
    EXPECT_EQ(relays[1].Zone, 'B');
    EXPECT_EQ(relays[2].Zone, 'C');
    for (const auto& relay : relays) EXPECT_EQ(relay.Inverted, 0);
}

// Only 'A' to 'D' count as zones; lowercase, 'E', a digit, NUL and space each fail.
TEST(TariffDefined, EveryCellMustBeAZoneLetter) {
    const struct {
        char cell;
        bool defined;
    } cases[] = {{'A', true},  {'D', true}, {'E', false}, {'a', false},
                 {'0', false}, {0, false},  {' ', false}};
    // Each bad cell goes into the first cell, the last cell (table 3, month 11, hour 23) and one
    // in the middle, each time on a fresh tariff, so one bad cell anywhere is enough.
    for (const auto& c : cases) {
        for (auto [t, m, h] : {std::array{0, 0, 0}, std::array{3, 11, 23}, std::array{2, 6, 13}}) {
            TTariff tariff = DefaultTariff();
            tariff.Tables[t][m][h] = c.cell;
            EXPECT_EQ(TariffDefined(tariff), c.defined) << int(c.cell) << " at " << t << "/" << m << "/" << h;
        }
    }
}

// Fields run from the high bits down: bits 7-6 for working days, 5-4 for Saturday, 3-2 for Sunday
// and 1-0 for holidays. Day kinds 0-4 are working days, and 5, 6 and 7 are Saturday, Sunday and
// holiday.
TEST(TariffTableFor, TwoBitFieldsPerDayKind) {
    const uint8_t when = 0b11'10'01'00;  // working 4, Saturday 3, Sunday 2, holiday 1
    const int expected[kDayKindCount] = {3, 3, 3, 3, 3, 2, 1, 0};
    for (int d = 0; d < kDayKindCount; ++d)
        EXPECT_EQ(TariffTableFor(when, DayKindGroupOf(d)), expected[d]) << d;
    // In 0x15 the working field is 00 and the other three fields are 01, so kinds 0-4 use table 0
    // and kinds 5-7 use table 1.
    for (int d = 0; d < kDayKindCount; ++d)
        EXPECT_EQ(TariffTableFor(0x15, DayKindGroupOf(d)), d < 5 ? 0 : 1) << d;
}

// Zone B closes the relay only on day kinds 0-4, since table 1, used for kinds 5-7, has no B in
// any month. Months 3 to 8 close at 19:00-21:59 and the other months at 16:00-20:59.
TEST(TariffDays, DefaultTariffZoneB) {
    const TTariff tariff = DefaultTariff();
    auto days = std::make_unique<TRelayDays>();
    SetTariffDays(*days, tariff, 'B', false);
    for (int m = 0; m < kMonthCount; ++m) {
        const bool summer = m >= 3 && m <= 8;
        for (int d = 0; d < kDayKindCount; ++d) {
            const std::string expected = d >= 5 ? "" : summer ? "19:00-21:59" : "16:00-20:59";
            EXPECT_EQ(ClosedText((*days)[m][d]), expected) << "month " << m << ", day kind " << d;
        }
    }
}

TEST(TariffDays, InvertedIsTheComplement) {
    const TTariff tariff = DefaultTariff();
    auto days = std::make_unique<TRelayDays>();
    // Inverted closes every hour whose letter differs from the zone. A covers 07-12 on January
    // working days, so the closed runs are the hours before and after it.
    SetTariffDays(*days, tariff, 'A', true);
    EXPECT_EQ(ClosedText((*days)[0][0]), "00:00-06:59 13:00-23:59");
    EXPECT_EQ(ClosedText((*days)[6][7]), "00:00-23:59");  // table 2 has no A
    // On May working days, inverting C closes the A hours and the summer B hours. Saturday's table
    // is all C, so nothing closes.
    SetTariffDays(*days, tariff, 'C', true);
    EXPECT_EQ(ClosedText((*days)[4][2]), "07:00-12:59 19:00-21:59");
    EXPECT_EQ(ClosedText((*days)[4][5]), "");
}

// "Brak" matches no letter, not even a cell that holds the same byte; the digit '0'
// is no zone either.
TEST(TariffDays, NoZoneIsOpenAllYearOrClosedWhenInverted) {
    // NUL and '0' are written into real cells, so zones equal to those bytes would find a cell to
    // match if any byte counted.
    TTariff tariff = DefaultTariff();
    tariff.Tables[0][0][0] = 0;
    tariff.Tables[0][0][1] = '0';
    auto days = std::make_unique<TRelayDays>();
    // With no matching zone, every grid is all open, or all closed when inverted. ASSERT stops at
    // the first wrong day.
    for (char zone : {'\0', '0', 'E'}) {
        for (bool inverted : {false, true}) {
            // The same days object is reused, so passing after an all-closed inverted run also
            // shows that each call overwrites the previous result in full.
            SetTariffDays(*days, tariff, zone, inverted);
            for (int m = 0; m < kMonthCount; ++m)
                for (int d = 0; d < kDayKindCount; ++d)
                    ASSERT_EQ(ClosedText((*days)[m][d]), inverted ? "00:00-23:59" : "")
                        << int(zone) << " " << inverted << " " << m << "/" << d;
        }
    }
}

TEST(TariffDays, WhenPicksTheTablePerDayKind) {
    TTariff tariff = DefaultTariff();
    tariff.When = 0b01'00'11'10;  // working table 2, Saturday 1, Sunday 4, holiday 3
    // Only January of table 2, the holiday table under this When, is changed. It becomes all D
    // with B at hour 5, so January holidays close 05:00-05:59 and February holidays close nothing.
    tariff.Tables[2][0].fill('D');
    tariff.Tables[2][0][5] = 'B';
    auto days = std::make_unique<TRelayDays>();
    SetTariffDays(*days, tariff, 'B', false);
    EXPECT_EQ(ClosedText((*days)[0][0]), "");             // table 2: all C
    EXPECT_EQ(ClosedText((*days)[0][5]), "16:00-20:59");  // table 1
    EXPECT_EQ(ClosedText((*days)[0][6]), "");             // table 4: all A
    EXPECT_EQ(ClosedText((*days)[0][7]), "05:00-05:59");  // table 3, changed in January
    EXPECT_EQ(ClosedText((*days)[1][7]), "");
}

// Relays in rmTariff mode get their grids from the tariff using their own zone and inversion.
// Relay 1, in rmDaily, keeps the single minute set by hand at hour 3, minute 3. Relay 2 has zone 0
// but is inverted, so it ends fully closed, shown here for month 11, day kind 7.
TEST(TariffDays, OnlyTariffModeRelaysAreDerived) {
    auto settings = std::make_unique<TSettings>();
    // Zeroing leaves every grid open before the call, so any closed minute comes either from
    // SetTariffRelaysDays or from the hand-set cell.
    std::memset(settings.get(), 0, sizeof(TSettings));
    const TTariff tariff = DefaultTariff();
    settings->Mode = {rmTariff, rmDaily, rmTariff};
    settings->TariffDef.Relays = {{{'A', 0}, {'A', 0}, {0, 1}}};
    settings->Relays[1][0][0][3][3] = 1;
    SetTariffRelaysDays(*settings, tariff);
    EXPECT_EQ(ClosedText(settings->Relays[0][0][0]), "07:00-12:59");
    EXPECT_EQ(ClosedText(settings->Relays[1][0][0]), "03:03-03:03");
    EXPECT_EQ(ClosedText(settings->Relays[2][11][7]), "00:00-23:59");
}

}  // namespace
}  // namespace velor
