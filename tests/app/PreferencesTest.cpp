/*
 * Covers how preferences are read from a parsed TIniFile into optional fields, one field per key
 * in [Main] and [Locale], plus HasMain and HasLocale flags that record which sections exist. A
 * value that cannot be used leaves its field empty, or falls back to a default. Writing goes back
 * into the same TIniFile: unrelated sections and the WithDebug key are kept, and [Locale] is added
 * when missing. The file's name and whether it sits beside the program are derived from the
 * program path.
 */
#include <gtest/gtest.h>

#include "app/Preferences.h"

namespace velor {
namespace {

// Only 0, 1, False and True are understood. Any other word leaves DetectCOM empty rather than
// false.
TEST(Preferences, DetectCOMWords) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    for (const Case& c : {Case{"False", false}, Case{"0", false}, Case{"1", true}, Case{"True", true},
                          Case{"nope", std::nullopt}}) {
        const auto p =
            ReadPreferences(TIniFile::Parse(std::string("[Main]\nDetectCOM=") + c.text + "\n"), false);
        EXPECT_EQ(p.DetectCOM, c.expected) << c.text;
    }
}

TEST(Preferences, ComPortRule) {
    struct Case {
        const char* line;
        bool paths;
        const char* expected;
    };
    // A quoted COM name is kept. An unquoted value or a missing key falls back to "COM 1". The
    // second argument lets a quoted device path through.
    for (const Case& c : {Case{"ComPort='COM 3'", false, "COM 3"}, Case{"ComPort=COM3", false, "COM 1"},
                          Case{"", false, "COM 1"}, Case{"ComPort=/dev/ttyUSB0", false, "COM 1"},
                          Case{"ComPort='/dev/ttyUSB0'", true, "/dev/ttyUSB0"}}) {
        const auto p = ReadPreferences(TIniFile::Parse(std::string("[Main]\n") + c.line + "\n"), c.paths);
        // The [Main] header alone sets HasMain, even when the line under it is empty.
        EXPECT_TRUE(p.HasMain);
        EXPECT_EQ(p.ComPort, c.expected) << c.line;
    }
}

TEST(Preferences, LocaleRanges) {
    // Without a [Main] header HasMain stays false. Each locale key is checked on its own:
    // ProgramLanguage 2 and LatitudeDegree 91 are dropped, while -180 and TimeZoneHour 25 are
    // kept. A non-number reads as 0, not as empty.
    const auto p =
        ReadPreferences(TIniFile::Parse("[Locale]\nProgramLanguage=2\nDeviceLanguage=1\n"
                                        "TimeZoneHour=25\nTimeZoneMinute=4\nLatitudeDegree=91\n"
                                        "LatitudeMinute=75\nLongitudeDegree=-180\nLongitudeMinute=x\n"),
                        false);
    EXPECT_FALSE(p.HasMain);
    EXPECT_TRUE(p.HasLocale);
    EXPECT_EQ(p.ProgramLanguage, std::nullopt);
    EXPECT_EQ(p.DeviceLanguage, 1);
    EXPECT_EQ(p.TimeZoneHour, 25);
    EXPECT_EQ(p.TimeZoneMinute, std::nullopt);
    EXPECT_EQ(p.LatitudeDegree, std::nullopt);
    EXPECT_EQ(p.LatitudeMinute, 75);  // the minutes field limits it later
    EXPECT_EQ(p.LongitudeDegree, -180);
    EXPECT_EQ(p.LongitudeMinute, 0);  // not an integer counts as 0
    EXPECT_EQ(ReadPreferences(TIniFile::Parse("[Locale]\nProgramLanguage=1\n"), false).ProgramLanguage, 1);
}

TEST(Preferences, WithDebugIsReadAndNeverWritten) {
    TIniFile ini = TIniFile::Parse("[Main]\nWithDebug=1\nDetectCOM=0\n[Mine]\nx=y\n");
    EXPECT_EQ(ReadPreferences(ini, false).WithDebug, true);
    TPreferencesToWrite values;
    values.ComPort = "COM 3";
    values.DetectCOM = true;
    values.ProgramLanguage = 1;
    values.TimeZoneHour = 13;
    values.LatitudeDegree = 52;
    values.LatitudeMinute = 3;
    values.LongitudeDegree = -5;
    values.LongitudeMinute = 27;
    // DetectCOM true removes the existing DetectCOM=0 line, while false writes "0". ComPort is
    // written quoted. The new [Locale] section goes after [Mine], with a blank line before it.
    // Fields left unset here, such as DeviceLanguage and TimeZoneMinute, are written as 0.
    WritePreferences(ini, values);
    EXPECT_EQ(
        ini.Serialize(),
        "[Main]\nWithDebug=1\nComPort='COM 3'\n[Mine]\nx=y\n\n[Locale]\nProgramLanguage=1\nDeviceLanguage=0\n"
        "TimeZoneHour=13\nTimeZoneMinute=0\nLatitudeDegree=52\nLatitudeMinute=3\nLongitudeDegree=-5\n"
        "LongitudeMinute=27\n");
    values.DetectCOM = false;
    WritePreferences(ini, values);
    EXPECT_EQ(ini.ReadString("Main", "DetectCOM", ""), "0");
}

TEST(Preferences, FileName) {
    // The first ".exe", in any case, becomes ".ini", so "a.exe.exe" keeps its second one. A name
    // without it gets ".ini" appended.
    EXPECT_EQ(PreferencesFileName("Velor.EXE"), "Velor.ini");
    EXPECT_EQ(PreferencesFileName("a.exe.exe"), "a.ini.exe");
    EXPECT_EQ(PreferencesFileName("velor"), "velor.ini");
}

TEST(Preferences, BesideTheProgramOnlyOutsideThePackageManagersFolders) {
    struct Case {
        const char* folder;
        bool beside;
    };
    // Only /usr and /opt as whole path components count: "/usr2/" and "/tmp/opt/" do not, so the
    // file goes beside the program there.
    for (const Case& c : {Case{"/usr/bin/", false}, Case{"/usr/local/bin/", false},
                          Case{"/opt/velor/", false}, Case{"/usr", false}, Case{"/home/ala/velor/", true},
                          Case{"/usr2/velor/", true}, Case{"/tmp/opt/", true}, Case{"C:\\Velor\\", true}}) {
        EXPECT_EQ(PreferencesBesideProgram(c.folder), c.beside) << c.folder;
    }
}

}  // namespace
}  // namespace velor
