#include <gtest/gtest.h>

#include "app/PageRules.h"
#include "core/Common.h"

namespace velor {
namespace {

TEST(PageRules, VersionTexts) {
    EXPECT_EQ(VersionItems(), (std::vector<std::string>{"01.00", "01.01", "01.02", "01.03", "01.04"}));
}

TEST(PageRules, ModePositions) {
    EXPECT_EQ(ModeFromPosition(7, 8), rmInactive);
    EXPECT_EQ(ModeFromPosition(8, 9), rmInactive);
    EXPECT_EQ(ModeFromPosition(7, 9), rmPulse);
    EXPECT_EQ(PositionFromMode(rmInactive, 8), 7);
    EXPECT_EQ(PositionFromMode(rmInactive, 9), 8);
    EXPECT_EQ(PositionFromMode(rmTariff, 9), 5);
}

TEST(PageRules, ListsAndNumbers) {
    ASSERT_EQ(TimeZoneHourItems().size(), 26u);
    EXPECT_EQ(TimeZoneHourItems()[0], "-12");
    EXPECT_EQ(TimeZoneHourItems()[12], "0");
    EXPECT_EQ(TimeZoneHourItems()[13], "+1");
    EXPECT_EQ(TimeZoneHourItems()[25], "+13");
    EXPECT_EQ(TimeZoneMinuteText(0), "00");
    EXPECT_EQ(NumberShown("+1"), 1);
    EXPECT_EQ(NumberShown("-5"), -5);
    EXPECT_EQ(NumberShown("15"), 15);
    EXPECT_EQ(NumberShown(""), std::nullopt);
}

TEST(PageRules, LinkMasks) {
    EXPECT_EQ(LinkMasks(7), (std::array<uint8_t, 3>{7, 7, 7}));
    EXPECT_EQ(LinkMasks(5), (std::array<uint8_t, 3>{5, 2, 5}));
    EXPECT_EQ(LinkMasks(1), (std::array<uint8_t, 3>{1, 2, 4}));
}

TEST(PageRules, CoordinateMinuteLimits) {
    EXPECT_EQ(CoordinateMinuteLimits(0, 90).Minimum, -59);
    EXPECT_EQ(CoordinateMinuteLimits(1, 90).Minimum, 0);
    EXPECT_TRUE(CoordinateMinuteLimits(89, 90).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(90, 90).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(-90, 90).Enabled);
    EXPECT_TRUE(CoordinateMinuteLimits(-179, 180).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(180, 180).Enabled);
}

TTariff DefaultTariff() {
    TTariff tariff{};
    SetDefaultTariff(tariff);
    return tariff;
}

TPageValues TariffPages() {
    TPageValues pages;
    const char* zones[] = {"A", "B", "C"};
    for (int r = 0; r < 3; ++r) {
        pages.Relays[r].ModePosition = kModePositionTariff;
        pages.Relays[r].ZoneText = zones[r];
    }
    pages.TimeZoneHourText = "+1";
    pages.TimeZoneMinuteText = "00";
    return pages;
}

TEST(PageRules, ValidationChecksInOrder) {
    const TTariff tariff = DefaultTariff();
    EXPECT_EQ(ValidatePages(TariffPages(), tariff, 104), std::nullopt);

    struct Case {
        const char* name;
        void (*change)(TPageValues&, TTariff&, int&);
        TextId message;
        TFocusTarget target;
        int relay;
    };
    const Case cases[] = {
        {"random on equal",
         [](TPageValues& p, TTariff&, int&) {
             p.Relays[1].ModePosition = 1;
             p.Relays[1].PeriodOnMin = 5;
             p.Relays[1].PeriodOnMax = 5;
         },
         sOnMaxNotGreater, TFocusTarget::PeriodOnMax, 1},
        {"random off",
         [](TPageValues& p, TTariff&, int&) {
             p.Relays[2].ModePosition = 1;
             p.Relays[2].PeriodOnMin = 4;
             p.Relays[2].PeriodOnMax = 5;
             p.Relays[2].PeriodOffMin = 9;
             p.Relays[2].PeriodOffMax = 3;
         },
         sOffMaxNotGreater, TFocusTarget::PeriodOffMax, 2},
        {"tariff undefined", [](TPageValues&, TTariff& t, int&) { t.Tables[3][11][23] = '0'; },
         sTariffNotDefined, TFocusTarget::TariffEdit, 0},
        {"no zone anywhere",
         [](TPageValues& p, TTariff&, int&) {
             p.Relays[0].ZoneIsNone = true;
             p.Relays[1].ZoneText.clear();
             p.Relays[2].ModePosition = 0;
         },
         sNoZoneSelected, TFocusTarget::None, -1},
        {"sync mode", [](TPageValues& p, TTariff&, int&) { p.SyncModePosition = -1; }, sNoSyncMode,
         TFocusTarget::SyncMode, -1},
        {"polarity", [](TPageValues& p, TTariff&, int&) { p.SyncPolarityPosition = -1; }, sNoPulsePolarity,
         TFocusTarget::PulsePolarity, -1},
        {"latitude degrees",
         [](TPageValues& p, TTariff&, int&) {
             p.LatitudeDegree = 91;
             p.LatitudeMinute = 60;
         },
         sLatDegreesRange, TFocusTarget::LatitDegree, -1},
        {"latitude minutes", [](TPageValues& p, TTariff&, int&) { p.LatitudeMinute = -60; }, sLatMinutesRange,
         TFocusTarget::LatitMinute, -1},
        {"longitude degrees", [](TPageValues& p, TTariff&, int&) { p.LongitudeDegree = -181; },
         sLonDegreesRange, TFocusTarget::LongitDegree, -1},
        {"longitude minutes", [](TPageValues& p, TTariff&, int&) { p.LongitudeMinute = 60; },
         sLonMinutesRange, TFocusTarget::LongitMinute, -1},
        {"dimming", [](TPageValues& p, TTariff&, int&) { p.DimmingTime = 4; }, sDimmingTimeRange,
         TFocusTarget::DimmingTime, -1},
    };
    for (const Case& c : cases) {
        TPageValues pages = TariffPages();
        TTariff t = tariff;
        int version = 104;
        c.change(pages, t, version);
        const auto failure = ValidatePages(pages, t, version);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->Message, c.message) << c.name;
        EXPECT_EQ(failure->Target, c.target) << c.name;
        EXPECT_EQ(failure->Relay, c.relay) << c.name;
    }
}

TEST(PageRules, ValidationPassesAndVersionLimits) {
    const TTariff tariff = DefaultTariff();
    TPageValues pages = TariffPages();
    pages.Relays[0].ModePosition = 1;
    pages.Relays[0].PeriodOnMin = 4;
    pages.Relays[0].PeriodOnMax = 5;
    pages.Relays[1].ZoneIsNone = true;  // one without zone and one with "C" pass
    EXPECT_EQ(ValidatePages(pages, tariff, 104), std::nullopt);
    pages.SyncModePosition = 0;
    pages.SyncPolarityPosition = -1;  // no polarity needed while inactive
    pages.LatitudeDegree = 95;        // the locale group is not checked for 01.00
    pages.DimmingTime = 99;
    EXPECT_EQ(ValidatePages(pages, tariff, 100), std::nullopt);
    EXPECT_EQ(ValidatePages(pages, tariff, 101)->Message, sLatDegreesRange);
    pages.LatitudeDegree = 5;
    EXPECT_EQ(ValidatePages(pages, tariff, 101), std::nullopt);
    EXPECT_EQ(ValidatePages(pages, tariff, 102)->Message, sDimmingTimeRange);
}

TEST(PageRules, CollectTariffRelaysAndVersionFields) {
    const TTariff tariff = DefaultTariff();
    TPageValues pages = TariffPages();
    pages.Relays[0].ZoneText = "Brak";
    pages.Relays[0].ZoneIsNone = true;
    pages.Relays[0].Inverted = true;
    pages.Relays[1].ZoneText = "B";
    pages.Relays[2].ModePosition = 8;
    pages.Relays[2].SunriseCorrect = -10;
    pages.TimeZoneHourText = "-5";
    TDeviceInfo info;
    info.Version = 101;
    auto settings = std::make_unique<TSettings>();
    settings->DisplaySettings = {9, 9, 9, 9};
    settings->TariffDef.Relays[2] = {'D', 1};
    CollectPages(pages, tariff, info, *settings);

    EXPECT_EQ(std::string(settings->Header.Name.data(), 5), "ZK400");
    EXPECT_EQ(settings->Header.Version.Minor, 1);
    EXPECT_EQ(static_cast<uint32_t>(settings->Header.Size), 53179u);
    EXPECT_EQ(settings->Mode[2], rmInactive);
    EXPECT_EQ(uint8_t(settings->SunRiseSet[2].SunriseCorrect), 0xF6);
    EXPECT_EQ(uint8_t(settings->Locale.TimeZone.Hour), 0xFB);
    // Relay 1: "none" inverted is closed always.
    EXPECT_EQ(settings->TariffDef.Relays[0].Zone, 0);
    EXPECT_EQ(settings->TariffDef.Relays[0].Inverted, 1);
    for (const auto& month : settings->Relays[0])
        for (const auto& day : month)
            for (const auto& hour : day)
                for (uint8_t minute : hour) ASSERT_EQ(minute, 1);
    // Relay 2 "B": working days follow table 1, weekends table 2 (never B).
    for (int h = 0; h < 24; ++h) {
        const uint8_t expected = tariff.Tables[0][0][h] == 'B' ? 1 : 0;
        EXPECT_EQ(settings->Relays[1][0][0][h][0], expected) << h;
        EXPECT_EQ(settings->Relays[1][0][5][h][59], 0) << h;
    }
    // Relay 3 is not in tariff mode: its zone choice stays.
    EXPECT_EQ(settings->TariffDef.Relays[2].Zone, 'D');
    // 01.01 carries no display settings.
    EXPECT_EQ(settings->DisplaySettings.Mode, 9);
}

}  // namespace
}  // namespace velor
