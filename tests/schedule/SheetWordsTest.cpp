// The programming sheet's words: each relay mode in both languages, the tariff tables
// in use, the holidays of a year and the sun at the device's place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "schedule/SheetWords.h"

namespace velor {
namespace {

// Each test starts from the version 104 defaults, and TearDown loads Polish again, so a test that
// switches to English does not change what the next test gets.
class SheetWordsTest : public ::testing::Test {
protected:
    void TearDown() override { LoadLanguage(kPolish); }
    std::unique_ptr<TSettings> settings = MakeDefaultSettings(104);
};

// Every case starts from fresh defaults, changes relay 1, and compares the same words with Polish
// and with English loaded.
TEST_F(SheetWordsTest, EachModeInBothLanguages) {
    struct Case {
        const char* name;
        std::function<void(TSettings&)> set;
        std::string polish, english;
    };
    // Relay 1's days hold the default tariff's until a case writes its own.
    const auto closeDay = [](TSettings& s, int month, int kind, int first, int last) {
        for (int m = first; m <= last; ++m) s.Relays[0][month][kind][m / 60][m % 60] = 1;
    };
    // Clears every month and day kind of relay 1, so the only closed minutes are the ones the case
    // writes.
    const auto clearDays = [](TSettings& s) {
        for (auto& month : s.Relays[0])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
    };
    const std::vector<Case> cases{
        {"tariff zone B (the default of relay 2)",
         [](TSettings& s) {
             // The first field is the zone letter; with the second field set to 1 the relay
             // follows the hours outside that zone, and a zero letter means no zone.
             s.TariffDef.Relays[0] = {'B', 0};
         },
         "Według taryfy, strefa B: Sty–Mar, Paź–Gru dni robocze 16:00–20:59; Sob, Nie, Świ bez załączeń; "
         "Kwi–Wrz dni robocze 19:00–21:59",
         "By the tariff, zone B: Jan–Mar, Oct–Dec working days 16:00–20:59; Sat, Sun, Hol never closed; "
         "Apr–Sep working days 19:00–21:59"},
        {"tariff outside zone A",
         [](TSettings& s) {
             s.TariffDef.Relays[0] = {'A', 1};
         },
         "Według taryfy, poza strefą A: dni robocze 00:00–06:59, 13:00–23:59; Sob, Nie, Świ 00:00–23:59",
         "By the tariff, outside zone A: working days 00:00–06:59, 13:00–23:59; Sat, Sun, Hol 00:00–23:59"},
        {"tariff without a zone",
         [](TSettings& s) {
             s.TariffDef.Relays[0] = {0, 0};
         },
         "Według taryfy, bez strefy: bez załączeń", "By the tariff, no zone: never closed"},
        {"sun at night with corrections",
         [](TSettings& s) {
             s.Mode[0] = rmSun;
             s.SunRiseSet[0] = {0, -10, 5};
         },
         "Od zachodu do wschodu słońca, korekty: wschód −10 min, zachód +5 min",
         "From sunset to sunrise, corrections: sunrise −10 min, sunset +5 min"},
        {"sun by day without corrections",
         [](TSettings& s) {
             s.Mode[0] = rmSun;
             s.SunRiseSet[0] = {1, 0, 0};
         },
         "Od wschodu do zachodu słońca", "From sunrise to sunset"},
        {"daily",
         [&](TSettings& s) {
             s.Mode[0] = rmDaily;
             clearDays(s);
             closeDay(s, 0, 0, 8 * 60, 8 * 60 + 59);
             closeDay(s, 0, 0, 19 * 60, 20 * 60 + 59);
             // A daily relay reads only month 0, day kind 0, so this June Thursday table leaves
             // the words unchanged.
             closeDay(s, 5, 3, 0, 1439);  // not read in daily mode
         },
         "Codziennie: 08:00–08:59, 19:00–20:59", "Every day: 08:00–08:59, 19:00–20:59"},
        {"weekly",
         [&](TSettings& s) {
             s.Mode[0] = rmWeekly;
             clearDays(s);
             // Day kinds 0 to 4 are the working days and 7 is holidays. Saturday and Sunday are
             // left empty, so they read as never closed.
             for (int kind = 0; kind < 5; ++kind) closeDay(s, 0, kind, 6 * 60, 7 * 60 + 59);
             closeDay(s, 0, 7, 10 * 60, 10 * 60 + 29);
         },
         "Co tydzień: dni robocze 06:00–07:59; Sob, Nie bez załączeń; Świ 10:00–10:29",
         "Every week: working days 06:00–07:59; Sat, Sun never closed; Hol 10:00–10:29"},
        {"yearly",
         [&](TSettings& s) {
             s.Mode[0] = rmYearly;
             clearDays(s);
             // Only November and December are closed, so January to October are joined into one
             // range.
             for (int month = 10; month < 12; ++month)
                 for (int kind = 0; kind < 8; ++kind) closeDay(s, month, kind, 17 * 60, 23 * 60 + 59);
         },
         "Według kalendarza rocznego: Sty–Paź bez załączeń; Lis, Gru 17:00–23:59",
         "By the yearly calendar: Jan–Oct never closed; Nov, Dec 17:00–23:59"},
        {"alternating",
         [](TSettings& s) {
             s.Mode[0] = rmAlternating;
             // Minutes closed, then minutes open, as the words show.
             s.Cyclic[0] = {30, 90};
         },
         "Naprzemiennie: załączony 30 min, wyłączony 90 min", "Alternately: closed 30 min, open 90 min"},
        {"random",
         [](TSettings& s) {
             s.Mode[0] = rmRandom;
             // Closed from 5 to 20 minutes, then open from 10 to 60 minutes, as the words show.
             s.Random[0] = {5, 20, 10, 60};
         },
         "Losowo: załączony od 5 do 20 min, wyłączony od 10 do 60 min",
         "Randomly: closed 5 to 20 min, open 10 to 60 min"},
        {"control pulse once a day",
         [](TSettings& s) {
             s.Mode[0] = rmPulse;
             // The first field is the pulse length in milliseconds; the two pulse cases differ in
             // the pulse's sense and in how often it repeats.
             s.RelaySync[0] = {500, 1, 1, 6, 30};
         },
         "Impuls zwierający 500 ms raz na dobę o 06:30", "Closing pulse of 500 ms once a day at 06:30"},
        {"control pulse every quarter",
         [](TSettings& s) {
             s.Mode[0] = rmPulse;
             s.RelaySync[0] = {40, 0, 2, 15, 0};
         },
         "Impuls rozwierający 40 ms co kwadrans", "Opening pulse of 40 ms every quarter of an hour"},
        {"inactive", [](TSettings& s) { s.Mode[0] = rmInactive; }, "Nieaktywny, pozostaje wyłączony",
         "Disabled, stays open"},
    };
    // The language is loaded before each call, because RelayInWords builds its text in whichever
    // language is loaded.
    for (const Case& c : cases) {
        auto s = MakeDefaultSettings(104);
        c.set(*s);
        LoadLanguage(kPolish);
        EXPECT_EQ(RelayInWords(*s, 104, 0), c.polish) << c.name;
        LoadLanguage(kEnglish);
        EXPECT_EQ(RelayInWords(*s, 104, 0), c.english) << c.name;
    }
}

// Under the defaults some relay follows the tariff, so its two tables are listed: working days,
// and weekends with holidays. Once no relay is in tariff mode, the list is empty.
TEST_F(SheetWordsTest, TariffTablesOnlyWhenARelayFollowsTheTariff) {
    LoadLanguage(kPolish);
    const std::vector<TSheetTariffTable> tables = TariffTablesInUse(*settings);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Table, 0);
    EXPECT_EQ(tables[0].Days, "dni robocze");
    EXPECT_EQ(tables[1].Table, 1);
    EXPECT_EQ(tables[1].Days, "soboty, niedziele, święta");
    settings->Mode = {rmDaily, rmSun, rmInactive};
    EXPECT_TRUE(TariffTablesInUse(*settings).empty());
}

TEST_F(SheetWordsTest, HolidaysAreTheDatesOfTheYear) {
    // A fixed holiday on 29 February is left out in 2026 but listed in the leap year 2028, which
    // gives 14 dates there against 13 in 2026.
    settings->Holidays[13] = {hkFixed, 2, 29};  // no such day in 2026
    LoadLanguage(kPolish);
    EXPECT_EQ(HolidaysOfYear(settings->Holidays, 2026),
              (std::vector<std::string>{
                  "01.01.2026 (Czw)", "06.01.2026 (Wto)", "05.04.2026 (Nie) Niedziela Wielkanocna",
                  "06.04.2026 (Pon) Poniedziałek Wielkanocny", "01.05.2026 (Pią)", "03.05.2026 (Nie)",
                  "24.05.2026 (Nie) Zielone Świątki", "04.06.2026 (Czw) Boże Ciało", "15.08.2026 (Sob)",
                  "01.11.2026 (Nie)", "11.11.2026 (Śro)", "25.12.2026 (Pią)", "26.12.2026 (Sob)"}));
    LoadLanguage(kEnglish);
    const std::vector<std::string> leap = HolidaysOfYear(settings->Holidays, 2028);
    ASSERT_EQ(leap.size(), 14u);
    EXPECT_EQ(leap[2], "29.02.2028 (Tue)");
    EXPECT_EQ(leap[3], "16.04.2028 (Sun) Easter Sunday");
}

TEST_F(SheetWordsTest, ThePlaceAndTheSunOnTheShortestAndLongestDay) {
    // The fixed place of firmware 01.00: 21 June 2019 03:22-20:05 in standard time;
    // the shortest day by this computation is 22 December, 07:49-15:31 (the solstice
    // fell on its early morning).
    settings->AutoTimeChange = 1;
    // With automatic time change on, the longest day's clock shows summer time, one hour after
    // 03:22–20:05; the shortest day stays on standard time.
    const TSheetSun sun = SunOfYear(*settings, 100, 2019);
    EXPECT_EQ(SheetDateText(sun.Longest.Date), "21.06.2019");
    EXPECT_EQ(sun.Longest.Clock.Rise, 4 * 60 + 22);  // summer time
    EXPECT_EQ(sun.Longest.Clock.Set, 21 * 60 + 5);
    EXPECT_EQ(SheetDateText(sun.Shortest.Date), "22.12.2019");
    EXPECT_EQ(sun.Shortest.Clock.Rise, 7 * 60 + 49);
    EXPECT_EQ(sun.Shortest.Clock.Set, 15 * 60 + 31);
    LoadLanguage(kPolish);
    EXPECT_EQ(SunInWords(*settings, 100, 2019),
              (std::vector<std::string>{
                  "Położenie: 52°03′ N, 19°27′ E, strefa czasowa UTC+01:00",
                  "Najkrótszy dzień, 22.12.2019: wschód słońca 07:49, zachód 15:31",
                  "Najdłuższy dzień, 21.06.2019: wschód słońca 04:22, zachód 21:05",
                  "Zegar przechodzi na czas letni i zimowy (godziny wyżej wg zegara urządzenia)."}));
    // South and west of Greenwich the seasons turn and the signs follow.
    settings->Locale = {0, {-3, 30}, {{-34, 36}, {-58, 22}}};
    settings->AutoTimeChange = 0;
    LoadLanguage(kEnglish);
    const std::vector<std::string> south = SunInWords(*settings, 104, 2019);
    EXPECT_EQ(south[0], "Location: 34°36′ S, 58°22′ W, time zone UTC−03:30");
    EXPECT_TRUE(south[1].starts_with("Shortest day, 2")) << south[1];
    EXPECT_TRUE(south[1].find(".06.2019") != std::string::npos) << south[1];
    EXPECT_EQ(south[3], "The clock stays on standard time all year.");
}

}  // namespace
}  // namespace velor
