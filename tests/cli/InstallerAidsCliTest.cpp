// velor-cli's installer aids as a user runs them: the holiday lists of new, the
// configuration check, the yearly hours and the place search.
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <memory>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/HolidaySets.h"
#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::ProgramFolder;
using test::RunCli;

// Each test gets its own ProgramFolder, and Run passes its path as the third RunCli argument, so
// the relative file names given to velor-cli resolve inside that folder, the same place that Path
// and Load look.
class InstallerAidsCli : public ::testing::Test {
protected:
    // If the folder could not be made, every later file step would be meaningless, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    CliResult Run(const QStringList& args) const { return RunCli(args, {}, FDir.path()); }
    // Builds the absolute path of a file in the test folder, for calls made in this process rather
    // than through velor-cli.
    std::string Path(const char* name) const { return (FDir.path() + "/" + name).toStdString(); }
    // The configuration a file holds, or nothing when it does not load.
    std::unique_ptr<TSettings> Load(const char* name) const {
        auto settings = std::make_unique<TSettings>();
        TDeviceInfo info;
        auto image = std::make_unique<TDeviceSettings>();
        // LoadConfigFile also fills a device info and an image, but only the settings are kept. A
        // failed load returns nullptr, so callers can ASSERT_NE before they dereference the
        // result.
        if (!LoadConfigFile(Path(name), *settings, info, *image).Ok) return nullptr;
        return settings;
    }

    // A configuration file of today's holidays after `edit`, as the window would save it.
    template <typename Edit>
    void Save(const char* name, Edit edit) const {
        // Starts from the kLastVersion defaults and swaps in the Statutory2025 holidays, so an
        // empty edit yields the configuration that check reports nothing for.
        auto settings = MakeDefaultSettings(kLastVersion);
        settings->Holidays = HolidaySet(THolidaySet::Statutory2025);
        edit(*settings);
        auto image = std::make_unique<TDeviceSettings>();
        // A fatal assertion inside this helper only returns from the helper; the calling test goes
        // on running.
        ASSERT_TRUE(SaveConfigFile(Path(name), *settings, kLastVersion, *image).Ok);
    }

    ProgramFolder FDir;
};

TEST_F(InstallerAidsCli, NewWithAHolidayList) {
    // Without --holidays, new must write the Default set. The = form and an extra --firmware 01.00
    // must not change which set is written.
    const struct {
        QStringList args;
        THolidaySet set;
    } cases[] = {
        {{}, THolidaySet::Default},
        {{"--holidays", "default"}, THolidaySet::Default},
        {{"--holidays", "statutory-2025"}, THolidaySet::Statutory2025},
        {{"--holidays=statutory-2025", "--firmware", "01.00"}, THolidaySet::Statutory2025},
    };
    for (const auto& c : cases) {
        const CliResult made = Run(QStringList{"new", "-o", "made.ksc"} + c.args);
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
        const auto settings = Load("made.ksc");
        ASSERT_NE(settings, nullptr);
        // Compares all kHolidayCount rows with the chosen set. Month and day are compared only
        // where the expected kind is not hkNone, so the unused fields of empty rows may differ.
        for (int i = 0; i < kHolidayCount; ++i) {
            const THoliday& expected = HolidaySet(c.set)[i];
            EXPECT_EQ(settings->Holidays[i].Kind, expected.Kind) << i;
            if (expected.Kind == hkNone) continue;
            EXPECT_EQ(settings->Holidays[i].Month, expected.Month) << i;
            EXPECT_EQ(settings->Holidays[i].Day, expected.Day) << i;
        }
    }
    // "statutory" alone is neither accepted name, so new refuses with exit 2. Only the first line
    // of standard error is compared.
    const CliResult wrong = Run({"new", "-o", "made.ksc", "--holidays", "statutory"});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_EQ(wrong.Err.substr(0, wrong.Err.find('\n')),
              "velor-cli new: --holidays takes default or statutory-2025");
}

