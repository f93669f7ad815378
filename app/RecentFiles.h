// The configuration files used last and the folder of the file dialogs, kept in
// a section of their own in the preferences file.
#pragma once

#include <string>
#include <vector>

#include "app/IniFile.h"

namespace velor {

inline constexpr char kRecentSection[] = "RecentFiles";
inline constexpr int kRecentFileCount = 8;

struct TRecentFiles {
    std::vector<std::string> Files;  // newest first, at most kRecentFileCount
    std::string LastFolder;          // empty: the dialogs' default folder
};

// Keys File1..File8 and LastFolder; empty and repeated entries are skipped.
TRecentFiles ReadRecentFiles(const TIniFile& ini);
// Rewrites the section's keys; other sections stay as they are.
void WriteRecentFiles(TIniFile& ini, const TRecentFiles& recent);
// `path` moves to the front (added when new); the oldest beyond the limit go.
void AddRecentFile(TRecentFiles& recent, const std::string& path);

}  // namespace velor
