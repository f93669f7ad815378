/*
 * Checks the day timeline against the preview page. For each relay, ComputeTimelineDay must return
 * the minute grid that the preview builds from a fresh state. A relay whose mode the preview does
 * not cover must instead get an all-open grid and a forecast other than Predictable. Helpers build
 * seeded random 0/1 schedules, run the preview after spreading a copy of the settings, and compare
 * the two relay by relay. The remaining tests cover the forecast of each mode, the day kind, the
 * holiday row, the summer-time flag, multi-day ranges that must match single days and stop at the
 * supported span, and turning a minute grid into closed runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DefaultSettings.h"
#include "schedule/Preview.h"
#include "schedule/Timeline.h"
#include "support/PreviewSupport.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

constexpr int kVersion100 = 100;
constexpr int kVersion104 = 104;

// Returns a grid with every minute of every hour set to one value. It serves as the expected
// all-open grid for relays without a forecast, and as input for ClosedIntervals.
TDayArray Filled(uint8_t value) {
    TDayArray day;
    for (auto& hour : day) hour.fill(value);
    return day;
}

// Gives year-month-day without zero padding. It is used only to label failing expectations.
std::string DateText(TDateTime date) {
    const TDateParts p = DecodeDate(date);
    return std::to_string(p.Year) + "-" + std::to_string(p.Month) + "-" + std::to_string(p.Day);
}

// Random 0/1 schedules on the default configuration, with a few values other than 0
// and 1 that the preview leaves uncomputed.
std::unique_ptr<TSettings> ScheduleSettings(unsigned seed) {
    // Starts from the default configuration of the newer version and takes only the relay
    // schedules from the seeded random settings, so every other field keeps its default.
    auto settings = MakeDefaultSettings(kVersion104);
    settings->Relays = test::RandomSettings(seed)->Relays;
    // Writes 7 into minute seed modulo kMinutesPerHour of hour 9, in every day of every month of
    // every relay, so each seed puts the uncomputed value in a different minute. For seed 5 that
    // is minute 5 after nine.
    for (auto& relay : settings->Relays)
        for (auto& month : relay)
            for (auto& day : month) day[9][seed % kMinutesPerHour] = 7;
    return settings;
}

// The preview page on a fresh state: spread the working settings, then one date.
TPreviewState FreshPreview(const TSettings& settings, int version, TDateTime date) {
    // The preview runs on its own copy, so spreading cannot change the settings the timeline is
    // computed from.
    auto working = std::make_unique<TSettings>(settings);
    TPreviewState state;
    test::SpreadThenPreview(*working, version, date, state);
    return state;
}

// Fails with the given label if the timeline day differs from the preview for the same settings,
// version and date.
void ExpectSameAsPreview(const TSettings& settings, int version, TDateTime date, const std::string& label) {
    const TTimelineDay day = ComputeTimelineDay(settings, version, date);
    const TPreviewState preview = FreshPreview(settings, version, date);
    EXPECT_EQ(day.Date, date) << label;
    for (int r = 0; r < kRelayCount; ++r) {
        // The preview's own grid is compared only for relays in a preview mode. For any other
        // relay, whatever the preview holds is ignored, and the timeline must report an all-open
        // grid without a Predictable forecast.
        if (IsPreviewMode(settings.Mode[r])) {
            EXPECT_EQ(day.Forecast[r], TRelayForecast::Predictable) << label << " relay " << r + 1;
            EXPECT_EQ(day.Minutes[r], preview.Days[r]) << label << " relay " << r + 1;
        } else {
            EXPECT_NE(day.Forecast[r], TRelayForecast::Predictable) << label << " relay " << r + 1;
            EXPECT_EQ(day.Minutes[r], Filled(kPreviewOpen)) << label << " relay " << r + 1;
        }
    }
}

// Runs five mode mixes, each over both versions and over dates around movable holidays, a fixed
// holiday, both summer-time changes, a leap day and the two ends of the supported range.
TEST(TimelineTest, EqualsThePreviewForSingleDates) {
    const std::array<uint8_t, kRelayCount> modeSets[] = {
        {rmDaily, rmWeekly, rmYearly},      {rmSun, rmSun, rmSun},         {rmTariff, rmDaily, rmSun},
        {rmAlternating, rmRandom, rmPulse}, {rmInactive, rmYearly, rmSun},
    };
    const TDateTime dates[] = {
        EncodeDate(2019, 4, 21),   // Easter Sunday
        EncodeDate(2019, 4, 22),   // Easter Monday
        EncodeDate(2019, 6, 9),    // Whit Sunday
        EncodeDate(2019, 6, 20),   // Corpus Christi, a Thursday
        EncodeDate(2019, 6, 21),   // the Friday after
        EncodeDate(2026, 4, 5),    // Easter Sunday
        EncodeDate(2019, 12, 25),  // a fixed holiday
        EncodeDate(2019, 3, 31),   // summer time begins
        EncodeDate(2019, 10, 27),  // summer time ends
        EncodeDate(2019, 10, 28), EncodeDate(2020, 2, 29), EncodeDate(2000, 1, 1), EncodeDate(2099, 12, 31),
    };
    // Each mode set takes the next seed, so every set runs on a different random schedule and
    // places the odd value in a different minute.
    unsigned seed = 1;
    for (const auto& modes : modeSets) {
        auto settings = ScheduleSettings(seed++);
        settings->Mode = modes;
        settings->SunRiseSet = {{{0, 0, 0}, {1, -20, 35}, {0, 90, -90}}};
        if (modes[0] == rmSun) settings->SunRiseSet[2].Logic = 2;  // no such logic: never closed
        // Only the version and the date vary within one mode set; the settings built above stay
        // fixed for all 26 comparisons.
        for (int version : {kVersion100, kVersion104}) {
            for (TDateTime date : dates) {
                ExpectSameAsPreview(*settings, version, date,
                                    DateText(date) + " v" + std::to_string(version) + " modes " +
                                        std::to_string(modes[0]) + "," + std::to_string(modes[1]) + "," +
                                        std::to_string(modes[2]));
            }
        }
    }
}

// Moves the place far north, where the sun stays up in summer and down in winter, and checks that
// the timeline still agrees with the preview on those days.
TEST(TimelineTest, PolarPlaceEqualsThePreview) {
    auto settings = MakeDefaultSettings(kVersion104);
    settings->Mode = {rmSun, rmSun, rmSun};
    settings->SunRiseSet = {{{0, 0, 0}, {1, 0, 0}, {1, 10, -10}}};
    settings->Locale.Coordinates = {{78, 13}, {15, 38}};
    for (TDateTime date : {EncodeDate(2019, 6, 21), EncodeDate(2019, 12, 21), EncodeDate(2020, 2, 29)})
        ExpectSameAsPreview(*settings, kVersion104, date, "polar " + DateText(date));

    // Midnight sun: by day closed all day, at night never.
    const TTimelineDay summer = ComputeTimelineDay(*settings, kVersion104, EncodeDate(2019, 6, 21));
    EXPECT_EQ(summer.Minutes[0], Filled(kPreviewOpen));
    EXPECT_EQ(summer.Minutes[1], Filled(kPreviewClosed));
}

// Checks ForecastOfMode directly. It then checks that ComputeTimelineDay gives that same forecast
// to all three relays when they share the mode. Daily and sun are the Predictable cases here,
// inactive gives Inactive, and the other three give NotPredictable.
TEST(TimelineTest, RelaysWithoutForecast) {
    auto settings = ScheduleSettings(5);
    const struct {
        uint8_t mode;
        TRelayForecast forecast;
    } cases[] = {
        {rmAlternating, TRelayForecast::NotPredictable}, {rmRandom, TRelayForecast::NotPredictable},
        {rmPulse, TRelayForecast::NotPredictable},       {rmInactive, TRelayForecast::Inactive},
        {rmDaily, TRelayForecast::Predictable},          {rmSun, TRelayForecast::Predictable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ForecastOfMode(c.mode), c.forecast) << int(c.mode);
        settings->Mode = {c.mode, c.mode, c.mode};
        const TTimelineDay day = ComputeTimelineDay(*settings, kVersion104, EncodeDate(2019, 7, 1));
        for (int r = 0; r < kRelayCount; ++r) EXPECT_EQ(day.Forecast[r], c.forecast) << int(c.mode);
    }
}

// Holidays, whether on fixed dates or moving with Easter, all share day kind 7 and differ only in
// their row. Every other day reports row -1, and only the two summer-time change days set the
// flag.
TEST(TimelineTest, DayKindHolidayRowAndSummerTimeChange) {
    auto settings = MakeDefaultSettings(kVersion104);
    const struct {
        TDateTime date;
        int dayKind;
        int holidayRow;
        bool summerTimeChange;
    } cases[] = {
        {EncodeDate(2019, 1, 1), 7, 0, false},  // New Year, a fixed row
        {EncodeDate(2019, 12, 26), 7, 8, false},
        {EncodeDate(2019, 4, 21), 7, 9, false},   // Easter Sunday
        {EncodeDate(2019, 4, 22), 7, 10, false},  // Easter Monday
        {EncodeDate(2019, 6, 20), 7, 11, false},  // Corpus Christi
        {EncodeDate(2019, 6, 9), 7, 12, false},   // Whit Sunday
        {EncodeDate(2019, 6, 19), 2, -1, false},  // Wednesday
        {EncodeDate(2019, 3, 30), 5, -1, false},
        {EncodeDate(2019, 3, 31), 6, -1, true},   // summer time begins
        {EncodeDate(2019, 10, 27), 6, -1, true},  // and ends
        {EncodeDate(2019, 10, 28), 0, -1, false},
        {EncodeDate(2020, 3, 29), 6, -1, true},
        {EncodeDate(2020, 2, 29), 5, -1, false},
    };
    // The same default settings serve every case, since day kind, row and summer-time flag do not
    // depend on relay schedules or modes.
    for (const auto& c : cases) {
        const TTimelineDay day = ComputeTimelineDay(*settings, kVersion104, c.date);
        EXPECT_EQ(day.DayKind, c.dayKind) << DateText(c.date);
        EXPECT_EQ(day.HolidayRow, c.holidayRow) << DateText(c.date);
        EXPECT_EQ(day.SummerTimeChange, c.summerTimeChange) << DateText(c.date);
    }
    // A time of day on the date changes nothing.
    EXPECT_EQ(
        ComputeTimelineDay(*settings, kVersion104, EncodeDateTime(2019, 3, 31, 23, 0, 0)).SummerTimeChange,
        true);
}

// The 40 days start three days before summer time begins, so the range crosses the change. Each
// entry must still equal the single-day computation for its date, with date, day kind and minutes
// all matching.
TEST(TimelineTest, RangeEqualsSingleDays) {
    auto settings = ScheduleSettings(9);
    settings->Mode = {rmYearly, rmWeekly, rmSun};
    const TDateTime first = EncodeDate(2019, 3, 28);
    const auto timeline = ComputeTimeline(*settings, kVersion104, first, 40);
    ASSERT_EQ(timeline.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const TTimelineDay single = ComputeTimelineDay(*settings, kVersion104, first + i);
        EXPECT_EQ(timeline[i].Date, first + i);
        EXPECT_EQ(timeline[i].DayKind, single.DayKind) << i;
        EXPECT_EQ(timeline[i].Minutes, single.Minutes) << i;
    }
}

// Relay 1 has schedule value 1 in hour 8 on the first day and value 2 there on the next. The
// second day must show not computed, rather than keep the closed state the same minute had the day
// before.
TEST(TimelineTest, NothingCarriesOverFromTheDayBefore) {
    auto settings = MakeDefaultSettings(kVersion104);
    settings->Mode = {rmYearly, rmInactive, rmInactive};
    settings->Relays[0][0][0][8].fill(1);  // January Mondays 08:00-08:59
    settings->Relays[0][0][1][8].fill(2);  // Tuesdays: neither open nor closed
    const auto timeline = ComputeTimeline(*settings, kVersion104, EncodeDate(2019, 1, 7), 2);
    ASSERT_EQ(timeline.size(), 2u);
    // Schedule value 1 appears in the timeline as kPreviewClosed.
    EXPECT_EQ(timeline[0].Minutes[0][8][0], kPreviewClosed);
    EXPECT_EQ(timeline[1].Minutes[0][8][0], kPreviewNotComputed);
}

// A range that runs past either end of the supported span is cut to the days inside it. Five days
// from the second-to-last supported day give two entries, and seven days that end on the second
// supported day give only the first two supported days.
TEST(TimelineTest, RangeStopsAtTheLastDate) {
    auto settings = MakeDefaultSettings(kVersion104);
    const auto timeline = ComputeTimeline(*settings, kVersion104, EncodeDate(2099, 12, 30), 5);
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_EQ(timeline[1].Date, EncodeDate(2099, 12, 31));
    // Days before the range are left out, not the ones after them.
    const auto start = ComputeTimeline(*settings, kVersion104, EncodeDate(1999, 12, 27), 7);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].Date, EncodeDate(2000, 1, 1));
    EXPECT_EQ(start[1].Date, EncodeDate(2000, 1, 2));
}

// Each interval holds inclusive minute indices, hour times 60 plus minute, from 0 to 1439. Only
// kPreviewClosed minutes form runs; open and not-computed minutes both end one.
TEST(TimelineTest, ClosedIntervals) {
    using Intervals = std::vector<std::pair<int, int>>;
    auto runs = [](const TDayArray& day) {
        Intervals result;
        for (const TMinuteInterval& i : ClosedIntervals(day)) result.push_back({i.First, i.Last});
        return result;
    };
    EXPECT_EQ(runs(Filled(kPreviewClosed)), (Intervals{{0, 1439}}));
    EXPECT_EQ(runs(Filled(kPreviewOpen)), Intervals{});
    EXPECT_EQ(runs(Filled(kPreviewNotComputed)), Intervals{});

    TDayArray lastMinute = Filled(kPreviewOpen);
    lastMinute[23][59] = kPreviewClosed;
    EXPECT_EQ(runs(lastMinute), (Intervals{{1439, 1439}}));

    TDayArray mixed = Filled(kPreviewOpen);
    mixed[0][0] = kPreviewClosed;
    mixed[7][59] = kPreviewClosed;  // across the hour
    mixed[8][0] = kPreviewClosed;
    mixed[8][1] = kPreviewNotComputed;  // breaks a run
    mixed[8][2] = kPreviewClosed;
    // Hour 7 minute 59 is 7*60+59 = 479 and joins 480 across the hour. Minute 481 is not computed,
    // so 482 stands alone.
    EXPECT_EQ(runs(mixed), (Intervals{{0, 0}, {479, 480}, {482, 482}}));
}

}  // namespace
}  // namespace velor
