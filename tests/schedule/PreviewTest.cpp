/*
 * Checks the schedule preview for three relays. For a date and a firmware version it fills each
 * relay's day of minute states, then sums them into rings of quarter-hour segments and into a bar
 * of the minutes of one hour. Relay index 0 is drawn on the outermost ring, Ring[2], and relay
 * index 2 on the innermost, Ring[0]; the bar keeps relay order, with band 0 for relay index 0.
 * Daily, weekly, yearly and tariff modes read the relay tables, sun mode works from sunrise and
 * sunset for the locale's place and time zone, and every other mode shows nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "schedule/Preview.h"
#include "support/PreviewSupport.h"

namespace velor {
namespace {

// Two firmware versions: in the shown tests, sun times at version 100 ignore the settings' locale,
// while at 104 they follow it.
constexpr int kVersion100 = 100;
constexpr int kVersion104 = 104;

// Closed minutes of one relay's day as [first, last] runs.
std::vector<std::pair<int, int>> ClosedRuns(const TDayArray& day) {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < kMinutesPerDay; ++i) {
        // A day is stored as 24 hours of 60 minutes, so minute 487 is day[8][7].
        if (day[i / 60][i % 60] != kPreviewClosed) continue;
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

// Each test starts from the default holidays with automatic summer time on, every relay inactive,
// and the locale set to UTC+01:00 at 52°03′ N, 19°27′ E.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaultHolidays(*settings);
        settings->AutoTimeChange = 1;
        settings->Mode = {rmInactive, rmInactive, rmInactive};
        settings->Locale = {0, {1, 0}, {{52, 3}, {19, 27}}};
    }
    // Logic 0 closes the relay from sunset to sunrise and 1 from sunrise to sunset. Any other
    // value leaves the relay open all day. Corrections are minutes added to sunrise and sunset.
    void SetSun(int relay, uint8_t logic, int8_t riseCorrection = 0, int8_t setCorrection = 0) {
        settings->Mode[relay] = rmSun;
        settings->SunRiseSet[relay] = {logic, riseCorrection, setCorrection};
    }

    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
    TPreviewState state;
};

// Daily minutes 08:00 to 08:07 are closed. That is 8 of the 15 minutes of quarter 32
// (08:00–08:15), so the ring shows that quarter as partial, while the bar for hour 8 shows minutes
// 0 to 7 on.
TEST_F(PreviewTest, DailyPartialQuarter) {
    settings->Mode[0] = rmDaily;
    for (int m = 0; m <= 7; ++m) settings->Relays[0][0][0][8][m] = 1;
    test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 7, 17), state);

    // The daily day was spread into every month and day kind of relay 1 only.
    EXPECT_EQ(settings->Relays[0][6][2], settings->Relays[0][0][0]);
    EXPECT_EQ(settings->Relays[0][11][7], settings->Relays[0][0][0]);
    EXPECT_EQ(settings->Relays[1][6][2][8][0], 0);

    const auto& ring3 = state.Ring[2];  // relay 1: outermost ring
    for (int s = 0; s < kPreviewSegmentCount; ++s)
        EXPECT_EQ(ring3[s], s == 32 ? kSegmentPartial : kSegmentOff) << s;
    for (int band : {0, 1}) {
        for (uint8_t seg : state.Ring[band]) EXPECT_EQ(seg, kSegmentOff);
    }

    const TPreviewBar bar = PreviewBar(state, 8);
    for (int m = 0; m < kMinutesPerHour; ++m) EXPECT_EQ(bar[0][m], m <= 7 ? kSegmentOn : kSegmentOff) << m;
    for (int band : {1, 2}) {
        for (uint8_t seg : bar[band]) EXPECT_EQ(seg, kSegmentOff);
    }
    EXPECT_EQ(ClosedRuns(state.Days[0]), (std::vector<std::pair<int, int>>{{480, 487}}));
}

// A quarter is On when all 15 of its minutes are closed, Off when all are open, and Partial when
// they are mixed or any minute was never computed. A value-initialised day reads as Partial too.
TEST_F(PreviewTest, QuarterStates) {
    TDayArray day{};
    for (auto& hour : day) hour.fill(kPreviewOpen);
    // Quarter 15 is fully closed and so On; quarter 30 has only minute 44 closed and so is
    // Partial.
    for (int m = 15; m < 30; ++m) day[3][m] = kPreviewClosed;
    day[3][44] = kPreviewClosed;
    day[3][50] = kPreviewNotComputed;
    EXPECT_EQ(QuarterState(day, 3, 0), kSegmentOff);
    EXPECT_EQ(QuarterState(day, 3, 15), kSegmentOn);
    EXPECT_EQ(QuarterState(day, 3, 30), kSegmentPartial);
    EXPECT_EQ(QuarterState(day, 3, 45), kSegmentPartial);  // a minute never computed
    EXPECT_EQ(QuarterState(TDayArray{}, 0, 0), kSegmentPartial);
}

// Weekly tables are chosen by day kind: kind 3 is Thursday and kind 7 a holiday. Thursday 13 June
// closes 10:00–10:59 (quarter 40). 20 June is a holiday under the default holidays, so the holiday
// table applies instead and gives 20:00–20:59 (quarter 80).
TEST_F(PreviewTest, WeeklyUsesDayKindAndHoliday) {
    settings->Mode[1] = rmWeekly;
    settings->Relays[1][0][3][10].fill(1);                                            // Thursday 10:00-10:59
    settings->Relays[1][0][7][20].fill(1);                                            // holiday 20:00-20:59
    test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 6, 13), state);  // Thursday in June
    EXPECT_EQ(settings->Relays[1][5][3], settings->Relays[1][0][3]);
    EXPECT_EQ(ClosedRuns(state.Days[1]), (std::vector<std::pair<int, int>>{{600, 659}}));
    EXPECT_EQ(state.Ring[1][40], kSegmentOn);

    // Only recomputes; the tables were already spread across the months by the first call.
    RecomputePreview(*settings, kVersion104, EncodeDate(2019, 6, 20), state);  // Corpus Christi, a Thursday
    EXPECT_EQ(ClosedRuns(state.Days[1]), (std::vector<std::pair<int, int>>{{1200, 1259}}));
    EXPECT_EQ(state.Ring[1][40], kSegmentOff);
    EXPECT_EQ(state.Ring[1][80], kSegmentOn);
}

// A yearly relay reads the table of its month and day kind: 21 June 2019 is a Friday, so it reads
// [5][4], hour 2, minutes 120 to 179, which is quarter 8. The January table is not copied into
// June.
TEST_F(PreviewTest, YearlyUsesMonthAndIsNotSpread) {
    settings->Mode[2] = rmYearly;
    settings->Relays[2][0][0][1].fill(1);
    settings->Relays[2][5][4][2].fill(1);  // June, Friday
    test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 6, 21), state);
    EXPECT_EQ(settings->Relays[2][5][0][1][0], 0);
    EXPECT_EQ(ClosedRuns(state.Days[2]), (std::vector<std::pair<int, int>>{{120, 179}}));
    EXPECT_EQ(state.Ring[0][8], kSegmentOn);  // relay 3: innermost ring
}

// The first pass closes every minute of hour 0 on a Tuesday. In the second pass minute 5 holds 2,
// which keeps the closed state from the first pass, and minute 6 holds 0, which opens it, so
// quarter 0 becomes Partial.
TEST_F(PreviewTest, OtherScheduleValuesKeepTheBuffer) {
    settings->Mode[0] = rmTariff;
    settings->Relays[0][0][1][0].fill(1);
    const TDateTime tuesday = EncodeDate(2019, 1, 8);
    RecomputePreview(*settings, kVersion104, tuesday, state);
    settings->Relays[0][0][1][0][5] = 2;
    settings->Relays[0][0][1][0][6] = 0;
    RecomputePreview(*settings, kVersion104, tuesday, state);
    EXPECT_EQ(state.Days[0][0][5], kPreviewClosed);
    EXPECT_EQ(state.Days[0][0][6], kPreviewOpen);
    EXPECT_EQ(state.Ring[2][0], kSegmentPartial);
}

// Alternating, random, pulse and inactive relays, as well as the out-of-range values 8 and 100,
// give all-off rings and bars and leave the day buffers zeroed.
TEST_F(PreviewTest, ModesWithoutPreviewShowNothing) {
    const uint8_t modes[] = {rmAlternating, rmRandom, rmPulse, rmInactive, 8, 100};
    for (uint8_t mode : modes) {
        settings->Mode = {mode, mode, mode};
        for (auto& relay : settings->Relays) relay[0][1][12].fill(1);
        TPreviewState fresh;
        test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 1, 8), fresh);
        for (const auto& band : fresh.Ring) {
            for (uint8_t seg : band) EXPECT_EQ(seg, kSegmentOff) << int(mode);
        }
        for (const auto& band : PreviewBar(fresh, 12)) {
            for (uint8_t seg : band) EXPECT_EQ(seg, kSegmentOff) << int(mode);
        }
        // Days of such relays are left as they were.
        for (const TDayArray& day : fresh.Days) EXPECT_EQ(day, TDayArray{});
    }
}

// Switching the relay to random mode hides the ring and bar, but the day buffer keeps the closed
// minutes of 05:00 from the daily pass.
TEST_F(PreviewTest, BufferOfAnUncoveredRelayIsHiddenNotCleared) {
    settings->Mode[0] = rmDaily;
    settings->Relays[0][0][0][5].fill(1);
    test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 1, 8), state);
    settings->Mode[0] = rmRandom;
    RecomputePreview(*settings, kVersion104, EncodeDate(2019, 1, 8), state);
    EXPECT_EQ(state.Days[0][5][0], kPreviewClosed);
    EXPECT_EQ(state.Ring[2][20], kSegmentOff);
    EXPECT_EQ(PreviewBar(state, 5)[0][0], kSegmentOff);
}

// Night logic on the shortest day: sunrise at 07:49 (minute 469) is the first open minute and
// sunset at 15:31 (minute 931) the first closed one. So quarter 31 (07:45–08:00) and quarter 62
// (15:30–15:45) are Partial.
TEST_F(PreviewTest, SunNightFirmware100ShortestDay) {
    SetSun(0, 0);
    settings->Locale = {0, {-5, 30}, {{10, 0}, {10, 0}}};  // ignored by firmware 01.00
    test::SpreadThenPreview(*settings, kVersion100, EncodeDate(2019, 12, 21), state);
    EXPECT_EQ(ClosedRuns(state.Days[0]), (std::vector<std::pair<int, int>>{{0, 468}, {931, 1439}}));
    // 07:49 falls in the quarter 07:45-08:00, 15:31 in 15:30-15:45.
    EXPECT_EQ(state.Ring[2][30], kSegmentOn);
    EXPECT_EQ(state.Ring[2][31], kSegmentPartial);
    EXPECT_EQ(state.Ring[2][32], kSegmentOff);
    EXPECT_EQ(state.Ring[2][62], kSegmentPartial);
    EXPECT_EQ(state.Ring[2][63], kSegmentOn);
}

// Automatic summer time adds an hour in June but not in December or January. The corrections then
// add to the result: 04:22 − 10 min = 04:12 and 21:05 + 15 min = 21:20. In January a set
// correction of −128 takes 15:39 to 13:31.
TEST_F(PreviewTest, SunMinutesWithSummerTimeAndCorrections) {
    const struct {
        int version;
        uint8_t autoTimeChange;
        int8_t riseCorrection, setCorrection;
        int month, day;
        int rise, set;
    } cases[] = {
        {100, 1, 0, 0, 12, 21, 7 * 60 + 49, 15 * 60 + 31},
        {100, 0, 0, 0, 12, 21, 7 * 60 + 49, 15 * 60 + 31},
        {100, 1, 0, 0, 6, 21, 4 * 60 + 22, 21 * 60 + 5},  // summer time: one hour later
        {100, 0, 0, 0, 6, 21, 3 * 60 + 22, 20 * 60 + 5},
        {100, 1, -10, 15, 6, 21, 4 * 60 + 12, 21 * 60 + 20},
        {100, 0, -60, 60, 1, 1, 6 * 60 + 51, 16 * 60 + 39},
        {104, 0, 0, 0, 6, 21, 3 * 60 + 22, 20 * 60 + 5},     // the default locale rounds to the same place
        {100, 1, 0, -128, 1, 1, 7 * 60 + 51, 13 * 60 + 31},  // out of range still stays in the day
    };
    for (const auto& c : cases) {
        settings->AutoTimeChange = c.autoTimeChange;
        SetSun(1, 0, c.riseCorrection, c.setCorrection);
        const TSunMinutes sun = PreviewSunMinutes(*settings, c.version, 1, EncodeDate(2019, c.month, c.day));
        EXPECT_EQ(sun.Rise, c.rise) << c.month << "/" << c.day << " v" << c.version;
        EXPECT_EQ(sun.Set, c.set) << c.month << "/" << c.day << " v" << c.version;
    }
}

// At UTC−05:00 on the meridian and equator, sunrise falls before minute 127. A correction of −127
// then wraps it past midnight to Rise − 127 + 1440, and sunset moves 127 minutes later.
TEST_F(PreviewTest, SunCorrectionWrapsPastMidnight) {
    settings->Locale = {0, {-5, 0}, {{0, 0}, {0, 0}}};  // sunrise a little after 01:00
    settings->AutoTimeChange = 0;
    const TDateTime date = EncodeDate(2019, 3, 20);
    SetSun(2, 1);
    const TSunMinutes plain = PreviewSunMinutes(*settings, kVersion104, 2, date);
    ASSERT_LT(plain.Rise, 127);
    SetSun(2, 1, -127, 127);
    const TSunMinutes shifted = PreviewSunMinutes(*settings, kVersion104, 2, date);
    EXPECT_EQ(shifted.Rise, plain.Rise - 127 + kMinutesPerDay);
    EXPECT_EQ(shifted.Set, plain.Set + 127);
    // By day, with sunset now before sunrise: closed from sunrise over midnight to sunset.
    RecomputePreview(*settings, kVersion104, date, state);
    // With sunset now earlier in the day than sunrise, the by-day relay is closed from midnight up
    // to the minute before sunset and from sunrise to the end of the day.
    EXPECT_EQ(ClosedRuns(state.Days[2]),
              (std::vector<std::pair<int, int>>{{0, shifted.Set - 1}, {shifted.Rise, kMinutesPerDay - 1}}));
}

// At 78° N on midsummer the sun does not set, so Rise equals Set. The by-day relay stays closed
// the whole day and the night relay stays open.
TEST_F(PreviewTest, PolarClamp) {
    settings->Locale = {0, {1, 0}, {{78, 0}, {15, 0}}};
    const TDateTime midsummer = EncodeDate(2019, 6, 21);
    SetSun(0, 1);  // by day
    SetSun(1, 0);  // at night
    test::SpreadThenPreview(*settings, kVersion104, midsummer, state);
    const TSunMinutes sun = PreviewSunMinutes(*settings, kVersion104, 0, midsummer);
    EXPECT_EQ(sun.Rise, sun.Set);
    EXPECT_EQ(ClosedRuns(state.Days[0]), (std::vector<std::pair<int, int>>{{0, 1439}}));
    EXPECT_TRUE(ClosedRuns(state.Days[1]).empty());
    for (int s = 0; s < kPreviewSegmentCount; ++s) {
        EXPECT_EQ(state.Ring[2][s], kSegmentOn);
        EXPECT_EQ(state.Ring[1][s], kSegmentOff);
    }
}

// Logic 2 is neither night nor day, so the relay has no closed minute and its ring stays off.
TEST_F(PreviewTest, UnknownSunLogicIsOpenAllDay) {
    SetSun(0, 2);
    test::SpreadThenPreview(*settings, kVersion104, EncodeDate(2019, 6, 21), state);
    EXPECT_TRUE(ClosedRuns(state.Days[0]).empty());
    for (uint8_t seg : state.Ring[2]) EXPECT_EQ(seg, kSegmentOff);
}

// Degrees or hours and their minutes combine into one value that carries the sign: {-3, 30} gives
// −3.5, {-70, 15} gives −70.25, {0, -30} gives −0.5, and {52, 3} gives 52.05.
TEST(PreviewSunPlace, SignsAndFirmware) {
    const struct {
        TLocale locale;
        int version;
        double tz, lat, lon;
    } cases[] = {
        {{0, {1, 0}, {{52, 3}, {19, 27}}}, 100, 1, 52.05, 19.45},
        {{0, {-3, 30}, {{-10, 30}, {-70, 15}}}, 101, -3.5, -10.5, -70.25},
        {{0, {5, 45}, {{0, -30}, {0, 45}}}, 104, 5.75, -0.5, 0.75},
        {{0, {0, 30}, {{90, 0}, {-180, 0}}}, 102, 0.5, 90, -180},
    };
    for (const auto& c : cases) {
        const TSunPlace place = PreviewSunPlace(c.locale, c.version);
        EXPECT_DOUBLE_EQ(place.TimeZone, c.tz);
        EXPECT_DOUBLE_EQ(place.Latitude, c.lat);
        EXPECT_DOUBLE_EQ(place.Longitude, c.lon);
    }
}

// The preview accepts dates from 1 January 2000 up to, but not including, 1 January 2100.
TEST(PreviewDateRange, Limits) {
    EXPECT_FALSE(IsPreviewDateInRange(EncodeDateTime(1999, 12, 31, 23, 59, 59, 999)));
    EXPECT_TRUE(IsPreviewDateInRange(EncodeDate(2000, 1, 1)));
    EXPECT_TRUE(IsPreviewDateInRange(EncodeDateTime(2099, 12, 31, 23, 59, 59, 999)));
    EXPECT_FALSE(IsPreviewDateInRange(EncodeDate(2100, 1, 1)));
    EXPECT_EQ(EncodeDate(2000, 1, 1), kPreviewFirstDate);
    EXPECT_EQ(EncodeDate(2100, 1, 1), kPreviewEndDate);
}

}  // namespace
}  // namespace velor