// Exit 0 with nothing or information only, 1 with a warning, 2 when the file cannot be read.
TEST_F(InstallerAidsCli, Check) {
    // new without --place writes the default holiday list, which lacks 24 December. This is the
    // one file expected to warn.
    ASSERT_EQ(Run({"new", "-o", "old.ksc"}).ExitCode, 0);
    // A new configuration at a place keeps its law: nothing to point out, and 24
    // December is Poland's holiday, not London's.
    ASSERT_EQ(Run({"new", "--place", "london", "-o", "london.ksc"}).ExitCode, 0);
    ASSERT_EQ(Run({"new", "--place", "reykjavik", "-o", "reykjavik.ksc"}).ExitCode, 0);
    Save("today.ksc", [](TSettings&) {});
    // Index 2 is the third relay, reported as "Relay 3" below. The message is information level
    // only, so the exit code stays 0.
    Save("copied.ksc", [](TSettings& s) { s.TariffDef.Relays[2] = {'B', 0}; });
    const struct {
        QStringList args;
        int exitCode;
        std::string out;
    } cases[] = {
        {{"today.ksc"}, 0, "Nothing found.\n"},
        {{"london.ksc"}, 0, "Nothing found.\n"},
        {{"reykjavik.ksc"}, 0, "Nothing found.\n"},
        {{"old.ksc"},
         1,
         "Warning: The holiday list lacks 24 December (Christmas Eve is a statutory holiday since 2025). "
         "[holidays-without-christmas-eve]\n"},
        {{"copied.ksc"},
         0,
         "Information: Relay 3 has the same settings as relay 2 although they are not linked. "
         "[relays-identical]\n"},
        {{"today.ksc", "--json"}, 0, "[]\n"},
        {{"--json", "old.ksc"},
         1,
         "[\n"
         "    {\n"
         "        \"code\": \"holidays-without-christmas-eve\",\n"
         "        \"level\": \"warning\",\n"
         "        \"text\": \"The holiday list lacks 24 December (Christmas Eve is a statutory holiday since "
         "2025).\",\n"
         "        \"place\": {\"relay\": null, \"group\": \"tshGeneral\", \"control\": \"btnCalendar\"}\n"
         "    }\n"
         "]\n"},
    };
    // --json may stand before or after the file. The JSON form prints an empty array when nothing
    // is found; otherwise each finding carries a place that names the window group and control.
    // Standard error stays empty in every case.
    for (const auto& c : cases) {
        const CliResult checked = Run(QStringList{"check"} + c.args);
        EXPECT_EQ(checked.ExitCode, c.exitCode) << c.args.join(' ').toStdString() << checked.Err;
        EXPECT_EQ(checked.Out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(checked.Err, "");
    }
    // test::RunProgram is called directly so that --lang pl can stand before the command. The text
    // comes out in Polish, but the code in brackets stays as it is.
    const CliResult polish =
        test::RunProgram("velor-cli", {"--lang", "pl", "check", "old.ksc"}, {}, FDir.path());
    EXPECT_EQ(
        polish.Out,
        "Ostrzeżenie: Lista świąt nie zawiera 24 grudnia (Wigilia jest świętem ustawowym od 2025 roku). "
        "[holidays-without-christmas-eve]\n");

    // A file that cannot be read gives exit 2 and nothing on standard output in text form. With
    // --json, standard output instead carries a document whose code is 2.
    const CliResult missing = Run({"check", "missing.ksc"});
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_EQ(missing.Out, "");
    const CliResult missingJson = Run({"check", "missing.ksc", "--json"});
    EXPECT_EQ(missingJson.ExitCode, 2);
    EXPECT_NE(missingJson.Out.find("\"code\": 2"), std::string::npos) << missingJson.Out;
    EXPECT_EQ(Run({"check"}).ExitCode, 2);
}

TEST_F(InstallerAidsCli, Hours) {
    // Relay 1 runs daily, relay 2 random and relay 3 inactive. Relay 1's whole table is cleared,
    // then minutes 480 to 569 (08:00 to 09:29) of its first month and day entry are set, which
    // makes 90 minutes.
    Save("hours.ksc", [](TSettings& s) {
        s.Mode = {rmDaily, rmRandom, rmInactive};
        for (auto& month : s.Relays[0])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
        for (int minute = 8 * 60; minute < 9 * 60 + 30; ++minute)
            s.Relays[0][0][0][minute / 60][minute % 60] = 1;
    });
    // The expected figures follow 1.5 hours a day through 2026: 31 days give 46.50, February's 28
    // give 42.00, 30-day months give 45.00 and 365 days give 547.50. Relays 2 and 3 come out as
    // not predictable, with no hours.
    const CliResult json = Run({"hours", "hours.ksc", "--year", "2026", "--format", "json"});
    EXPECT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(
        json.Out,
        "{\"year\":2026,\"relays\":[{\"relay\":1,\"predictable\":true,\"months\":[46.50,42.00,46.50,45.00,"
        "46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50],\"year-hours\":547.50},"
        "{\"relay\":2,\"predictable\":false},{\"relay\":3,\"predictable\":false}]}\n");
    // "60,0," counts as three values, with the empty last one read as 0. At 60 W, 46.50 h make
    // 2.79 kWh and 547.50 h make 32.85 kWh; relays without predictable hours report only their
    // watts.
    const CliResult loads =
        Run({"hours", "hours.ksc", "--year", "2026", "--format", "json", "--watts", "60,0,"});
    EXPECT_EQ(loads.ExitCode, 0) << loads.Err;
    EXPECT_EQ(
        loads.Out,
        "{\"year\":2026,\"relays\":[{\"relay\":1,\"predictable\":true,\"months\":[46.50,42.00,46.50,45.00,"
        "46.50,45.00,46.50,46.50,45.00,46.50,45.00,46.50],\"year-hours\":547.50,\"watts\":60,\"kwh\":{"
        "\"months\":"
        "[2.79,2.52,2.79,2.70,2.79,2.70,2.79,2.79,2.70,2.79,2.70,2.79],\"year\":32.85}},"
        "{\"relay\":2,\"predictable\":false,\"watts\":0},{\"relay\":3,\"predictable\":false,\"watts\":0}]}"
        "\n");
    // The = forms are accepted and arguments may come in any order. The first CSV line is skipped,
    // and the next 18 characters hold relay, predictability, January and February.
    const CliResult csv = Run({"hours", "--format=csv", "hours.ksc", "--year=2024"});
    EXPECT_EQ(csv.ExitCode, 0) << csv.Err;
    const std::string secondLine = csv.Out.substr(csv.Out.find('\n') + 1);
    EXPECT_EQ(secondLine.substr(0, 18), "1,true,46.50,43.50") << csv.Out;  // 29 days of February
    const CliResult text = Run({"hours", "hours.ksc", "--year", "2026"});
    EXPECT_EQ(text.Out.substr(0, text.Out.find('\n')), "Closed hours in 2026");

    // Every refusal exits 2 with "velor-cli hours: " and the problem on the first line of standard
    // error. A non-numeric year gets the same message as one outside 2000 to 2099, and a missing
    // file is named FILE.ksc.
    const struct {
        QStringList args;
        const char* problem;
    } errors[] = {
        {{"hours.ksc", "--year", "1999"}, "--year needs a year from 2000 to 2099"},
        {{"hours.ksc", "--year", "2100"}, "--year needs a year from 2000 to 2099"},
        {{"hours.ksc", "--year", "20x6"}, "--year needs a year from 2000 to 2099"},
        {{"hours.ksc", "--format", "xml"}, "--format needs text, csv or json"},
        {{"hours.ksc", "--watts", "60"}, "--watts takes 3 values separated by commas, 1 given"},
        {{"hours.ksc", "--watts", "60,-1,0"}, "--watts: a load cannot be negative: -1"},
        {{"hours.ksc", "--watts", "60,x,0"}, "--watts: x is not a whole number of watts from 0 to 1000000"},
        {{}, "FILE.ksc is missing"},
    };
    for (const auto& e : errors) {
        const CliResult refused = Run(QStringList{"hours"} + e.args);
        EXPECT_EQ(refused.ExitCode, 2);
        EXPECT_EQ(refused.Err.substr(0, refused.Err.find('\n')),
                  std::string("velor-cli hours: ") + e.problem);
    }
}

TEST_F(InstallerAidsCli, Place) {
    // The query matches the place's own name, so "matched" stays empty, and the coordinates keep
    // five decimals in JSON.
    const CliResult json = Run({"place", "zakopane", "--json"});
    EXPECT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(json.Out,
              "[\n"
              "    {\n"
              "        \"name\": \"Zakopane\",\n"
              "        \"matched\": \"\",\n"
              "        \"region\": \"Lesser Poland\",\n"
              "        \"country\": \"Poland\",\n"
              "        \"latitude\": 49.29899,\n"
              "        \"longitude\": 19.94885,\n"
              "        \"time-zone\": \"Europe/Warsaw\"\n"
              "    }\n"
              "]\n");
    // A query in capitals and without the accent still finds Kraków. The text line gives latitude
    // and longitude in degrees and minutes, then the zone with its offset.
    const CliResult text = Run({"place", "KRAKOW"});
    EXPECT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_EQ(text.Out.substr(0, text.Out.find('\n')),
              "Kraków, Lesser Poland, Poland   50°04' 19°56'   Europe/Warsaw (UTC+01:00)");
    // When the query matches another name of the place, the text shows the typed form, an arrow
    // and the place's own name. The JSON form, as wien shows, puts that other name in "matched".
    const CliResult alias = Run({"place", "warsaw"});
    EXPECT_EQ(alias.Out.substr(0, alias.Out.find('\n')),
              "Warsaw \u2192 Warszawa, Mazovia, Poland   52°14' 21°01'   Europe/Warsaw (UTC+01:00)");
    const CliResult wien = Run({"place", "wien", "--json"});
    EXPECT_EQ(wien.Out.substr(0, wien.Out.find("\"region\"")),
              "[\n    {\n        \"name\": \"Vienna\",\n        \"matched\": \"Wien\",\n        ");

    // No match exits 1 with empty standard output. With --json, the same message moves into a
    // document on standard output with code 1.
    const CliResult none = Run({"place", "xqzv"});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err, "velor-cli place: no place matches \"xqzv\"\n");
    const CliResult noneJson = Run({"place", "xqzv", "--json"});
    EXPECT_EQ(noneJson.ExitCode, 1);
    EXPECT_EQ(noneJson.Out,
              "{\n    \"code\": 1,\n    \"error\": \"velor-cli place: no place matches \\\"xqzv\\\"\"\n}\n");
    // " k " holds a single letter, so the query is refused as a usage error with exit 2.
    const CliResult shortQuery = Run({"place", " k "});
    EXPECT_EQ(shortQuery.ExitCode, 2);
    EXPECT_EQ(shortQuery.Err.substr(0, shortQuery.Err.find('\n')),
              "velor-cli place: QUERY needs at least 2 letters");
}

