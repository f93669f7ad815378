/*
 * Checks that ComputeTimeline turns settings into per-day, per-relay closed periods for a start
 * date and day count. WriteTimeline then renders those days as text, CSV or JSON, with a
 * TTimelineSource supplying the file name, firmware version, relay modes and holidays. Day names
 * and labels in the text form come from the language last passed to LoadLanguage, so each test
 * that checks text loads one first. Relays whose close times cannot be predicted appear only in
 * the text and JSON forms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/TimelineReport.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// Shown in JSON as firmware "01.04". Version 100 gives "01.00".
constexpr int kVersion = 104;

// One week of expected output: seven days from first, written as CSV and as JSON.
struct Week {
    const char* name;
    TDateTime first;
    const char* csv;
    const char* json;
};

// The default configuration: all three relays by tariff, zone A (07-12), B (19-21
// from April to September, 16-20 otherwise) and C (the rest); Saturdays, Sundays and
// holidays all C. 25 and 26 December are holidays.
const Week kWeeks[] = {
    {"July", EncodeDate(2019, 7, 15),
     R"(date,relay,start,end
2019-07-15,1,07:00,12:59
2019-07-15,2,19:00,21:59
2019-07-15,3,00:00,06:59
2019-07-15,3,13:00,18:59
2019-07-15,3,22:00,23:59
2019-07-16,1,07:00,12:59
2019-07-16,2,19:00,21:59
2019-07-16,3,00:00,06:59
2019-07-16,3,13:00,18:59
2019-07-16,3,22:00,23:59
2019-07-17,1,07:00,12:59
2019-07-17,2,19:00,21:59
2019-07-17,3,00:00,06:59
2019-07-17,3,13:00,18:59
2019-07-17,3,22:00,23:59
2019-07-18,1,07:00,12:59
2019-07-18,2,19:00,21:59
2019-07-18,3,00:00,06:59
2019-07-18,3,13:00,18:59
2019-07-18,3,22:00,23:59
2019-07-19,1,07:00,12:59
2019-07-19,2,19:00,21:59
2019-07-19,3,00:00,06:59
2019-07-19,3,13:00,18:59
2019-07-19,3,22:00,23:59
2019-07-20,3,00:00,23:59
2019-07-21,3,00:00,23:59
)",
     R"({"file":"default.ksc","firmware":"01.04","days":[
{"date":"2019-07-15","day-kind":0,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["19:00","21:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","18:59"],["22:00","23:59"]]}]},
{"date":"2019-07-16","day-kind":1,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["19:00","21:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","18:59"],["22:00","23:59"]]}]},
{"date":"2019-07-17","day-kind":2,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["19:00","21:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","18:59"],["22:00","23:59"]]}]},
{"date":"2019-07-18","day-kind":3,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["19:00","21:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","18:59"],["22:00","23:59"]]}]},
{"date":"2019-07-19","day-kind":4,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["19:00","21:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","18:59"],["22:00","23:59"]]}]},
{"date":"2019-07-20","day-kind":5,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]},
{"date":"2019-07-21","day-kind":6,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]}
]}
)"},
    {"December", EncodeDate(2019, 12, 21),
     R"(date,relay,start,end
2019-12-21,3,00:00,23:59
2019-12-22,3,00:00,23:59
2019-12-23,1,07:00,12:59
2019-12-23,2,16:00,20:59
2019-12-23,3,00:00,06:59
2019-12-23,3,13:00,15:59
2019-12-23,3,21:00,23:59
2019-12-24,1,07:00,12:59
2019-12-24,2,16:00,20:59
2019-12-24,3,00:00,06:59
2019-12-24,3,13:00,15:59
2019-12-24,3,21:00,23:59
2019-12-25,3,00:00,23:59
2019-12-26,3,00:00,23:59
2019-12-27,1,07:00,12:59
2019-12-27,2,16:00,20:59
2019-12-27,3,00:00,06:59
2019-12-27,3,13:00,15:59
2019-12-27,3,21:00,23:59
)",
     R"({"file":"default.ksc","firmware":"01.04","days":[
{"date":"2019-12-21","day-kind":5,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]},
{"date":"2019-12-22","day-kind":6,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]},
{"date":"2019-12-23","day-kind":0,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["16:00","20:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","15:59"],["21:00","23:59"]]}]},
{"date":"2019-12-24","day-kind":1,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["16:00","20:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","15:59"],["21:00","23:59"]]}]},
{"date":"2019-12-25","day-kind":7,"holiday":true,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]},
{"date":"2019-12-26","day-kind":7,"holiday":true,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[]},{"relay":2,"mode":5,"predictable":true,"closed":[]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","23:59"]]}]},
{"date":"2019-12-27","day-kind":4,"holiday":false,"relays":[{"relay":1,"mode":5,"predictable":true,"closed":[["07:00","12:59"]]},{"relay":2,"mode":5,"predictable":true,"closed":[["16:00","20:59"]]},{"relay":3,"mode":5,"predictable":true,"closed":[["00:00","06:59"],["13:00","15:59"],["21:00","23:59"]]}]}
]}
)"},
};

// Renders days into a string so whole outputs can be compared.
std::string Written(TTimelineFormat format, const TTimelineSource& source,
                    std::span<const TTimelineDay> days) {
    std::ostringstream out;
    WriteTimeline(out, format, source, days);
    return out.str();
}

// Takes the modes and holidays from the settings, so a test changing Mode sees that change in the
// output.
TTimelineSource SourceOf(const TSettings& settings, int version, std::string file = "default.ksc") {
    return {std::move(file), version, settings.Mode, settings.Holidays};
}

TEST(TimelineReport, DefaultConfigurationWeeks) {
    const auto settings = MakeDefaultSettings(kVersion);
    for (const Week& week : kWeeks) {
        // Seven days from each Week's first date. The JSON day-kind counts Monday as 0, Sunday as
        // 6 and a holiday as 7.
        const auto days = ComputeTimeline(*settings, kVersion, week.first, 7);
        EXPECT_EQ(Written(TTimelineFormat::Csv, SourceOf(*settings, kVersion), days), week.csv) << week.name;
        EXPECT_EQ(Written(TTimelineFormat::Json, SourceOf(*settings, kVersion), days), week.json)
            << week.name;
    }
}

// Relay 1 random, relay 2 inactive, relay 3 by the sun at night (firmware 01.00's
// place): on 21 December 2019 closed until 07:48 and from 15:31.
std::unique_ptr<TSettings> MixedSettings(int version) {
    auto settings = MakeDefaultSettings(version);
    settings->Mode = {rmRandom, rmInactive, rmSun};
    settings->SunRiseSet[2] = {0, 0, 0};
    return settings;
}

TEST(TimelineReport, RelaysWithoutForecastAndPartlyClosedQuarters) {
    LoadLanguage(kEnglish);
    const auto settings = MixedSettings(100);
    const auto days = ComputeTimeline(*settings, 100, EncodeDate(2019, 12, 21), 1);
    // The row has 96 quarter-hour cells, where # is closed, . is open and : is a partly closed
    // quarter. 07:48 falls in cell 31 (07:45–07:59) and 15:31 in cell 62 (15:30–15:44). That gives
    // 31 #, a :, 30 ., a :, then 33 #, which is 96 cells.
    const std::string cells = std::string(31, '#') + ":" + std::string(30, '.') + ":" + std::string(33, '#');
    EXPECT_EQ(Written(TTimelineFormat::Text, SourceOf(*settings, 100), days),
              "2019-12-21 Saturday\n"
              "              0           3           6           9           12          15          18      "
              "    21\n"
              "Relay 1       Random - close times cannot be predicted\n"
              "Relay 2       Disabled\n"
              "Relay 3       " +
                  cells +
                  "\n"
                  "Relay 3 close: 00:00-07:48, 15:31-23:59\n");
    // CSV lists only the relay with a forecast. The random and disabled relays add no rows.
    EXPECT_EQ(Written(TTimelineFormat::Csv, SourceOf(*settings, 100), days),
              "date,relay,start,end\n2019-12-21,3,00:00,07:48\n2019-12-21,3,15:31,23:59\n");
    // Inactive is the last mode position: 7 without the control pulse, 8 with it.
    EXPECT_EQ(Written(TTimelineFormat::Json, SourceOf(*settings, 100, "a \"b\"\\c\n.ksc"), days),
              "{\"file\":\"a \\\"b\\\"\\\\c\\u000a.ksc\",\"firmware\":\"01.00\",\"days\":[\n"
              "{\"date\":\"2019-12-21\",\"day-kind\":5,\"holiday\":false,\"relays\":["
              "{\"relay\":1,\"mode\":1,\"predictable\":false,\"closed\":[]},"
              "{\"relay\":2,\"mode\":7,\"predictable\":false,\"closed\":[]},"
              "{\"relay\":3,\"mode\":6,\"predictable\":true,\"closed\":[[\"00:00\",\"07:48\"],[\"15:31\","
              "\"23:59\"]]}]}\n"
              "]}\n");
    // With version 104 the same inactive relay reports mode 8 instead of 7.
    const auto with104 = MixedSettings(kVersion);
    const std::string json = Written(TTimelineFormat::Json, SourceOf(*with104, kVersion),
                                     ComputeTimeline(*with104, kVersion, EncodeDate(2019, 12, 21), 1));
    EXPECT_NE(json.find("{\"relay\":2,\"mode\":8,\"predictable\":false,\"closed\":[]}"), std::string::npos)
        << json;
}

TEST(TimelineReport, DayHeadersNameHolidaysInTheLoadedLanguage) {
    const auto settings = MakeDefaultSettings(kVersion);
    const struct {
        int language;
        TDateTime date;
        const char* header;
    } cases[] = {
        {kEnglish, EncodeDate(2019, 6, 20), "2019-06-20 Thursday, Holiday: Corpus Christi\n"},
        {kEnglish, EncodeDate(2019, 12, 25), "2019-12-25 Wednesday, Holiday\n"},
        {kEnglish, EncodeDate(2020, 2, 29), "2020-02-29 Saturday\n"},
        {kPolish, EncodeDate(2019, 4, 22), "2019-04-22 Poniedziałek, Święto: Poniedziałek Wielkanocny\n"},
        {kPolish, EncodeDate(2019, 6, 9), "2019-06-09 Niedziela, Święto: Zielone Świątki\n"},
    };
    for (const auto& c : cases) {
        // Each case loads its language first, and only the first line, the day header, is
        // compared.
        LoadLanguage(c.language);
        const auto days = ComputeTimeline(*settings, kVersion, c.date, 1);
        const std::string text = Written(TTimelineFormat::Text, SourceOf(*settings, kVersion), days);
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.header);
    }
    LoadLanguage(kPolish);
    // Two days from 25 December. In the text form, consecutive days are separated by a blank line.
    const auto days = ComputeTimeline(*settings, kVersion, EncodeDate(2019, 12, 25), 2);
    // Both days are holidays with relay 3 closed all day.
    const auto holiday = [](const std::string& header) {
        // A relay that never closes gets a row of all dots and "-" in its close list.
        return header + "\n" +
               "              0           3           6           9           12          15          18     "
               "     "
               "21\n"
               "Przekaźnik 1  " +
               std::string(96, '.') +
               "\n"
               "Przekaźnik 2  " +
               std::string(96, '.') +
               "\n"
               "Przekaźnik 3  " +
               std::string(96, '#') +
               "\n"
               "Przekaźnik 1 załączony: -\n"
               "Przekaźnik 2 załączony: -\n"
               "Przekaźnik 3 załączony: 00:00-23:59\n";
    };
    EXPECT_EQ(Written(TTimelineFormat::Text, SourceOf(*settings, kVersion), days),
              holiday("2019-12-25 Środa, Święto") + "\n" + holiday("2019-12-26 Czwartek, Święto"));
}

TEST(TimelineReport, FormatNames) {
    EXPECT_EQ(ParseTimelineFormat("text"), TTimelineFormat::Text);
    EXPECT_EQ(ParseTimelineFormat("csv"), TTimelineFormat::Csv);
    EXPECT_EQ(ParseTimelineFormat("json"), TTimelineFormat::Json);
    // Only the exact lowercase names are accepted: any other case, a trailing space or an empty
    // string gives nullopt.
    for (const char* other : {"", "JSON", "xml", "csv "})
        EXPECT_EQ(ParseTimelineFormat(other), std::nullopt) << other;
}

}  // namespace
}  // namespace velor
