// Yearly closed hours: the timeline's days summed, and how they are written.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

#include "app/ConfigDocument.h"
#include "app/YearlyHours.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// Counts the minutes of one relay's day that are marked kPreviewClosed; the outer loop walks the
// hours, the inner one the minutes of each hour, and each comparison adds 1 or 0.
int ClosedMinutes(const TDayArray& minutes) {
    int closed = 0;
    for (const auto& hour : minutes)
        for (const uint8_t minute : hour) closed += minute == kPreviewClosed;
    return closed;
}

// A sun relay closed at night, another by day with corrections: every minute of
// every day of the timeline, summer time changes included, counts once.
TEST(YearlyHours, SunRelayIsTheSumOfTheTimelineDays) {
    auto settings = MakeDefaultSettings(kLastVersion);
    // Relays 1 and 2 follow the sun and relay 3 is inactive, so relay 3 must sum to zero below.
    settings->Mode = {rmSun, rmSun, rmInactive};
    settings->SunRiseSet[0] = {0, 0, 0};
    settings->SunRiseSet[1] = {1, 17, -23};
    settings->Locale.Coordinates = {{50, 4}, {19, 56}};
    // 2024 is a leap year, so its timeline has 366 days and 2026's has 365; both sums must still
    // match day for day.
    for (const int year : {2024, 2026}) {
        const TYearlyHours hours = ComputeYearlyHours(*settings, kLastVersion, year);
        const TDateTime first = EncodeDate(year, 1, 1);
        // The span from 1 January to the next 1 January, as a whole number, is the day count
        // passed to ComputeTimeline, so the timeline covers exactly the year that
        // ComputeYearlyHours is asked for.
        const auto days =
            ComputeTimeline(*settings, kLastVersion, first, int(EncodeDate(year + 1, 1, 1) - first));
        for (int r = 0; r < 2; ++r) {
            std::array<int, kMonthCount> months{};
            int total = 0;
            for (const TTimelineDay& day : days) {
                // DecodeDate counts months from 1, hence the minus one; each day's closed minutes
                // go to its own month and to the year total, and these are the reference the
                // computed result must equal.
                months[DecodeDate(day.Date).Month - 1] += ClosedMinutes(day.Minutes[r]);
                total += ClosedMinutes(day.Minutes[r]);
            }
            // Sun relays must be reported as predictable, or their figures would not be written at
            // all.
            EXPECT_EQ(hours.Relays[r].Forecast, TRelayForecast::Predictable);
            EXPECT_EQ(hours.Relays[r].MonthMinutes, months) << year << " relay " << r + 1;
            EXPECT_EQ(hours.Relays[r].YearMinutes, total) << year << " relay " << r + 1;
        }
        // Night and day share the year but for the corrections' minutes.
        EXPECT_GT(hours.Relays[0].YearMinutes, 0);
        EXPECT_GT(hours.Relays[1].YearMinutes, 0);
        EXPECT_EQ(hours.Relays[2].YearMinutes, 0);
    }
}

// Hours are minutes over 60 to two decimals: 1 minute is 0.0167 and prints 0.02, 59 is 0.9833 and
// prints 0.98, and 527040, the minutes of a 366-day year, prints 8784.00.
TEST(YearlyHours, HoursText) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{0, "0.00"},  {1, "0.02"},  {3, "0.05"},         {30, "0.50"}, {59, "0.98"},
                 {60, "1.00"}, {61, "1.02"}, {527040, "8784.00"}, {90, "1.50"}};
    for (const auto& c : cases) EXPECT_EQ(HoursText(c.minutes), c.text) << c.minutes;
}

// kWh = hours x W / 1000 with two decimals, rounded half up, and no overflow at a
// whole leap year at the largest load.
TEST(YearlyHours, KwhText) {
    // Worked cases: 90 minutes at 60 W is 1.5 h × 60 W = 90 Wh, so 0.09; 3 minutes at 100 W is 5
    // Wh, 0.005, rounded up to 0.01; 9 minutes at 100 W is 15 Wh, so 0.02; 32850 minutes at 58 W
    // is 31755 Wh, so 31.76. The product 527040 × 1000000 exceeds a 32-bit int, so that case
    // checks that the arithmetic is wide enough.
    const struct {
        int minutes, watts;
        const char* text;
    } cases[] = {{60, 1000, "1.00"},
                 {60, 0, "0.00"},
                 {90, 60, "0.09"},
                 {1, 1, "0.00"},
                 {3, 100, "0.01"},
                 {9, 100, "0.02"},
                 {547 * 60 + 30, 58, "31.76"},
                 {527040, 1000000, "8784000.00"},
                 {45, 2000, "1.50"},
                 {0, 500, "0.00"}};
    for (const auto& c : cases) EXPECT_EQ(KwhText(c.minutes, c.watts), c.text) << c.minutes << " " << c.watts;
}