// new and import take the best match's position, rounded to the minute, and its zone.
TEST_F(InstallerAidsCli, NewAndImportAtAPlace) {
    ASSERT_EQ(Run({"new", "--place", "ponta delgada", "-o", "azores.ksc"}).ExitCode, 0);
    auto settings = Load("azores.ksc");
    ASSERT_NE(settings, nullptr);
    const TLocale& locale = settings->Locale;
    EXPECT_EQ(int(locale.TimeZone.Hour), -1);
    EXPECT_EQ(int(locale.TimeZone.Minute), 0);
    EXPECT_EQ(int(locale.Coordinates.Latitude.Degree), 37);
    EXPECT_EQ(int(locale.Coordinates.Latitude.Minute), 44);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Degree), -25);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Minute), 40);

    // Exporting to JSON and importing at Gdańsk checks that import replaces the zone, position and
    // AutoTimeChange of the configuration it reads.
    ASSERT_EQ(Run({"export", "azores.ksc", "-o", "azores.json"}).ExitCode, 0);
    const CliResult imported = Run({"import", "azores.json", "--place", "Gdańsk", "-o", "gdansk.ksc"});
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    const auto moved = Load("gdansk.ksc");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(int(moved->Locale.TimeZone.Hour), 1);
    EXPECT_EQ(int(moved->Locale.Coordinates.Latitude.Degree), 54);
    EXPECT_EQ(int(moved->Locale.Coordinates.Latitude.Minute), 21);
    EXPECT_EQ(int(moved->Locale.Coordinates.Longitude.Degree), 18);
    EXPECT_EQ(int(moved->Locale.Coordinates.Longitude.Minute), 39);
    EXPECT_EQ(int(moved->AutoTimeChange), 1);
    // Nothing but the locale and the summer time changed.
    moved->Locale = settings->Locale;
    EXPECT_EQ(std::memcmp(moved.get(), settings.get(), sizeof(TSettings)), 0);

    // Summer time as the law of the place's zone says.
    const struct {
        const char* place;
        int autoTimeChange;
    } laws[] = {{"reykjavik", 0}, {"kaliningrad", 0}, {"istanbul", 0}, {"funchal", 1}, {"las palmas", 1}};
    // Each place goes through both new and import. The import starts from azores.json, so its
    // AutoTimeChange must come from the place alone and match what new writes.
    for (const auto& law : laws) {
        ASSERT_EQ(Run({"new", "--place", law.place, "-o", "law.ksc"}).ExitCode, 0) << law.place;
        const auto atPlace = Load("law.ksc");
        ASSERT_NE(atPlace, nullptr);
        EXPECT_EQ(int(atPlace->AutoTimeChange), law.autoTimeChange) << law.place;
        ASSERT_EQ(Run({"import", "azores.json", "--place", law.place, "-o", "law.ksc"}).ExitCode, 0);
        EXPECT_EQ(int(Load("law.ksc")->AutoTimeChange), law.autoTimeChange) << law.place;
    }

    const struct {
        QStringList args;
        const char* problem;
    } errors[] = {
        {{"new", "--place", "xqzv", "-o", "x.ksc"}, "velor-cli new: --place: no place matches \"xqzv\""},
        {{"new", "--place", "krakow", "--firmware", "01.00", "-o", "x.ksc"},
         "velor-cli new: --place: firmware 01.00 has no position to set"},
        {{"import", "azores.json", "--place", "xqzv", "-o", "x.ksc"},
         "velor-cli import: --place: no place matches \"xqzv\""},
    };
    // Each refused command exits 2, and x.ksc must not exist afterwards, so no file is written
    // when the place cannot be used.
    for (const auto& e : errors) {
        const CliResult refused = Run(e.args);
        EXPECT_EQ(refused.ExitCode, 2);
        EXPECT_EQ(refused.Err.substr(0, refused.Err.find('\n')), e.problem);
        EXPECT_FALSE(QFile::exists(FDir.path() + "/x.ksc"));
    }
}

}  // namespace
}  // namespace velor
