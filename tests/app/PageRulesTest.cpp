/*
 * Tests the rules the settings pages use between stored values and what their controls show. These
 * cover version and time zone texts, list positions for relay modes, time zones and pulse
 * intervals, link masks, and limits on coordinate minutes. One test breaks a single rule at a time
 * in otherwise valid default settings and checks the first broken rule's message, focus target and
 * relay page.
 */
#include <gtest/gtest.h>

#include "app/ConfigDocument.h"
#include "app/PageRules.h"
#include "core/Common.h"
#include "core/DefaultSettings.h"

namespace velor {
namespace {

TEST(PageRules, VersionTexts) {
    EXPECT_EQ(VersionItems(), (std::vector<std::string>{"01.00", "01.01", "01.02", "01.03", "01.04"}));
}

// The second argument is the list's item count. With 8 items inactive is at 7; with 9 it moves to
// 8, 7 becomes pulse and tariff sits at 5.
TEST(PageRules, ModePositions) {
    EXPECT_EQ(ModeFromPosition(7, 8), rmInactive);
    EXPECT_EQ(ModeFromPosition(8, 9), rmInactive);
    EXPECT_EQ(ModeFromPosition(7, 9), rmPulse);
    EXPECT_EQ(PositionFromMode(rmInactive, 8), 7);
    EXPECT_EQ(PositionFromMode(rmInactive, 9), 8);
    EXPECT_EQ(PositionFromMode(rmTariff, 9), 5);
}

TEST(PageRules, ListTexts) {
    // Hours run from -12 to +13: zero has no sign and positives carry a plus. Minute 0 shows as
    // "00".
    ASSERT_EQ(TimeZoneHourItems().size(), 26u);
    EXPECT_EQ(TimeZoneHourItems()[0], "-12");
    EXPECT_EQ(TimeZoneHourItems()[12], "0");
    EXPECT_EQ(TimeZoneHourItems()[13], "+1");
    EXPECT_EQ(TimeZoneHourItems()[25], "+13");
    EXPECT_EQ(TimeZoneMinuteText(0), "00");
}

// In these cases each relay whose bit is in the mask gets the whole mask, and the others get their
// own bit: 5 gives {5, 2, 5}.
TEST(PageRules, LinkMasks) {
    EXPECT_EQ(LinkMasks(7), (std::array<uint8_t, 3>{7, 7, 7}));
    EXPECT_EQ(LinkMasks(5), (std::array<uint8_t, 3>{5, 2, 5}));
    EXPECT_EQ(LinkMasks(1), (std::array<uint8_t, 3>{1, 2, 4}));
}

// Minutes may go down to -59 only at degree 0; they are disabled at plus or minus the limit and
// enabled just inside it.
TEST(PageRules, CoordinateMinuteLimits) {
    EXPECT_EQ(CoordinateMinuteLimits(0, 90).Minimum, -59);
    EXPECT_EQ(CoordinateMinuteLimits(1, 90).Minimum, 0);
    EXPECT_TRUE(CoordinateMinuteLimits(89, 90).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(90, 90).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(-90, 90).Enabled);
    EXPECT_TRUE(CoordinateMinuteLimits(-179, 180).Enabled);
    EXPECT_FALSE(CoordinateMinuteLimits(180, 180).Enabled);
}

// A broken rule as the pages show it: its message, the control it focuses and the
// relay whose page holds that control.
TEST(PageRules, ValidationFailuresInOrder) {
    // Default settings for firmware 104 with their schedules derived; untouched, they must break
    // no rule.
    const auto start = [] {
        auto settings = MakeDefaultSettings(104);
        DeriveSchedules(*settings);
        return settings;
    };
    EXPECT_EQ(FirstBrokenRule(*start(), 104), std::nullopt);
    struct Case {
        const char* name;
        void (*change)(TSettings&);
        TextId message;
        TFocusTarget target;
        int relay;
    };
    // Rules outside relay pages report relay -1, and the tariff table reports 0. For latitude 91°
    // 60′ the degree message comes first, although both parts are out of range.
    const Case cases[] = {
        {"random on equal",
         [](TSettings& s) {
             s.Mode[1] = rmRandom;
             s.Random[1] = {5, 5, 1, 2};
         },
         sOnMaxNotGreater, TFocusTarget::PeriodOnMax, 1},
        {"random off",
         [](TSettings& s) {
             s.Mode[2] = rmRandom;
             s.Random[2] = {4, 5, 9, 3};
         },
         sOffMaxNotGreater, TFocusTarget::PeriodOffMax, 2},
        {"tariff undefined", [](TSettings& s) { s.TariffDef.Tables[3][11][23] = '0'; }, sTariffNotDefined,
         TFocusTarget::TariffEdit, 0},
        {"no zone anywhere",
         [](TSettings& s) {
             s.TariffDef.Relays[0].Zone = 0;
             s.TariffDef.Relays[1].Zone = 'X';
             s.Mode[2] = rmAlternating;
         },
         sNoZoneSelected, TFocusTarget::None, -1},
        {"sync mode", [](TSettings& s) { s.SyncOut.Mode = 255; }, sNoSyncMode, TFocusTarget::SyncMode, -1},
        {"polarity", [](TSettings& s) { s.SyncOut.Polarity = 255; }, sNoPulsePolarity,
         TFocusTarget::PulsePolarity, -1},
        {"latitude degrees",
         [](TSettings& s) {
             s.Locale.Coordinates.Latitude = {91, 60};
         },
         sLatDegreesRange, TFocusTarget::LatitDegree, -1},
        {"latitude minutes",
         [](TSettings& s) {
             s.Locale.Coordinates.Latitude = {52, -60};
         },
         sLatMinutesRange, TFocusTarget::LatitMinute, -1},
        {"longitude degrees",
         [](TSettings& s) {
             s.Locale.Coordinates.Longitude = {-181, 0};
         },
         sLonDegreesRange, TFocusTarget::LongitDegree, -1},
        {"longitude minutes",
         [](TSettings& s) {
             s.Locale.Coordinates.Longitude = {19, 60};
         },
         sLonMinutesRange, TFocusTarget::LongitMinute, -1},
        {"dimming", [](TSettings& s) { s.DisplaySettings.DimmingTime = 4; }, sDimmingTimeRange,
         TFocusTarget::DimmingTime, -1},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so only the intended rule is broken.
        auto settings = start();
        c.change(*settings);
        const auto broken = FirstBrokenRule(*settings, 104);
        ASSERT_TRUE(broken) << c.name;
        // Maps the broken rule to what the page shows: message, focused control and relay.
        const TValidationFailure failure = ValidationFailure(*broken);
        EXPECT_EQ(failure.Message, c.message) << c.name;
        EXPECT_EQ(failure.Target, c.target) << c.name;
        EXPECT_EQ(failure.Relay, c.relay) << c.name;
    }
}

TEST(PageRules, ListPositionsAndTheirValues) {
    // Every list position must round-trip through its value and its text.
    for (int position = 0; position < int(TimeZoneHourItems().size()); ++position) {
        EXPECT_EQ(TimeZoneHourText(TimeZoneHourAt(position)), TimeZoneHourItems()[position]);
        EXPECT_EQ(TimeZoneHourPosition(TimeZoneHourAt(position)), position);
    }
    for (int position = 0; position < int(TimeZoneMinuteItems().size()); ++position)
        EXPECT_EQ(TimeZoneMinuteText(TimeZoneMinuteAt(position)), TimeZoneMinuteItems()[position]);
    for (int position = 0; position < int(PulseIntervalItems().size()); ++position)
        EXPECT_EQ(std::to_string(PulseIntervalAt(position)), PulseIntervalItems()[position]);
    // Values no entry shows select nothing.
    EXPECT_EQ(TimeZoneHourPosition(14), -1);
    // Hours 14 and -13, minute 20 and interval 7 are in no list, while interval 15 sits at
    // position 8.
    EXPECT_EQ(TimeZoneHourPosition(-13), -1);
    EXPECT_EQ(TimeZoneMinutePosition(20), -1);
    EXPECT_EQ(PulseIntervalPosition(7), -1);
    EXPECT_EQ(PulseIntervalPosition(15), 8);
}

}  // namespace
}  // namespace velor
