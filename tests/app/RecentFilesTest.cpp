/*
 * Keeps the recently opened files newest first, with no repeats and at most eight entries, plus
 * the last folder used. They are stored in a [RecentFiles] section as FileN keys and LastFolder.
 * Writing reuses the keys already present, adds the missing ones and leaves other sections alone.
 */
#include <gtest/gtest.h>

#include "app/RecentFiles.h"

namespace velor {
namespace {

TEST(RecentFiles, NewestFirstWithoutRepeatsUpToEight) {
    TRecentFiles recent;
    for (int n = 1; n <= 10; ++n) AddRecentFile(recent, "/k/" + std::to_string(n) + ".ksc");
    // After 1 to 10 the list holds 10 down to 3. Adding 5 again moves it to the front instead of
    // adding a copy, so 3 is not pushed out.
    AddRecentFile(recent, "/k/5.ksc");
    EXPECT_EQ(recent.Files, (std::vector<std::string>{"/k/5.ksc", "/k/10.ksc", "/k/9.ksc", "/k/8.ksc",
                                                      "/k/7.ksc", "/k/6.ksc", "/k/4.ksc", "/k/3.ksc"}));
}

TEST(RecentFiles, OwnSectionWrittenAndReadBackKeepingTheRest) {
    TIniFile ini =
        TIniFile::Parse("[Main]\r\nComPort='COM 2'\r\n[RecentFiles]\r\nFile1=/a.ksc\r\nFile3=/c.ksc\r\n");
    // Keys are read in order of their number, and the gap at File2 is skipped.
    TRecentFiles recent = ReadRecentFiles(ini);
    EXPECT_EQ(recent.Files, (std::vector<std::string>{"/a.ksc", "/c.ksc"}));
    EXPECT_EQ(recent.LastFolder, "");
    AddRecentFile(recent, "/d/b.ksc");
    recent.LastFolder = "/d";
    WriteRecentFiles(ini, recent);
    // File1 and File3 keep their places and File2 is appended, so the order in the file differs
    // from the list. The CRLF line ends of the parsed file are kept.
    EXPECT_EQ(
        ini.Serialize(),
        "[Main]\r\nComPort='COM 2'\r\n[RecentFiles]\r\nFile1=/d/b.ksc\r\nFile3=/c.ksc\r\nFile2=/a.ksc\r\n"
        "LastFolder=/d\r\n");
    const TRecentFiles back = ReadRecentFiles(ini);
    EXPECT_EQ(back.Files, (std::vector<std::string>{"/d/b.ksc", "/a.ksc", "/c.ksc"}));
    EXPECT_EQ(back.LastFolder, "/d");
}

TEST(RecentFiles, RepeatedAndEmptyEntriesAreSkipped) {
    // Section and key names match in any case. An empty value is skipped, and a repeated path
    // keeps only its first place.
    const TIniFile ini = TIniFile::Parse("[recentfiles]\nfile1=/a.ksc\nFile2=\nFile3=/a.ksc\nFile4=/b.ksc\n");
    EXPECT_EQ(ReadRecentFiles(ini).Files, (std::vector<std::string>{"/a.ksc", "/b.ksc"}));
}

}  // namespace
}  // namespace velor
