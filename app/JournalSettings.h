// The journal's preferences: its limits and whether the window keeps what a write replaces.
#pragma once

#include <string>

#include "app/IniFile.h"
#include "app/Journal.h"

namespace velor {

inline constexpr char kJournalSection[] = "Journal";
constexpr int kJournalMaxMegabytes = 100'000;
constexpr int kJournalMaxEntries = 100'000;

struct TJournalSettings {
    TJournalLimits Limits;
    bool KeepPrevious = true;  // read the device before a write and journal what it held
    bool operator==(const TJournalSettings&) const = default;
};

// Keys MaxMegabytes (1..100000), MaxEntries (1..100000) and KeepPrevious; a value missing
// or out of range keeps the default.
TJournalSettings ReadJournalSettings(const TIniFile& ini);
void WriteJournalSettings(TIniFile& ini, const TJournalSettings& settings);

inline constexpr char kJournalFolderVariable[] = "VELOR_JOURNAL_DIR";
inline constexpr char kJournalFolderName[] = "journal";

// Where the journal lives: the folder the environment variable names when it is set;
// else journal/ beside the program, for a copy that keeps its preferences there and may
// write its folder; else journal/ in the user's data folder.
std::string JournalFolder(const std::string& variable, const std::string& programFolder,
                          bool programFolderWritable, const std::string& userDataFolder);

}  // namespace velor
