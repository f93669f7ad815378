// The configuration check: each finding on a configuration that shows it and on a
// near miss that does not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/ConfigCheck.h"
#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "core/HolidaySets.h"
#include "i18n/Languages.h"

namespace velor {

// Google Test finds this through argument-dependent lookup, so a failing EXPECT_EQ on finding
// vectors prints each finding by its code name and fields. Mode and Zone are cast to int so a
// uint8_t mode or a zone letter shows as a number rather than a raw character.
void PrintTo(const TCheckFinding& f, std::ostream* os) {
    *os << CheckCodeName(f.Code) << " relay " << f.Place.Relay << " " << f.Place.Group << "/"
        << f.Place.Control << " mode " << int(f.Mode) << " other " << f.OtherRelay << " zone " << int(f.Zone);
}

namespace {

// A fixed day keeps the results independent of the clock. CheckConfiguration judges the year that
// follows it, and the last test moves it near the end of the preview range.
const TDateTime kToday = EncodeDate(2026, 3, 1);

using TEdit = std::function<void(TSettings&)>;

// The default configuration with today's holidays: nothing to point out.
std::unique_ptr<TSettings> Checked(const TEdit& edit) {
    // Starts from the latest version's defaults with the 2025 statutory holidays, which raise
    // nothing, as the "nothing" case shows. DeriveSchedules runs after the edit so that whatever
    // it derives from modes and tariff reflects the edited values.
    auto settings = MakeDefaultSettings(kLastVersion);
    settings->Holidays = HolidaySet(THolidaySet::Statutory2025);
    edit(*settings);
    DeriveSchedules(*settings);
    return settings;
}

// Sets every minute of relay `relay` in every month, day kind and hour to `value`. The cases read
// 0 as open and 1 as closed, so 0 gives a relay that never closes and 1 gives one that never
// opens.
void FillDays(TSettings& s, int relay, uint8_t value) {
    for (auto& month : s.Relays[relay])
        for (auto& day : month)
            for (auto& hour : day) hour.fill(value);
}

// West longitudes carry the sign on the minutes too, as in London's 0, -8 and Sevilla's -5, -59.
// Degrees are narrowed to int16_t and minutes to int8_t.
void SetCoordinates(TSettings& s, int latDegree, int latMinute, int lonDegree, int lonMinute) {
    s.Locale.Coordinates = {{int16_t(latDegree), int8_t(latMinute)}, {int16_t(lonDegree), int8_t(lonMinute)}};
}

// A finding that names the law at the position.
TCheckFinding Law(TCheckCode code, const TCheckPlace& place, const char* zone, int offset) {
    // Leaves mode, other relay and zone letter at zero and sets the time-zone name with its offset
    // in minutes, e.g. Europe/Warsaw with 60 for UTC+01:00.
    return {code, place, 0, 0, 0, zone, offset};
}

// Towns by the law of their zone: silent where the configuration keeps it, and
// summer time pointed out where it does not. Zones as a user would set them.
TEST(ConfigCheck, TheLawAtThePosition) {
    using C = TCheckCode;
    // Relay 0 in a place stands for the general settings, while relay places use 1 to 3.
    const TCheckPlace general{0, "tshGeneral", "chbAutoTimeChange"};
    // Each town comes with the zone hour a user there would set, so no LongitudeFarFromZone is
    // expected, and with whether its law changes to summer time.
    const struct {
        const char* town;
        int latDegree, latMinute, lonDegree, lonMinute;
        int zoneHour;
        const char* zone;
        bool summerTime;  // by law
    } cases[] = {
        {"Sevilla", 37, 23, -5, -59, 1, "Europe/Madrid", true},
        {"London", 51, 30, 0, -8, 0, "Europe/London", true},
        {"Reykjavik", 64, 8, -21, 54, 0, "Atlantic/Reykjavik", false},
        {"Kaliningrad", 54, 43, 20, 31, 2, "Europe/Kaliningrad", false},
        {"Las Palmas", 28, 6, -15, 25, 0, "Atlantic/Canary", true},
        {"Santa Cruz de Tenerife", 28, 28, -16, 15, 0, "Atlantic/Canary", true},
        {"Funchal", 32, 40, -16, 55, 0, "Atlantic/Madeira", true},
        {"Ponta Delgada", 37, 44, -25, 40, -1, "Atlantic/Azores", true},
        {"Gibraltar", 36, 8, -5, 21, 1, "Europe/Gibraltar", true},
        {"Minsk", 53, 54, 27, 34, 3, "Europe/Minsk", false},
        {"Istanbul", 41, 1, 28, 57, 3, "Europe/Istanbul", false},
        {"Tbilisi", 41, 43, 44, 47, 4, "Asia/Tbilisi", false},
        {"Larnaca", 34, 55, 33, 38, 2, "Asia/Nicosia", true},
        {"Dublin", 53, 20, -6, -15, 0, "Europe/Dublin", true},
        {"Kyiv", 50, 27, 30, 31, 2, "Europe/Kyiv", true},
        {"Samara", 53, 12, 50, 9, 4, "Europe/Samara", false},
    };
    for (const auto& c : cases) {
        // Both states of automatic summer time are checked. A finding appears only where the
        // setting disagrees with the law, and it carries the zone hour in minutes, e.g. Ponta
        // Delgada's -1 gives -60.
        for (const uint8_t on : {0, 1}) {
            const auto settings = Checked([&c, on](TSettings& s) {
                SetCoordinates(s, c.latDegree, c.latMinute, c.lonDegree, c.lonMinute);
                s.Locale.TimeZone = {int8_t(c.zoneHour), 0};
                s.AutoTimeChange = on;
                // At these positions the set without Christmas Eve brings no holiday finding, so
                // each expected list holds at most the summer-time finding.
                s.Holidays = HolidaySet(THolidaySet::Default);  // 24 December is Poland's
            });
            std::vector<TCheckFinding> expected;
            if (c.summerTime && !on)
                expected.push_back(Law(C::SummerTimeOffInEurope, general, c.zone, c.zoneHour * 60));
            if (!c.summerTime && on)
                expected.push_back(Law(C::SummerTimeOutsideEurope, general, c.zone, c.zoneHour * 60));
            // Vector equality also fixes the order of the findings; the town and the state name a
            // failure.
            EXPECT_EQ(CheckConfiguration(*settings, kLastVersion, kToday), expected)
                << c.town << (on ? ", summer time on" : ", summer time off");
        }
    }
}

// Each case edits the defaults and expects an exact list. Version and links keep their member
// defaults unless a case gives them after the expectations.
TEST(ConfigCheck, EachFindingAndItsNearMiss) {
    using C = TCheckCode;
    const TCheckPlace general{0, "tshGeneral", "chbAutoTimeChange"};
    const TCheckPlace zone{0, "gbLocale", "speLongitDegree"};
    const struct {
        const char* what;
        TEdit edit;
        std::vector<TCheckFinding> expected;
        int version = kLastVersion;
        TLinkMasks links = kUnlinkedRelays;
    } cases[] = {
        {"nothing", [](TSettings&) {}, {}},
        {"weekly relay open all year",
         [](TSettings& s) {
             s.Mode[0] = rmWeekly;
             // Relay 1 (index 0) is weekly with every minute open, so the finding names relay 1's
             // mode control and carries the mode.
             FillDays(s, 0, 0);
         },
         {{C::RelayNeverCloses, {1, "tshRelay1", "rgMode1"}, rmWeekly}}},
        {"weekly relay closed one minute on Sundays",
         [](TSettings& s) {
             s.Mode[0] = rmWeekly;
             FillDays(s, 0, 0);
             // One closed minute, here month 0, day kind 6 at 20:30, is enough to clear the
             // finding.
             s.Relays[0][0][6][20][30] = 1;
         },
         {}},
        {"daily relay closed all day",
         [](TSettings& s) {
             s.Mode[1] = rmDaily;
             FillDays(s, 1, 1);
         },
         {{C::RelayNeverOpens, {2, "tshRelay2", "rgMode2"}, rmDaily}}},
        {"daily relay open one minute",
         [](TSettings& s) {
             s.Mode[1] = rmDaily;
             FillDays(s, 1, 1);
             // The daily relay's day comes from month 0, kind 0, as the document's schedule test
             // shows, so one open minute there at 23:59 is enough.
             s.Relays[1][0][0][23][59] = 0;
         },
         {}},
        {"random relay, not predictable",
         [](TSettings& s) {
             s.Mode[2] = rmRandom;
             // All-open days raise nothing for a random relay.
             FillDays(s, 2, 0);
         },
         {}},
        {"tariff relay without a zone",
         [](TSettings& s) {
             // Relay 3 is in tariff mode by default; zone 0 gives two findings in this order,
             // first on the mode control and then on the zone box.
             s.TariffDef.Relays[2] = {0, 0};
         },
         {{C::RelayNeverCloses, {3, "tshRelay3", "rgMode3"}, rmTariff},
          {C::TariffWithoutZone, {3, "gbTariff3", "cbZone3"}, rmTariff}}},
        {"tariff relay with a zone no table in use holds",
         [](TSettings& s) {
             // Zone D is set, but the default tables in use hold no D, so the relay also never
             // closes. The finding carries the letter in Zone.
             s.TariffDef.Relays[2] = {'D', 0};
         },
         {{C::RelayNeverCloses, {3, "tshRelay3", "rgMode3"}, rmTariff},
          {C::TariffZoneUnused, {3, "gbTariff3", "cbZone3"}, rmTariff, 0, 'D'}}},
        {"zone D in table 4, the holidays' table",
         [](TSettings& s) {
             s.TariffDef.Relays[2] = {'D', 0};
             s.TariffDef.Tables[3][0][5] = 'D';
             // By the case name, this When puts table 4 in use for holidays, so the D there closes
             // the relay and both findings go. The next case keeps the default When and gets them
             // back.
             s.TariffDef.When = 0x17;
         },
         {}},
        {"zone D only in table 4, which no day uses",
         [](TSettings& s) {
             s.TariffDef.Relays[2] = {'D', 0};
             s.TariffDef.Tables[3][0][5] = 'D';
         },
         {{C::RelayNeverCloses, {3, "tshRelay3", "rgMode3"}, rmTariff},
          {C::TariffZoneUnused, {3, "gbTariff3", "cbZone3"}, rmTariff, 0, 'D'}}},
        {"sun relay at the default position",
         [](TSettings& s) { s.Mode[1] = rmSun; },
         {{C::SunAtDefaultPosition, {2, "gbLocale", "speLatitDegree"}, rmSun}}},
        {"sun relay in Cracow",
         [](TSettings& s) {
             // Cracow's position, away from the default, clears SunAtDefaultPosition.
             s.Mode[1] = rmSun;
             SetCoordinates(s, 50, 4, 19, 56);
         },
         {}},
        {"sun relay on firmware without a position", [](TSettings& s) { s.Mode[1] = rmSun; }, {}, 100},
        {"Moscow with UTC+01:00 and summer time",
         [](TSettings& s) { SetCoordinates(s, 55, 45, 37, 37); },
         {Law(C::LongitudeFarFromZone, zone, "Europe/Moscow", 180),
          Law(C::SummerTimeOutsideEurope, general, "Europe/Moscow", 180)}},
        {"Moscow with UTC+03:00 and no summer time",
         [](TSettings& s) {
             // With the law's UTC+03:00 and summer time off, both Moscow findings above go. In
             // that case both carry Moscow's law, 180 minutes, not the default UTC+01:00.
             SetCoordinates(s, 55, 45, 37, 37);
             s.Locale.TimeZone = {3, 0};
             s.AutoTimeChange = 0;
         },
         {}},
        {"Huelva, 22 degrees west of its zone's meridian",
         [](TSettings& s) { SetCoordinates(s, 37, 16, -6, -57); },
         {}},
        {"Kaliningrad with UTC+01:00",
         [](TSettings& s) {
             // Kaliningrad at UTC+01:00 is flagged with its law's 120 minutes. Huelva above, about
             // 22° west of the 15° meridian, stays silent since its law is UTC+01:00. Summer time
             // is off so that only the longitude finding remains.
             SetCoordinates(s, 54, 43, 20, 31);
             s.AutoTimeChange = 0;
         },
         {Law(C::LongitudeFarFromZone, zone, "Europe/Kaliningrad", 120)}},
        {"summer time off in Poland",
         [](TSettings& s) { s.AutoTimeChange = 0; },
         {Law(C::SummerTimeOffInEurope, general, "Europe/Warsaw", 60)}},
        {"summer time off on firmware 01.00",
         [](TSettings& s) { s.AutoTimeChange = 0; },
         {Law(C::SummerTimeOffInEurope, general, "Europe/Warsaw", 60)},
         100},
        {"summer time off in New York",
         [](TSettings& s) {
             // For New York, summer time off raises nothing. With it on, the finding carries no
             // zone name or offset, unlike the European cases.
             s.AutoTimeChange = 0;
             s.Locale.TimeZone = {-5, 0};
             SetCoordinates(s, 40, 43, -74, 0);
         },
         {}},
        {"summer time on in New York",
         [](TSettings& s) {
             s.Locale.TimeZone = {-5, 0};
             SetCoordinates(s, 40, 43, -74, 0);
         },
         {{C::SummerTimeOutsideEurope, general}}},
        {"New York with UTC+01:00, far from every place and its meridian",
         [](TSettings& s) {
             // UTC+01:00 at New York's -74° is 89° from the zone's 15° meridian, which gives the
             // longitude finding without a law.
             s.AutoTimeChange = 0;
             SetCoordinates(s, 40, 43, -74, 0);
         },
         {{C::LongitudeFarFromZone, zone}}},
        {"summer time on in Cairo's zone",
         [](TSettings& s) {
             // Cairo's zone with summer time on gets the finding without a law, as New York does.
             s.Locale.TimeZone = {2, 0};
             SetCoordinates(s, 30, 3, 31, 14);
         },
         {{C::SummerTimeOutsideEurope, general}}},
        {"the holidays of before 2025",
         [](TSettings& s) { s.Holidays = HolidaySet(THolidaySet::Default); },
         {{C::HolidaysWithoutChristmasEve, {0, "tshGeneral", "btnCalendar"}}}},
        {"the holidays of before 2025 in London",
         [](TSettings& s) {
             // The set without Christmas Eve is pointed out at the default position, in the case
             // above, but not in London.
             s.Holidays = HolidaySet(THolidaySet::Default);
             s.Locale.TimeZone = {0, 0};
             SetCoordinates(s, 51, 30, 0, -8);
         },
         {}},
        {"relays 2 and 3 in zone B, unlinked",
         [](TSettings& s) {
             // Relay 2 is on zone B by default, so relay 3 on B matches it and is reported against
             // relay 2 with OtherRelay 2.
             s.TariffDef.Relays[2] = {'B', 0};
         },
         {{C::RelaysIdentical, {3, "gbConfigFor", "chbRelay2"}, rmTariff, 2}}},
        {"relays 2 and 3 in zone B, linked",
         [](TSettings& s) {
             // The masks {1, 6, 6} leave relay 1 alone and link relays 2 and 3, so the same
             // settings raise nothing.
             s.TariffDef.Relays[2] = {'B', 0};
         },
         {},
         kLastVersion,
         TLinkMasks{1, 6, 6}},
        {"relay 3 in zone B inverted",
         [](TSettings& s) {
             // The second member is the inverted flag, and it alone makes relay 3 differ from
             // relay 2.
             s.TariffDef.Relays[2] = {'B', 1};
         },
         {}},
        {"three relays alike",
         [](TSettings& s) {
             // With all three relays alike, relays 2 and 3 are each reported against relay 1, not
             // 3 against 2.
             for (int r = 0; r < kRelayCount; ++r) {
                 s.Mode[r] = rmSun;
                 s.SunRiseSet[r] = {0, 5, -5};
             }
             SetCoordinates(s, 50, 4, 19, 56);
         },
         {{C::RelaysIdentical, {2, "gbConfigFor", "chbRelay1"}, rmSun, 1},
          {C::RelaysIdentical, {3, "gbConfigFor", "chbRelay1"}, rmSun, 1}}},
        {"sun relays with other corrections",
         [](TSettings& s) {
             s.Mode[0] = s.Mode[1] = rmSun;
             s.SunRiseSet[0] = {0, 5, -5};
             // One differing correction value keeps relays 1 and 2 apart.
             s.SunRiseSet[1] = {0, 5, -4};
             SetCoordinates(s, 50, 4, 19, 56);
         },
         {}},
        {"inactive relays", [](TSettings& s) { s.Mode[0] = s.Mode[1] = rmInactive; }, {}},
    };
    for (const auto& c : cases) {
        const auto settings = Checked(c.edit);
        EXPECT_EQ(CheckConfiguration(*settings, c.version, kToday, c.links), c.expected) << c.what;
    }
}

TEST(ConfigCheck, TextsAndCodes) {
    const TCheckFinding closes{TCheckCode::RelayNeverCloses, {2, "tshRelay2", "rgMode2"}, rmWeekly};
    const TCheckFinding zone{TCheckCode::TariffZoneUnused, {3, "gbTariff3", "cbZone3"}, rmTariff, 0, 'D'};
    const TCheckFinding same{TCheckCode::RelaysIdentical, {3, "gbConfigFor", "chbRelay1"}, rmSun, 1};
    // LoadLanguage changes the texts for every later call, so each English block is followed by a
    // return to Polish.
    LoadLanguage(kPolish);
    EXPECT_EQ(
        CheckFindingText(closes),
        "Przekaźnik 2 (Cykliczny tygodniowy) ani razu nie zostanie zwarty w ciągu najbliższych 12 miesięcy.");
    EXPECT_EQ(CheckFindingText(zone), "Przekaźnik 3: żadna używana tabela taryfy nie zawiera strefy D.");
    LoadLanguage(kEnglish);
    EXPECT_EQ(CheckFindingText(closes), "Relay 2 (Weekly) never closes in the next 12 months.");
    EXPECT_EQ(CheckFindingText(zone), "Relay 3: no TOU table in use holds zone D.");
    EXPECT_EQ(CheckFindingText(same),
              "Relay 3 has the same settings as relay 1 although they are not linked.");
    LoadLanguage(kPolish);

    const TCheckPlace general{0, "tshGeneral", "chbAutoTimeChange"};
    const TCheckPlace longitude{0, "gbLocale", "speLongitDegree"};
    // Findings with a law print the zone name and the offset as UTC±hh:mm, e.g. 120 gives
    // UTC+02:00. The last two have no law and get the general texts.
    const struct {
        TCheckFinding finding;
        const char* polish;
        const char* english;
    } laws[] = {
        {Law(TCheckCode::LongitudeFarFromZone, longitude, "Europe/Kaliningrad", 120),
         "Strefa czasowa różni się od obowiązującej tutaj: Europe/Kaliningrad, UTC+02:00.",
         "The time zone differs from the one in force here: Europe/Kaliningrad, UTC+02:00."},
        {Law(TCheckCode::SummerTimeOffInEurope, general, "Atlantic/Azores", -60),
         "Obsługa czasu letniego jest wyłączona, a w strefie Atlantic/Azores obowiązuje czas letni.",
         "Summer time is off, but Atlantic/Azores changes to summer time."},
        {Law(TCheckCode::SummerTimeOutsideEurope, general, "Atlantic/Reykjavik", 0),
         "Obsługa czasu letniego jest włączona, a w strefie Atlantic/Reykjavik nie ma czasu letniego.",
         "Summer time is on, but Atlantic/Reykjavik has no summer time."},
        {{TCheckCode::LongitudeFarFromZone, longitude},
         "Długość geograficzna leży ponad 20° od południka strefy czasowej.",
         "The longitude lies more than 20° from the time zone's meridian."},
        {{TCheckCode::SummerTimeOutsideEurope, general},
         "Obsługa czasu letniego jest włączona poza europejską strefą czasową.",
         "Summer time is on outside a European time zone."},
    };
    for (const auto& law : laws) {
        EXPECT_EQ(CheckFindingText(law.finding), law.polish);
        LoadLanguage(kEnglish);
        EXPECT_EQ(CheckFindingText(law.finding), law.english);
        LoadLanguage(kPolish);
    }

    // Code names are the code's lowercase words joined by hyphens.
    EXPECT_EQ(CheckCodeName(TCheckCode::RelayNeverCloses), "relay-never-closes");
    EXPECT_EQ(CheckCodeName(TCheckCode::RelaysIdentical), "relays-identical");
    EXPECT_EQ(CheckExitCode({}), 0);
    EXPECT_EQ(CheckExitCode({same}), 0);  // information only
    // Adding a TariffZoneUnused finding to the identical-relays one makes the exit code 1.
    EXPECT_EQ(CheckExitCode({same, zone}), 1);
}

// The year ahead is the preview's: a relay closed only in the last days of the
// preview range is judged on those days.
TEST(ConfigCheck, NearTheEndOfThePreviewRange) {
    const auto settings = Checked([](TSettings& s) {
        // A yearly relay whose only closed minute lies in December's holiday day kind.
        s.Mode[0] = rmYearly;
        FillDays(s, 0, 0);
        s.Relays[0][11][kHolidayDayKind][12][0] = 1;  // Christmas, at noon
    });
    // Counted from 20 December 2099, the days judged still include 25 December, so there is no
    // finding.
    EXPECT_EQ(CheckConfiguration(*settings, kLastVersion, EncodeDate(2099, 12, 20)),
              std::vector<TCheckFinding>{});
    // From 27 December they no longer do, and the relay gets exactly one finding.
    EXPECT_EQ(CheckConfiguration(*settings, kLastVersion, EncodeDate(2099, 12, 27)).size(), 1u);
}

}  // namespace
}  // namespace velor
