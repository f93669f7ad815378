/*
 * Checks the text report built from a settings record, a firmware version and the loaded language.
 * The 01.04 defaults are compared in full, line by line, in English. The other cases change a few
 * fields and search only for the passages those fields affect, so the rest of the report can
 * change without breaking them. Together they show that the version decides which sections appear:
 * 01.01 prints no display section and 01.00 no regional settings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/ConfigReport.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// Loads the language before writing so every label comes out in it. The report is written to a
// string stream so tests can compare or search the whole text.
std::string Report(const TSettings& settings, int version, int language) {
    LoadLanguage(language);
    std::ostringstream out;
    WriteConfigReport(out, settings, version);
    return out.str();
}

TEST(ConfigReport, DefaultConfigurationInEnglish) {
    auto settings = MakeDefaultSettings(104);
    // Pins the order of sections, the two-space indent of details and the holiday numbers
    // right-aligned to four characters. Relay 1 has equal summer and winter weekday hours, so they
    // merge into one Jan-Dec row, while relays 2 and 3 get a separate Apr-Sep row.
    EXPECT_EQ(Report(*settings, 104, kEnglish),
              "Firmware: 01.04\n"
              "  Device name: ZK400\n"
              "  Version: 01.04\n"
              "  Date: 00.00.0000\n"
              "  Size: 53184\n"
              "Holidays:\n"
              "   1. Fixed holiday: 01.01\n"
              "   2. Fixed holiday: 06.01\n"
              "   3. Fixed holiday: 01.05\n"
              "   4. Fixed holiday: 03.05\n"
              "   5. Fixed holiday: 15.08\n"
              "   6. Fixed holiday: 01.11\n"
              "   7. Fixed holiday: 11.11\n"
              "   8. Fixed holiday: 25.12\n"
              "   9. Fixed holiday: 26.12\n"
              "  10. Moving holiday: Easter Sunday\n"
              "  11. Moving holiday: Easter Monday\n"
              "  12. Moving holiday: Corpus Christi\n"
              "  13. Moving holiday: Whit Sunday\n"
              "Synchronization output:\n"
              "  Mode: Once a day\n"
              "  Duration [ms]: 50\n"
              "  Polarization: Negative\n"
              "  Hour: 12\n"
              "[x] Daylight time adjust\n"
              "TOU: B23\n"
              "  Table 1 applies for: Working days\n"
              "  Table 2 applies for: Saturdays, Sundays, Holidays\n"
              "Relay 1: According to TOU\n"
              "  Close in tariff: A\n"
              "  Jan-Dec Mon-Fri: 07:00-12:59\n"
              "  Jan-Dec Sat-Hol: -\n"
              "Relay 2: According to TOU\n"
              "  Close in tariff: B\n"
              "  Jan-Mar, Oct-Dec Mon-Fri: 16:00-20:59\n"
              "  Jan-Dec Sat-Hol: -\n"
              "  Apr-Sep Mon-Fri: 19:00-21:59\n"
              "Relay 3: According to TOU\n"
              "  Close in tariff: C\n"
              "  Jan-Mar, Oct-Dec Mon-Fri: 00:00-06:59, 13:00-15:59, 21:00-23:59\n"
              "  Jan-Dec Sat-Hol: 00:00-23:59\n"
              "  Apr-Sep Mon-Fri: 00:00-06:59, 13:00-18:59, 22:00-23:59\n"
              "Regional settings:\n"
              "  Device language: Polski\n"
              "  Time zone: +1 hours 00 min.\n"
              "  Latitude: 52º03'\n"
              "  Longitude: 19º27'\n"
              "Display:\n"
              "  Mode: Normal brightness\n");
}

TEST(ConfigReport, ModesParametersAndPolishNames) {
    auto settings = MakeDefaultSettings(101);
    // Relays 1 to 3 are put in sun, pulse and random modes so that each mode's own parameter lines
    // are printed.
    settings->Mode = {rmSun, rmPulse, rmRandom};
    settings->SunRiseSet[0] = {1, -10, 5};
    settings->RelaySync[1] = {40, 1, 2, 15, 0};
    settings->Random[2] = {3, 9, 4, 20};
    // With zero degrees the minus sign rides on the minutes, and the report still shows it as
    // -0º30'.
    settings->Locale.Coordinates.Latitude = {0, -30};
    settings->Locale.TimeZone = {-5, 30};
    settings->SyncOut = {100, 1, 2, 15};
    // Index 9 is holiday entry 10, the first moving one; its nonzero day offset is printed after
    // the name as +7.
    settings->Holidays[9].Day = 7;
    const std::string report = Report(*settings, 101, kPolish);
    // Each passage is searched as one substring, so its lines must appear together and in this
    // order, while nothing outside them is pinned.
    for (const char* expected : {
             "  10. Święto ruchome: Niedziela Wielkanocna +7\n",
             "  Tryb pracy: W przedziałach czasu\n  Czas trwania impulsu [ms]: 100\n"
             "  Polaryzacja impulsu: Pozytywny\n  Okres powtarzania [min.]: 15\n",
             "Przekaźnik 1: Wg wschodów i zachodów słońca\n  Włączony: W dzień\n"
             "  Korekta czasu: Wschodu słońca [min.]: -10, Zachodu słońca [min.]: 5\n",
             "Przekaźnik 2: Impuls sterujący\n  Tryb pracy: Co kwadrans\n  Czas trwania impulsu [ms]: 40\n"
             "  Polaryzacja impulsu: Zwarcie\n  Minuta impulsu: 0\n",
             "Przekaźnik 3: Losowy\n  Czas włączenia: Minimalny [min.]: 3, Maksymalny [min.]: 9\n"
             "  Czas wyłączenia: Minimalny [min.]: 4, Maksymalny [min.]: 20\n",
             "  Strefa czasowa: -5 godz. 30 min.\n  Szerokość geograficzna: -0º30'\n",
         }) {
        // On failure the missing passage and the whole report are printed.
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\nin:\n" << report;
    }
    EXPECT_EQ(report.find("Wyświetlacz:"), std::string::npos);  // 01.01 has no display
}

TEST(ConfigReport, InvertedAndUndefinedTariff) {
    auto settings = MakeDefaultSettings(100);
    // Relay 1 gets tariff 0 with its second field set, which prints as Open in tariff: None plus
    // the Inverted box.
    settings->TariffDef.Relays[0] = {0, 1};
    // A '0' written into the first cell of Tables[3] makes the report say the tariff is not
    // defined.
    settings->TariffDef.Tables[3][0][0] = '0';
    const std::string report = Report(*settings, 100, kEnglish);
    EXPECT_NE(report.find("  Tariff not defined!\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Relay 1: According to TOU\n  Open in tariff: None\n  [x] Inverted\n"),
              std::string::npos)
        << report;
    // 01.00 carries no regional settings, so that section must be missing.
    EXPECT_EQ(report.find("Regional settings:"), std::string::npos);
}

}  // namespace
}  // namespace velor
