/*
 * Tests TIniFile, the preferences store, through parsing, reading, writing, serializing and
 * saving. Reads find sections and keys whatever their case, and values come back with their quotes
 * removed. Writes must leave every untouched byte alone, keep comments and unknown sections, and
 * use the file's own line ending. Most tests parse text with Parse, apply writes and compare
 * Serialize with the expected bytes. The cycle and save tests instead go through real files in the
 * temp folder and remove that folder afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/IniFile.h"

namespace velor {
namespace {

// CRLF endings, a comment, single- and double-quoted values, a blank line and a second section, so
// that each kind of line is covered by the reads and writes below.
const char* const kSample =
    "; user's notes\r\n"
    "[main]\r\n"
    "ComPort = 'COM 3'\r\n"
    "Other=\"quoted value\"\r\n"
    "\r\n"
    "[Extra]\r\n"
    "keep=me\r\n";

// Sections and keys match in any case, both quote styles are removed, and a missing key returns
// the caller's default.
TEST(TIniFile, ReadsWithoutRegardToCaseAndStripsQuotes) {
    const TIniFile ini = TIniFile::Parse(kSample);
    EXPECT_TRUE(ini.SectionExists("MAIN"));
    EXPECT_FALSE(ini.SectionExists("Locale"));
    EXPECT_EQ(ini.ReadString("Main", "comport", "x"), "COM 3");
    EXPECT_EQ(ini.ReadString("Main", "OTHER", "x"), "quoted value");
    EXPECT_EQ(ini.ReadString("Main", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("extra", "KEEP", ""), "me");
}

// Expected: ComPort is changed in place with its spelling and blanks kept, DetectCOM goes after
// main's last key and before the blank line, Other's line is removed, and the new Locale section
// comes last after a blank line, all with CRLF.
TEST(TIniFile, WritingKeepsUnknownSectionsKeysAndComments) {
    TIniFile ini = TIniFile::Parse(kSample);
    ini.WriteString("MAIN", "comport", "'COM 5'");
    ini.WriteString("Main", "DetectCOM", "0");
    ini.WriteInteger("Locale", "ProgramLanguage", 1);
    ini.DeleteKey("main", "other");
    EXPECT_EQ(ini.Serialize(),
              "; user's notes\r\n"
              "[main]\r\n"
              "ComPort = 'COM 5'\r\n"
              "DetectCOM=0\r\n"
              "\r\n"
              "[Extra]\r\n"
              "keep=me\r\n"
              "\r\n"
              "[Locale]\r\n"
              "ProgramLanguage=1\r\n");
}

// Untouched lines keep their bytes; a changed value keeps its key's spelling and blanks;
// added lines use the file's (first line's) ending.
TEST(TIniFile, WritingKeepsEveryUntouchedByte) {
    // An empty after means Serialize must give back before unchanged.
    struct Case {
        const char* name;
        std::string before;
        std::vector<std::pair<const char*, const char*>> writes;  // Main's keys
        std::string after;
    };
    // A changed value loses the trailing blanks after it but keeps those before it; writing 'COM
    // 3' over "COM 3" counts as unchanged; an empty file has no ending to copy and gets LF; a last
    // line without an ending gains one only when a line is added after it.
    const Case cases[] = {
        {"unchanged value with blanks and quotes", "  ComPort = 'COM 3'  \n", {}, ""},
        {"same value written",
         "[Main]\n  ComPort = 'COM 3'\nDetectCOM=0\n",
         {{"ComPort", "'COM 3'"}, {"detectcom", "0"}},
         ""},
        {"same value, other quotes", "[Main]\r\nComPort=\"COM 3\"\r\n", {{"ComPort", "'COM 3'"}}, ""},
        {"CRLF kept",
         "; notes\r\n\r\n[Main]\r\nComPort='COM 1'\r\n[Other]\r\nx = y\r\n",
         {{"ComPort", "'COM 2'"}},
         "; notes\r\n\r\n[Main]\r\nComPort='COM 2'\r\n[Other]\r\nx = y\r\n"},
        {"changed value keeps the key's spelling",
         "[main]\n  comport =  'COM 3' \n",
         {{"ComPort", "'COM 4'"}},
         "[main]\n  comport =  'COM 4'\n"},
        {"extra CRs kept", ";c\r\r\n[Main]\r\nA=1\r\r\n\r\r\n", {}, ""},
        {"mixed endings kept", "[Main]\nA=1\r\nB=2\n", {{"A", "3"}}, "[Main]\nA=3\r\nB=2\n"},
        {"new key in CRLF file",
         "[Main]\r\nA=1\r\n\r\n[X]\r\n",
         {{"B", "2"}},
         "[Main]\r\nA=1\r\nB=2\r\n\r\n[X]\r\n"},
        {"new section in CRLF file", "; only\r\n", {{"B", "2"}}, "; only\r\n\r\n[Main]\r\nB=2\r\n"},
        {"last line without ending", "[Main]\r\nA=1", {{"B", "2"}}, "[Main]\r\nA=1\r\nB=2\r\n"},
        {"changed last line without ending", "[Main]\r\nA=1", {{"A", "2"}}, "[Main]\r\nA=2"},
        {"empty file", "", {{"A", "1"}}, "[Main]\nA=1\n"},
    };
    for (const Case& c : cases) {
        // Tags any failure inside the loop with the case name.
        SCOPED_TRACE(c.name);
        TIniFile ini = TIniFile::Parse(c.before);
        // Keys are passed as spelled in the case, so "detectcom" must match the existing
        // DetectCOM.
        for (const auto& [key, value] : c.writes) ini.WriteString("Main", key, value);
        EXPECT_EQ(ini.Serialize(), c.after.empty() ? c.before : c.after);
    }
}

// Load and save cycles through the file leave it as it was.
TEST(TIniFile, LoadSaveCyclesKeepTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "velor_ini_cycles";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "velor.ini").string();
    // The doubled CR and the indented key must survive three load, write-same-value, save cycles
    // byte for byte.
    const std::string bytes =
        ";c\r\r\n[Main]\r\n  ComPort = 'COM 3'\r\n\r\n[Locale]\r\nProgramLanguage=1\r\n";
    std::ofstream(path, std::ios::binary) << bytes;
    for (int cycle = 0; cycle < 3; ++cycle) {
        TIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(path));
        ini.WriteString("Main", "ComPort", "'COM 3'");
        ini.WriteInteger("Locale", "ProgramLanguage", 1);
        ASSERT_TRUE(ini.SaveToFile(path));
    }
    {
        std::ifstream file(path, std::ios::binary);  // closed before the removal, which Windows needs
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes);
    }
    std::filesystem::remove_all(dir);
}

// "$1F" reads as hex 31 and blanks around a number are allowed; text and a number too large for
// int give the default. Booleans: words in any case, nonzero numbers true, "0" and "0.0" false,
// and empty or unknown text nullopt.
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
    // The explicit count keeps the leading NUL byte, which a constructor taking only a C string
    // would stop at.
    const std::string garbage("\0\xff[[=]\n=novalue\n[unterminated\nkey\n\n[]\nx=1", 40);
    const TIniFile ini = TIniFile::Parse(garbage);
    (void)ini.Serialize();
    // x comes after the "[]" header, not under Main, so it must not be found there.
    EXPECT_FALSE(ini.ValueExists("Main", "x"));
}

// Covers a successful save and reload, and failures: loading a missing file and saving into a
// missing directory both return false.
TEST(TIniFile, SavesAtomicallyAndLoadsBack) {
    const auto dir = std::filesystem::temp_directory_path() / "velor_ini_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "velor.ini").string();
    TIniFile ini;
    ini.WriteString("Main", "ComPort", "'COM 2'");
    ASSERT_TRUE(ini.SaveToFile(path));
    // No path + ".tmp" file may remain after a successful save.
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
