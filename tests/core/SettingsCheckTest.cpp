/*
 * Tests the settings checks for each firmware version. Each case starts from MakeDefaultSettings,
 * spoils fields through a lambda and runs CheckSettings, both on the settings and on the image
 * PackSettings makes of them. Findings become text through FindingText, in the language
 * LoadLanguage loaded. FitSettingsToPages rewrites out-of-range values to what the pages can show
 * and returns a finding for each value it changed. Rules between two values are reported by
 * CheckSettings and FirstBrokenRule but left alone by fitting, and LoadConfigFile refuses files
 * whose values fail these checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/SettingsCheck.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

using test::TempFolder;
using test::WriteAll;

// The firmware versions, and so the sets of checks, that the default-configuration test runs
// through.
constexpr int kVersions[] = {100, 101, 102, 103, 104};

// Formats each finding after loading the given language, so one set of findings gives the Polish
// or the English lines depending on the argument.
std::vector<std::string> Lines(const std::vector<TSettingsFinding>& findings, int language) {
    LoadLanguage(language);
    std::vector<std::string> lines;
    for (const TSettingsFinding& finding : findings) lines.push_back(FindingText(finding));
    return lines;
}

// The default configuration of each version must pass in every form: as settings, as the packed
// device image, and through fitting, which must report nothing and change no byte.
TEST(SettingsCheck, DefaultConfigurationOfEveryFirmwarePasses) {
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        const auto settings = MakeDefaultSettings(version);
        EXPECT_EQ(CheckSettings(*settings, version), std::vector<TSettingsFinding>{});
        auto image = std::make_unique<TDeviceSettings>();
        PackSettings(*settings, version, *image);
        EXPECT_EQ(CheckSettings(*image, version), std::vector<TSettingsFinding>{});
        // Fitting works on a copy, so the untouched defaults remain to compare with.
        auto fitted = std::make_unique<TSettings>(*settings);
        EXPECT_EQ(FitSettingsToPages(*fitted, version), std::vector<TSettingsFinding>{});
        EXPECT_TRUE(test::SameBytes(*fitted, *settings));
    }
}

// One table case: the firmware version whose defaults are spoiled, the change and the expected
// Polish and English text. The tables of values that pass leave Polish empty and use English only
// as a label for the trace.
struct TBadField {
    int Version;
    // Changes the default settings in place, usually one field.
    std::function<void(TSettings&)> Spoil;
    const char* Polish;
    const char* English;
};

// One value out of range at a time, on the default configuration.
// clang-format off
const TBadField kBadFields[] = {
    {104, [](TSettings& s) { s.Mode[1] = 17; }, "Przekaźnik 2: tryb 17", "Relay 2: mode 17"},
    {100, [](TSettings& s) { s.Mode[0] = rmPulse; }, "Przekaźnik 1: tryb 7", "Relay 1: mode 7"},
    {104, [](TSettings& s) { s.Mode[2] = 8; }, "Przekaźnik 3: tryb 8", "Relay 3: mode 8"},
    {104, [](TSettings& s) { s.Cyclic[0].PeriodOn = 0; },
     "Przekaźnik 1: cykliczny naprzemienny, czas włączenia 0", "Relay 1: periodic, close 0"},
    {104, [](TSettings& s) { s.Cyclic[2].PeriodOff = 1441; },
     "Przekaźnik 3: cykliczny naprzemienny, czas wyłączenia 1441", "Relay 3: periodic, open 1441"},
    {104, [](TSettings& s) { s.Random[1].PeriodOnMin = 0; },
     "Przekaźnik 2: losowy, czas włączenia minimalny 0", "Relay 2: random, close min 0"},
    {104, [](TSettings& s) { s.Random[1].PeriodOnMax = 1; },
     "Przekaźnik 2: losowy, czas włączenia maksymalny 1", "Relay 2: random, close max 1"},
    {104, [](TSettings& s) { s.Random[0].PeriodOffMin = 65535; },
     "Przekaźnik 1: losowy, czas wyłączenia minimalny 65535", "Relay 1: random, open min 65535"},
    {104, [](TSettings& s) { s.Random[0].PeriodOffMax = 5000; },
     "Przekaźnik 1: losowy, czas wyłączenia maksymalny 5000", "Relay 1: random, open max 5000"},
    {104, [](TSettings& s) { s.TariffDef.Relays[1].Zone = 'E'; }, "Przekaźnik 2: strefa E", "Relay 2: tariff E"},
    {104, [](TSettings& s) { s.TariffDef.Relays[0].Zone = 5; }, "Przekaźnik 1: strefa 5", "Relay 1: tariff 5"},
    {104, [](TSettings& s) { s.TariffDef.Relays[2].Inverted = 2; },
     "Przekaźnik 3: odwrotna logika 2", "Relay 3: inverted 2"},
    {104, [](TSettings& s) { s.SunRiseSet[0].Logic = 2; },
     "Przekaźnik 1: wg wschodów i zachodów słońca, włączony 2", "Relay 1: sunrise/sunset, close 2"},
    {104, [](TSettings& s) { s.SunRiseSet[1].SunriseCorrect = -61; },
     "Przekaźnik 2: korekta czasu wschodu słońca -61", "Relay 2: sunrise time correction -61"},
    {104, [](TSettings& s) { s.SunRiseSet[2].SunsetCorrect = 61; },
     "Przekaźnik 3: korekta czasu zachodu słońca 61", "Relay 3: sunset time correction 61"},
    {101, [](TSettings& s) { s.RelaySync[0].Mode = 0; },
     "Przekaźnik 1: impuls sterujący 0", "Relay 1: control pulse 0"},
    {101, [](TSettings& s) { s.RelaySync[1].Width = 39; },
     "Przekaźnik 2: czas trwania impulsu 39", "Relay 2: pulse duration 39"},
    {102, [](TSettings& s) { s.RelaySync[2].Polarity = 2; }, "Przekaźnik 3: impuls 2", "Relay 3: pulse 2"},
    {103, [](TSettings& s) { s.RelaySync[0].Hour = 24; }, "Przekaźnik 1: godzina impulsu 24", "Relay 1: pulse hour 24"},
    {104, [](TSettings& s) { s.RelaySync[0].Minute = 60; },
     "Przekaźnik 1: minuta impulsu 60", "Relay 1: pulse minute 60"},
    {104, [](TSettings& s) { s.SyncOut.Mode = 4; },
     "Synchronizator czasu: tryb pracy 4", "Synchronization output: mode 4"},
    {104, [](TSettings& s) { s.SyncOut.Polarity = 9; },
     "Synchronizator czasu: polaryzacja impulsu 9", "Synchronization output: polarization 9"},
    {100, [](TSettings& s) { s.SyncOut.Width = 0; },
     "Synchronizator czasu: czas trwania impulsu 0", "Synchronization output: duration 0"},
    {104, [](TSettings& s) { s.SyncOut.HourInt = 24; },
     "Synchronizator czasu: godzina impulsu 24", "Synchronization output: hour 24"},
    {104, [](TSettings& s) { s.SyncOut = {50, 0, 2, 7}; },
     "Synchronizator czasu: okres powtarzania 7", "Synchronization output: interval 7"},
    {104, [](TSettings& s) { s.AutoTimeChange = 2; }, "Obsługa czasu letniego 2", "Daylight time adjust 2"},
    {104, [](TSettings& s) { s.Holidays[3].Kind = 3; }, "Święto 4: typ święta 3", "Holiday 4: holiday type 3"},
    {104, [](TSettings& s) { s.Holidays[0].Month = 13; }, "Święto 1: miesiąc 13", "Holiday 1: month 13"},
    {104, [](TSettings& s) { s.Holidays[8].Day = 32; }, "Święto 9: dzień 32", "Holiday 9: day 32"},
    {100, [](TSettings& s) { s.Holidays[8].Day = 0; }, "Święto 9: dzień 0", "Holiday 9: day 0"},
    {104, [](TSettings& s) { s.Holidays[9].Day = 2; }, "Święto 10: święto ruchome 2", "Holiday 10: moving holiday 2"},
    {101, [](TSettings& s) { s.Locale.DeviceLanguage = 2; }, "Język urządzenia 2", "Device language 2"},
    {104, [](TSettings& s) { s.Locale.TimeZone.Hour = 14; }, "Strefa czasowa: godz. 14", "Time zone: hours 14"},
    {104, [](TSettings& s) { s.Locale.TimeZone.Hour = -13; }, "Strefa czasowa: godz. -13", "Time zone: hours -13"},
    {104, [](TSettings& s) { s.Locale.TimeZone.Minute = 20; }, "Strefa czasowa: min. 20", "Time zone: min. 20"},
    {104, [](TSettings& s) { s.Locale.Coordinates.Latitude = {91, 0}; },
     "Szerokość geograficzna: stopnie 91", "Latitude: degrees 91"},
    {104, [](TSettings& s) { s.Locale.Coordinates.Latitude = {52, -3}; },
     "Szerokość geograficzna: minuty -3", "Latitude: minutes -3"},
    {104, [](TSettings& s) { s.Locale.Coordinates.Latitude = {-90, 1}; },
     "Szerokość geograficzna: minuty 1", "Latitude: minutes 1"},
    {104, [](TSettings& s) { s.Locale.Coordinates.Longitude = {-181, 0}; },
     "Długość geograficzna: stopnie -181", "Longitude: degrees -181"},
    {104, [](TSettings& s) { s.Locale.Coordinates.Longitude = {0, 60}; },
     "Długość geograficzna: minuty 60", "Longitude: minutes 60"},
    {102, [](TSettings& s) { s.DisplaySettings.Mode = 3; }, "Wyświetlacz: tryb pracy 3", "Display: mode 3"},
    {104, [](TSettings& s) { s.DisplaySettings.DimmingTime = 4; },
     "Wyświetlacz: obniż jasność po 4", "Display: dim after 4"},
    {104, [](TSettings& s) { s.TariffDef.Tables[2][11][23] = 'a'; },
     "Taryfa, tabela 3: strefa a", "TOU, table 3: tariff a"},
    {100, [](TSettings& s) { s.TariffDef.Tables[0][0][0] = 0; },
     "Taryfa, tabela 1: strefa 0", "TOU, table 1: tariff 0"},
};
// clang-format on

TEST(SettingsCheck, EachBadFieldIsNamedWithItsValue) {
    // Each bad field gives exactly one finding, naming the field with a 1-based relay or holiday
    // number and its value as stored; for example, Mode[1] = 17 gives "Relay 2: mode 17". A change
    // can depend on the version: rmPulse on relay 1 is refused under 100 but passes under 101.
    for (const TBadField& c : kBadFields) {
        SCOPED_TRACE(c.English);
        auto settings = MakeDefaultSettings(c.Version);
        c.Spoil(*settings);
        const auto findings = CheckSettings(*settings, c.Version);
        // The same findings are formatted in both languages, so the words come from the language
        // loaded, not from the case.
        EXPECT_EQ(Lines(findings, kPolish), std::vector<std::string>{c.Polish});
        EXPECT_EQ(Lines(findings, kEnglish), std::vector<std::string>{c.English});
        // The image a file holds gives the same finding.
        auto image = std::make_unique<TDeviceSettings>();
        // Packs the spoiled settings into the image a file holds; checking that image must give
        // equal findings, so both overloads of CheckSettings agree.
        PackSettings(*settings, c.Version, *image);
        EXPECT_EQ(CheckSettings(*image, c.Version), findings);
    }
}

// Values the pages show as they are, and bytes they never show.
TEST(SettingsCheck, ShownAndUnshownValuesPass) {
    // Values that must pass: bytes the pages never show for the chosen mode or kind, values at the
    // edge of a range, and fields a version does not check. Only the English label is filled in.
    const TBadField kFine[] = {
        {101, [](TSettings& s) { s.Mode[0] = rmPulse; }, "", "pulse mode from 01.01"},
        {104,
         [](TSettings& s) {
             s.Mode = {rmInactive, rmSun, rmAlternating};
         },
         "", "inactive"},
        {104, [](TSettings& s) { s.TariffDef.Relays[0].Zone = 0; }, "", "zone none"},
        {104,
         [](TSettings& s) {
             // With relay 2 in daily mode, its zone 'x' and inverted 7 go unchecked, while under
             // the default modes zone 'E' on relay 2 and inverted 2 on relay 3 are refused.
             s.Mode[1] = rmDaily, s.TariffDef.Relays[1] = {'x', 7};
         },
         "", "zone unshown"},
        {104,
         [](TSettings& s) {
             // Kind 0xFF, no holiday type chosen, leaves month 200 and day -5 unchecked; the
             // fitting test turns kind 4 into this value.
             s.Holidays[13] = {0xFF, 200, -5};
         },
         "", "no holiday type chosen"},
        {104,
         [](TSettings& s) {
             // A row of kind hkNone is skipped in the same way.
             s.Holidays[14] = {hkNone, 200, -5};
         },
         "", "no holiday"},
        {104, [](TSettings& s) { s.Holidays[12].Month = 9; }, "", "moving holiday's month"},
        {104,
         [](TSettings& s) {
             // 29 February passes as a fixed date, while 30 February and 31 April are refused in
             // the rule cases.
             s.Holidays[0] = {hkFixed, 2, 29};
         },
         "", "29 February"},
        {104,
         [](TSettings& s) {
             // Random periods with the close minimum above the maximum pass while the relay runs
             // in daily mode; under rmRandom such values are refused in the rule cases.
             s.Mode[0] = rmDaily, s.Random[0] = {50, 10, 9, 9};
         },
         "", "random values unused"},
        {104,
         [](TSettings& s) {
             // The fields are, in order, width, polarity, mode and hour: with mode 0 the hour 200
             // is not checked.
             s.SyncOut = {50, 1, 0, 200};
         },
         "", "sync hour when inactive"},
        {104,
         [](TSettings& s) {
             // In mode 2 the last field is the repeat interval: 60 passes, whereas 7 is refused
             // and is fitted down to 6.
             s.SyncOut = {1000, 1, 2, 60};
         },
         "", "interval 60"},
        {104,
         [](TSettings& s) {
             // The fields are, in order, width, polarity, mode, hour and minute: width 60000
             // passes, and with mode 2 neither hour 15 nor minute 77 is refused, though minute 60
             // is refused under the default mode.
             s.RelaySync[1] = {60000, 1, 2, 15, 77};
         },
         "", "every quarter"},
        {104,
         [](TSettings& s) {
             // Negative minutes pass at 0 degrees, whereas {52, -3} is refused, and at -90 degrees
             // even minute 1 is refused.
             s.Locale.Coordinates.Latitude = {0, -59};
         },
         "", "negative minutes at 0"},
        {104,
         [](TSettings& s) {
             // 180 degrees is the edge of the longitude range and passes, while -181 is refused.
             s.Locale.Coordinates.Longitude = {180, 0};
         },
         "", "180"},
        {104, [](TSettings& s) { s.DisplaySettings.NormalBrightness = 3; }, "", "brightness bytes"},
        {104,
         [](TSettings& s) {
             // The tariff's When and Id bytes are not checked.
             s.TariffDef.When = 0xFF, s.TariffDef.Id = {'\x01', 0, 0, 0, 0};
         },
         "", "When, Id"},
        {100, [](TSettings& s) { s.Locale.TimeZone.Hour = 99, s.RelaySync[0].Mode = 9; }, "",
         "locale of 01.00"},
        {101, [](TSettings& s) { s.DisplaySettings.Mode = 9; }, "", "display of 01.01"},
    };
    // Each case must give no finding at all.
    for (const TBadField& c : kFine) {
        SCOPED_TRACE(c.English);
        auto settings = MakeDefaultSettings(c.Version);
        c.Spoil(*settings);
        EXPECT_EQ(CheckSettings(*settings, c.Version), std::vector<TSettingsFinding>{});
    }
}

// Fitting sets what the pages show: spin limits, the last radio entry, inactive for
// an unknown mode, no zone for a letter the list lacks, checked for any flag.
TEST(SettingsCheck, FittingChangesValuesToWhatThePagesShow) {
    // Spoils many fields at once on firmware 104, then checks both what fitting reports and what
    // it writes.
    auto settings = MakeDefaultSettings(104);
    TSettings& s = *settings;
    s.Mode[1] = 17;
    s.Cyclic[0] = {0, 2000};
    s.TariffDef.Relays[2] = {'E', 5};
    // Logic 7 and corrections of -100 and 100: fitting sets Logic to 1 and clamps the corrections
    // to -60 and 60, the limits kBadFields marks by refusing -61 and 61.
    s.SunRiseSet[0] = {7, -100, 100};
    // Width 10, polarity 3, mode 0, hour 30 and minute 70 become 40, 1, 1, 23 and 59.
    s.RelaySync[0] = {10, 3, 0, 30, 70};
    // Width 0, polarity 2 and interval 7 are reported and become 1, 1 and 6, while mode 2, not
    // reported, stays.
    s.SyncOut = {0, 2, 2, 7};
    s.AutoTimeChange = 9;
    // Month 200 and day 40: the month byte is read signed as -56 and raised to 1, and the day is
    // lowered to 31.
    s.Holidays[0] = {hkFixed, 200, 40};
    s.Holidays[9].Day = 50;
    s.Holidays[10].Kind = 4;
    // Language 3, time zone -20:50 and coordinate minutes -10 and 5: the hour becomes -12, the
    // zone minute 45, both coordinate minutes 0 and the language 0.
    s.Locale = {3, {-20, 50}, {{45, -10}, {180, 5}}};
    // Mode 5 becomes 2 and dimming time 61 becomes 60; the brightness bytes 255 and 0 are not
    // reported.
    s.DisplaySettings = {5, 255, 0, 61};
    // A table byte outside the zone list, which fitting keeps.
    s.TariffDef.Tables[0][0][0] = 'Z';

    // The findings hold the values from before fitting and come in a fixed order: relay 1's
    // fields, then relays 2 and 3, synchronization output, daylight time, holidays, locale and
    // display.
    const auto changed = FitSettingsToPages(s, 104);
    // Packed fields are compared as copies (int(...)): many lie unaligned.
    EXPECT_EQ(Lines(changed, kEnglish), (std::vector<std::string>{"Relay 1: periodic, close 0",
                                                                  "Relay 1: periodic, open 2000",
                                                                  "Relay 1: sunrise/sunset, close 7",
                                                                  "Relay 1: sunrise time correction -100",
                                                                  "Relay 1: sunset time correction 100",
                                                                  "Relay 1: control pulse 0",
                                                                  "Relay 1: pulse duration 10",
                                                                  "Relay 1: pulse 3",
                                                                  "Relay 1: pulse hour 30",
                                                                  "Relay 1: pulse minute 70",
                                                                  "Relay 2: mode 17",
                                                                  "Relay 3: tariff E",
                                                                  "Relay 3: inverted 5",
                                                                  "Synchronization output: polarization 2",
                                                                  "Synchronization output: duration 0",
                                                                  "Synchronization output: interval 7",
                                                                  "Daylight time adjust 9",
                                                                  "Holiday 1: month 200",
                                                                  "Holiday 1: day 40",
                                                                  "Holiday 10: moving holiday 50",
                                                                  "Holiday 11: holiday type 4",
                                                                  "Device language 3",
                                                                  "Time zone: hours -20",
                                                                  "Time zone: min. 50",
                                                                  "Latitude: minutes -10",
                                                                  "Longitude: minutes 5",
                                                                  "Display: mode 5",
                                                                  "Display: dim after 61"}));
    EXPECT_EQ(int(s.Mode[1]), rmInactive);
    // PeriodOn 0 and PeriodOff 2000 are brought into 1 to 1440, the range kBadFields marks by
    // refusing 0 and 1441.
    EXPECT_EQ(int(s.Cyclic[0].PeriodOn), 1);
    EXPECT_EQ(int(s.Cyclic[0].PeriodOff), 1440);
    // Zone 'E', which the list lacks, becomes 0, no zone, and inverted 5 becomes 1.
    EXPECT_EQ(int(s.TariffDef.Relays[2].Zone), 0);
    EXPECT_EQ(int(s.TariffDef.Relays[2].Inverted), 1);
    EXPECT_EQ(int(s.SunRiseSet[0].Logic), 1);
    EXPECT_EQ(int(s.SunRiseSet[0].SunriseCorrect), -60);
    EXPECT_EQ(int(s.SunRiseSet[0].SunsetCorrect), 60);
    EXPECT_EQ(int(s.RelaySync[0].Width), 40);
    EXPECT_EQ(int(s.RelaySync[0].Polarity), 1);
    EXPECT_EQ(int(s.RelaySync[0].Mode), 1);
    EXPECT_EQ(int(s.RelaySync[0].Hour), 23);
    EXPECT_EQ(int(s.RelaySync[0].Minute), 59);
    EXPECT_EQ(int(s.SyncOut.Width), 1);
    EXPECT_EQ(int(s.SyncOut.Polarity), 1);
    EXPECT_EQ(int(s.SyncOut.HourInt), 6);
    EXPECT_EQ(int(s.AutoTimeChange), 1);
    EXPECT_EQ(int(s.Holidays[0].Month), 1);  // read signed: -56, raised to 1
    EXPECT_EQ(int(s.Holidays[0].Day), 31);
    // Moving holiday value 50 becomes 0, and holiday type 4 becomes 0xFF, no type chosen.
    EXPECT_EQ(int(s.Holidays[9].Day), 0);
    EXPECT_EQ(int(s.Holidays[10].Kind), 0xFF);
    EXPECT_EQ(int(s.Locale.DeviceLanguage), 0);
    EXPECT_EQ(int(s.Locale.TimeZone.Hour), -12);
    EXPECT_EQ(int(s.Locale.TimeZone.Minute), 45);
    EXPECT_EQ(int(s.Locale.Coordinates.Latitude.Minute), 0);
    EXPECT_EQ(int(s.Locale.Coordinates.Longitude.Minute), 0);
    EXPECT_EQ(int(s.DisplaySettings.Mode), 2);
    EXPECT_EQ(int(s.DisplaySettings.DimmingTime), 60);
    EXPECT_EQ(s.TariffDef.Tables[0][0][0], 'Z');  // the tariff editor shows any byte
    // After fitting, only the table byte is still refused.
    EXPECT_EQ(Lines(CheckSettings(s, 104), kEnglish), std::vector<std::string>{"TOU, table 1: tariff Z"});
}

// Random bytes of a plausible size: refused with the first bad field named.
TEST(SettingsCheck, RandomFilesAreRefused) {
    // Random files of three sizes must fail to load with sConfigLoadFailed and at least one
    // finding, and must leave the settings byte for byte as they were; the third size keeps random
    // header bytes.
    TempFolder folder;
    std::mt19937 generator(53184);
    for (const size_t size : {size_t{53184}, size_t{53179}, size_t{53122}}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
        if (size != 53122) {
            bytes[20] = 1;  // a valid header: 01.04 or 01.01
            bytes[21] = size == 53184 ? 4 : 1;
        }
        WriteAll(folder.File("random.ksc"), bytes);
        // Starts from random settings rather than defaults, so a load that wrote defaults over
        // them would show in the comparison.
        auto settings = test::RandomSettings(1);
        const auto before = std::make_unique<TSettings>(*settings);
        TDeviceInfo info;
        auto image = std::make_unique<TDeviceSettings>();
        const TConfigFileResult result = LoadConfigFile(folder.File("random.ksc"), *settings, info, *image);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, sConfigLoadFailed);
        ASSERT_FALSE(result.Findings.empty());
        EXPECT_TRUE(test::SameBytes(*settings, *before));
    }
}

// Rules between two values: every path that checks a configuration refuses them with
// the pages' own words, and fitting a read configuration leaves them for the pages.
TEST(SettingsCheck, RulesBetweenValuesAreRefusedWithOneText) {
    // Cases where each value is in range but two values together break a rule; the Polish and
    // English fields hold the pages' own messages.
    const TBadField kBroken[] = {
        {104,
         [](TSettings& s) {
             s.Mode[1] = rmRandom, s.Random[1] = {50, 10, 1, 2};
         },
         "Maksymalny czas włączenia musi być większy od minimalnego czasu włączenia!",
         "Maximum close time must be greater than the minimum close time!"},
        {100,
         [](TSettings& s) {
             // Equal times break the rule too: the maximum must be strictly greater.
             s.Mode[0] = rmRandom, s.Random[0] = {5, 5, 1, 2};
         },
         "Maksymalny czas włączenia musi być większy od minimalnego czasu włączenia!",
         "Maximum close time must be greater than the minimum close time!"},
        {104,
         [](TSettings& s) {
             // Close times 4 and 5 are in order, but open times 7 and 6 are not.
             s.Mode[2] = rmRandom, s.Random[2] = {4, 5, 7, 6};
         },
         "Maksymalny czas wyłączenia musi być większy od minimalnego czasu wyłączenia!",
         "Maximum open time must be greater than the minimum open time!"},
        {104,
         [](TSettings& s) {
             // The finding names the 1-based row and the date as day.month.
             s.Holidays[15] = {hkFixed, 2, 30};
         },
         "Święto 16: nie ma dnia 30.02", "Holiday 16: there is no day 30.02"},
        {101,
         [](TSettings& s) {
             s.Holidays[0] = {hkFixed, 4, 31};
         },
         "Święto 1: nie ma dnia 31.04", "Holiday 1: there is no day 31.04"},
    };
    // Each case gives one finding in both languages, and FirstBrokenRule returns a finding with
    // the same text. Fitting neither reports nor changes anything, leaving the rule for the pages
    // to refuse.
    for (const TBadField& c : kBroken) {
        SCOPED_TRACE(c.English);
        auto settings = MakeDefaultSettings(c.Version);
        c.Spoil(*settings);
        const auto findings = CheckSettings(*settings, c.Version);
        EXPECT_EQ(Lines(findings, kPolish), std::vector<std::string>{c.Polish});
        EXPECT_EQ(Lines(findings, kEnglish), std::vector<std::string>{c.English});
        const auto broken = FirstBrokenRule(*settings, c.Version);
        ASSERT_TRUE(broken);
        EXPECT_EQ(FindingText(*broken), c.English);
        auto fitted = std::make_unique<TSettings>(*settings);
        EXPECT_EQ(FitSettingsToPages(*fitted, c.Version), std::vector<TSettingsFinding>{});
        EXPECT_TRUE(test::SameBytes(*fitted, *settings));
    }
}

// Saving accepts 30 February, which lets the test write the file; loading refuses it with a
// finding naming holiday row 3, the date and the calendar control.
TEST(SettingsCheck, FileBreakingARuleIsRefused) {
    TempFolder folder;
    auto settings = MakeDefaultSettings(104);
    settings->Holidays[2] = {hkFixed, 2, 30};
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(folder.File("30-02.ksc"), *settings, 104, *image).Ok);
    TDeviceInfo info;
    const TConfigFileResult result = LoadConfigFile(folder.File("30-02.ksc"), *settings, info, *image);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(
        result.Findings,
        (std::vector<TSettingsFinding>{{sFieldHolidayNoSuchDay, 3, "30.02", TSettingsControl::Calendar}}));
}

// A single bad mode saved to a file is refused on load with one finding: the mode field, relay
// number 2 and the value as the text "17".
TEST(SettingsCheck, FileWithOneBadValueIsRefusedAndNamesIt) {
    TempFolder folder;
    auto settings = MakeDefaultSettings(104);
    settings->Mode[1] = 17;
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(folder.File("bad.ksc"), *settings, 104, *image).Ok);
    TDeviceInfo info;
    const TConfigFileResult result = LoadConfigFile(folder.File("bad.ksc"), *settings, info, *image);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, sConfigLoadFailed);
    EXPECT_EQ(result.Findings, (std::vector<TSettingsFinding>{{sFieldMode, 2, "17"}}));
}

}  // namespace
}  // namespace velor