// Only plain decimal digits from 0 to 1000000 are accepted: a sign, a space, a fraction, an
// exponent, a unit or an empty text is refused, and so is a value too long for an int, such as
// 99999999999.
TEST(YearlyHours, ParseWatts) {
    const struct {
        const char* text;
        std::optional<int> watts;
    } cases[] = {{"0", 0},
                 {"58", 58},
                 {"1000000", 1000000},
                 {"1000001", std::nullopt},
                 {"", std::nullopt},
                 {"-5", std::nullopt},
                 {"+5", std::nullopt},
                 {"12.5", std::nullopt},
                 {"1e3", std::nullopt},
                 {"60W", std::nullopt},
                 {" 60", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseWatts(c.text), c.watts) << c.text;
}

// The page sums the year it has drawn: the same numbers as computing the year anew.
TEST(YearlyHours, SumOfAYearsDaysEqualsTheComputedYear) {
    auto settings = MakeDefaultSettings(kLastVersion);
    // One relay of each kind: sun, tariff and random, so the forecast flags are compared as well
    // as the minutes.
    settings->Mode = {rmSun, rmTariff, rmRandom};
    for (const int year : {2024, 2025}) {
        const TDateTime first = EncodeDate(year, 1, 1);
        const auto days =
            ComputeTimeline(*settings, kLastVersion, first, int(EncodeDate(year + 1, 1, 1) - first));
        // SumYearlyHours works from days that were already computed, as the page does; it must
        // give the same year and relay figures that ComputeYearlyHours gets on its own.
        const TYearlyHours summed = SumYearlyHours(days, settings->Mode);
        const TYearlyHours computed = ComputeYearlyHours(*settings, kLastVersion, year);
        EXPECT_EQ(summed.Year, year);
        for (int r = 0; r < kRelayCount; ++r) {
            EXPECT_EQ(summed.Relays[r].Forecast, computed.Relays[r].Forecast) << r;
            EXPECT_EQ(summed.Relays[r].MonthMinutes, computed.Relays[r].MonthMinutes) << r;
            EXPECT_EQ(summed.Relays[r].YearMinutes, computed.Relays[r].YearMinutes) << r;
        }
        // The tariff relay closes for some minutes, so the equality is not met merely by two zero
        // years.
        EXPECT_GT(summed.Relays[1].YearMinutes, 0);
    }
}

// Shared by the output tests: one predictable relay with known figures, one random relay and one
// inactive relay, all computed for 2026.
class YearlyHoursOutput : public ::testing::Test {
protected:
    // Relay 1 daily 08:00-09:29, relay 2 random, relay 3 inactive; 2026.
    void SetUp() override {
        settings = MakeDefaultSettings(kLastVersion);
        settings->Mode = {rmDaily, rmRandom, rmInactive};
        // Every minute of relay 1 is cleared first, so only the marked span closes.
        for (auto& month : settings->Relays[0])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
        // 08:00 to 09:29 is 90 minutes; minute / 60 and minute % 60 pick the hour and the minute,
        // so 569 is [9][29]. At 1.5 h a day this gives 46.50 for January's 31 days, 42.00 for
        // February's 28 and 547.50 for 2026's 365 days.
        for (int minute = 8 * 60; minute < 9 * 60 + 30; ++minute)
            settings->Relays[0][0][0][minute / 60][minute % 60] = 1;
        // Only the first day of the first month is marked; the monthly figures expected below show
        // that DeriveSchedules carries it to each day of the year, and it has to run before
        // ComputeYearlyHours.
        DeriveSchedules(*settings);
        hours = ComputeYearlyHours(*settings, kLastVersion, 2026);
    }
    std::unique_ptr<TSettings> settings;
    TYearlyHours hours;
};

// Only a predictable relay gets months and year-hours; the random relay and the inactive one are
// both written with just their number and predictable false.
TEST_F(YearlyHoursOutput, Json) {
    std::ostringstream out;
    WriteHoursJson(out, hours);
    EXPECT_EQ(
        out.str(),
        "{\"year\":2026,\"relays\":[{\"relay\":1,\"predictable\":true,\"months\":[46.50,42.00,46.50,45.00,"
        "46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50],\"year-hours\":547.50},"
        "{\"relay\":2,\"predictable\":false},{\"relay\":3,\"predictable\":false}]}");
}

// Months are headed 1 to 12, then year; a relay without a forecast leaves all 13 number fields
// empty, so every row keeps the same number of columns.
TEST_F(YearlyHoursOutput, Csv) {
    std::ostringstream out;
    WriteHoursCsv(out, hours);
    EXPECT_EQ(out.str(),
              "relay,predictable,1,2,3,4,5,6,7,8,9,10,11,12,year\n"
              "1,true,46.50,42.00,46.50,45.00,46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50,547.50\n"
              "2,false,,,,,,,,,,,,,\n"
              "3,false,,,,,,,,,,,,,\n");
}

TEST_F(YearlyHoursOutput, Text) {
    // The text output uses the language that is loaded, so it is set before writing; the figures
    // are right-aligned in nine-character columns.
    LoadLanguage(kEnglish);
    std::ostringstream out;
    WriteHoursText(out, hours);
    EXPECT_EQ(
        out.str(),
        "Closed hours in 2026\n"
        "                    Jan      Feb      Mar      Apr      May      Jun      Jul      Aug      Sep"
        "      Oct      Nov      Dec     Year\n"
        "Relay 1           46.50    42.00    46.50    45.00    46.50    45.00    46.50    46.50    45.00"
        "    46.50    45.00    46.50   547.50\n"
        "Relay 2       Random - close times cannot be predicted\n"
        "Relay 3       Disabled\n");
    // In Polish only the title line is checked.
    LoadLanguage(kPolish);
    std::ostringstream polish;
    WriteHoursText(polish, hours);
    EXPECT_EQ(polish.str().substr(0, polish.str().find('\n')), "Godziny zwarcia w roku 2026");
}

// Loads given: relay 1 at 60 W gets its kWh, relay 2 cannot be predicted, relay 3 has none.
TEST_F(YearlyHoursOutput, WithWatts) {
    // Loads are given for all three relays, including 0 W for relay 3: each watt value is written
    // even where no kWh can follow. 46.50 h × 60 W is 2.79 kWh, February's 42.00 h gives 2.52 and
    // the year's 547.50 h gives 32.85.
    hours.Watts = TRelayWatts{60, 100, 0};
    std::ostringstream json, csv, text;
    WriteHoursJson(json, hours);
    EXPECT_EQ(
        json.str(),
        "{\"year\":2026,\"relays\":[{\"relay\":1,\"predictable\":true,\"months\":[46.50,42.00,46.50,45.00,"
        "46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50],\"year-hours\":547.50,\"watts\":60,"
        "\"kwh\":{\"months\":[2.79,2.52,2.79,2.70,2.79,2.70,2.79,2.79,2.70,2.79,2.70,2.79],\"year\":32.85}},"
        "{\"relay\":2,\"predictable\":false,\"watts\":100},{\"relay\":3,\"predictable\":false,\"watts\":0}]"
        "}");
    // The CSV gains a watts column and thirteen kWh columns, which stay empty for the relays
    // without a forecast.
    WriteHoursCsv(csv, hours);
    EXPECT_EQ(csv.str(),
              "relay,predictable,1,2,3,4,5,6,7,8,9,10,11,12,year,watts,kwh-1,kwh-2,kwh-3,kwh-4,kwh-5,kwh-6,"
              "kwh-7,kwh-8,kwh-9,kwh-10,kwh-11,kwh-12,kwh-year\n"
              "1,true,46.50,42.00,46.50,45.00,46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50,547.50,60,"
              "2.79,2.52,2.79,2.70,2.79,2.70,2.79,2.79,2.70,2.79,2.70,2.79,32.85\n"
              "2,false,,,,,,,,,,,,,,100,,,,,,,,,,,,,\n"
              "3,false,,,,,,,,,,,,,,0,,,,,,,,,,,,,\n");
    // A kWh line under Relay 1 names its load; the other relays get no such line.
    LoadLanguage(kEnglish);
    WriteHoursText(text, hours);
    EXPECT_EQ(
        text.str(),
        "Closed hours in 2026\n"
        "                    Jan      Feb      Mar      Apr      May      Jun      Jul      Aug      Sep"
        "      Oct      Nov      Dec     Year\n"
        "Relay 1           46.50    42.00    46.50    45.00    46.50    45.00    46.50    46.50    45.00"
        "    46.50    45.00    46.50   547.50\n"
        "kWh (60 W)         2.79     2.52     2.79     2.70     2.79     2.70     2.79     2.79     2.70"
        "     2.79     2.70     2.79    32.85\n"
        "Relay 2       Random - close times cannot be predicted\n"
        "Relay 3       Disabled\n");
    LoadLanguage(kPolish);
}

}  // namespace
}  // namespace velor
