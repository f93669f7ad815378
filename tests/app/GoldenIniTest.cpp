// A preferences file as closing the window leaves it, against the golden one: a
// change in what is written, where, or in which line ending fails here.
#include <gtest/gtest.h>

#include "app/IniFile.h"
#include "support/GoldenFiles.h"

namespace velor::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(GoldenIni, ClosingWritesTheGoldenFile) {
    TIniFile ini = TIniFile::Parse(kIniBeforeClosing);
    WritePreferences(ini, GoldenPreferences());
    EXPECT_EQ(Difference(Bytes(ini.Serialize()), ReadAll(GoldenPath(kGoldenIniName))), "");
}

TEST(GoldenIni, GoldenFileReadsAsWrittenAndClosingAgainChangesNothing) {
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(GoldenPath(kGoldenIniName)));
    const TStoredPreferences read = ReadPreferences(ini, false);
    const TPreferencesToWrite written = GoldenPreferences();
    EXPECT_EQ(read.ComPort, written.ComPort);
    EXPECT_EQ(read.DetectCOM, written.DetectCOM);
    EXPECT_EQ(read.WithDebug, true);
    EXPECT_EQ(read.ProgramLanguage, written.ProgramLanguage);
    EXPECT_EQ(read.DeviceLanguage, written.DeviceLanguage);
    EXPECT_EQ(read.TimeZoneHour, written.TimeZoneHour);
    EXPECT_EQ(read.TimeZoneMinute, written.TimeZoneMinute);
    EXPECT_EQ(read.LatitudeDegree, written.LatitudeDegree);
    EXPECT_EQ(read.LatitudeMinute, written.LatitudeMinute);
    EXPECT_EQ(read.LongitudeDegree, written.LongitudeDegree);
    EXPECT_EQ(read.LongitudeMinute, written.LongitudeMinute);

    WritePreferences(ini, written);
    EXPECT_EQ(Difference(Bytes(ini.Serialize()), ReadAll(GoldenPath(kGoldenIniName))), "");
}

}  // namespace
}  // namespace velor::test
