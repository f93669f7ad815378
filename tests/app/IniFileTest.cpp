#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/IniFile.h"

namespace velor {
namespace {

const char* const kSample =
    "; user's notes\r\n"
    "[main]\r\n"
    "ComPort = 'COM 3'\r\n"
    "Other=\"quoted value\"\r\n"
    "\r\n"
    "[Extra]\r\n"
    "keep=me\r\n";

TEST(TIniFile, ReadsWithoutRegardToCaseAndStripsQuotes) {
    const TIniFile ini = TIniFile::Parse(kSample);
    EXPECT_TRUE(ini.SectionExists("MAIN"));
    EXPECT_FALSE(ini.SectionExists("Locale"));
    EXPECT_EQ(ini.ReadString("Main", "comport", "x"), "COM 3");
    EXPECT_EQ(ini.ReadString("Main", "OTHER", "x"), "quoted value");
    EXPECT_EQ(ini.ReadString("Main", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("extra", "KEEP", ""), "me");
}

TEST(TIniFile, WritingKeepsUnknownSectionsKeysAndComments) {
    TIniFile ini = TIniFile::Parse(kSample);
    ini.WriteString("MAIN", "comport", "'COM 5'");
    ini.WriteString("Main", "DetectCOM", "0");
    ini.WriteInteger("Locale", "ProgramLanguage", 1);
    ini.DeleteKey("main", "other");
    EXPECT_EQ(ini.Serialize(),
              "; user's notes\n"
              "[main]\n"
              "ComPort='COM 5'\n"
              "DetectCOM=0\n"
              "\n"
              "[Extra]\n"
              "keep=me\n"
              "\n"
              "[Locale]\n"
              "ProgramLanguage=1\n");
}

TEST(TIniFile, IntegerAndBooleanReadings) {
    const TIniFile ini = TIniFile::Parse(
        "[S]\nA=52\nB=-5\nC=abc\nD=$1F\nE= 7 \nF=99999999999\n"
        "T1=True\nT2=false\nT3=0\nT4=2\nT5=maybe\nT6=\nT7=0.0\n");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 52);
    EXPECT_EQ(ini.ReadInteger("S", "B", 0), -5);
    EXPECT_EQ(ini.ReadInteger("S", "C", 0), 0);
    EXPECT_EQ(ini.ReadInteger("S", "C", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "D", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "E", 0), 7);
    EXPECT_EQ(ini.ReadInteger("S", "F", 0), 0);
    EXPECT_EQ(ini.ReadInteger("S", "missing", 4), 4);
    EXPECT_EQ(ini.ReadBool("S", "T1"), true);
    EXPECT_EQ(ini.ReadBool("S", "T2"), false);
    EXPECT_EQ(ini.ReadBool("S", "T3"), false);
    EXPECT_EQ(ini.ReadBool("S", "T4"), true);
    EXPECT_EQ(ini.ReadBool("S", "T5"), std::nullopt);
    EXPECT_EQ(ini.ReadBool("S", "T6"), std::nullopt);
    EXPECT_EQ(ini.ReadBool("S", "T7"), false);
    EXPECT_EQ(ini.ReadBool("S", "missing"), std::nullopt);
}

TEST(TIniFile, SurvivesGarbage) {
    const std::string garbage("\0\xff[[=]\n=novalue\n[unterminated\nkey\n\n[]\nx=1", 40);
    const TIniFile ini = TIniFile::Parse(garbage);
    (void)ini.Serialize();
    EXPECT_FALSE(ini.ValueExists("Main", "x"));
}

TEST(TIniFile, SavesAtomicallyAndLoadsBack) {
    const auto dir = std::filesystem::temp_directory_path() / "velor_ini_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "velor.ini").string();
    TIniFile ini;
    ini.WriteString("Main", "ComPort", "'COM 2'");
    ASSERT_TRUE(ini.SaveToFile(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    TIniFile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.ReadString("main", "comport", ""), "COM 2");
    EXPECT_FALSE(loaded.LoadFromFile((dir / "none.ini").string()));
    EXPECT_FALSE(ini.SaveToFile((dir / "no" / "such" / "dir.ini").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velor
