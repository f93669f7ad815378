// Yearly closed hours: the timeline's days summed, and how they are written.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/ConfigDocument.h"
#include "app/YearlyHours.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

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
    settings->Mode = {rmSun, rmSun, rmInactive};
    settings->SunRiseSet[0] = {0, 0, 0};
    settings->SunRiseSet[1] = {1, 17, -23};
    settings->Locale.Coordinates = {{50, 4}, {19, 56}};
    for (const int year : {2024, 2026}) {
        const TYearlyHours hours = ComputeYearlyHours(*settings, kLastVersion, year);
        const TDateTime first = EncodeDate(year, 1, 1);
        const auto days =
            ComputeTimeline(*settings, kLastVersion, first, int(EncodeDate(year + 1, 1, 1) - first));
        for (int r = 0; r < 2; ++r) {
            std::array<int, kMonthCount> months{};
            int total = 0;
            for (const TTimelineDay& day : days) {
                months[DecodeDate(day.Date).Month - 1] += ClosedMinutes(day.Minutes[r]);
                total += ClosedMinutes(day.Minutes[r]);
            }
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

TEST(YearlyHours, HoursText) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{0, "0.00"},  {1, "0.02"},  {3, "0.05"},         {30, "0.50"}, {59, "0.98"},
                 {60, "1.00"}, {61, "1.02"}, {527040, "8784.00"}, {90, "1.50"}};
    for (const auto& c : cases) EXPECT_EQ(HoursText(c.minutes), c.text) << c.minutes;
}

class YearlyHoursOutput : public ::testing::Test {
protected:
    // Relay 1 daily 08:00-09:29, relay 2 random, relay 3 inactive; 2026.
    void SetUp() override {
        settings = MakeDefaultSettings(kLastVersion);
        settings->Mode = {rmDaily, rmRandom, rmInactive};
        for (auto& month : settings->Relays[0])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
        for (int minute = 8 * 60; minute < 9 * 60 + 30; ++minute)
            settings->Relays[0][0][0][minute / 60][minute % 60] = 1;
        DeriveSchedules(*settings);
        hours = ComputeYearlyHours(*settings, kLastVersion, 2026);
    }
    std::unique_ptr<TSettings> settings;
    TYearlyHours hours;
};

TEST_F(YearlyHoursOutput, Json) {
    std::ostringstream out;
    WriteHoursJson(out, hours);
    EXPECT_EQ(
        out.str(),
        "{\"year\":2026,\"relays\":[{\"relay\":1,\"predictable\":true,\"months\":[46.50,42.00,46.50,45.00,"
        "46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50],\"year-hours\":547.50},"
        "{\"relay\":2,\"predictable\":false},{\"relay\":3,\"predictable\":false}]}");
}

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
    LoadLanguage(kPolish);
    std::ostringstream polish;
    WriteHoursText(polish, hours);
    EXPECT_EQ(polish.str().substr(0, polish.str().find('\n')), "Godziny zwarcia w roku 2026");
}

}  // namespace
}  // namespace velor
