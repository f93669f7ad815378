/*
 * Keeps the recent configuration files and the dialogs' last folder under the RecentFiles section;
 * AddRecentFile updates the list in memory, and WriteRecentFiles writes it back.
 */
#include "app/RecentFiles.h"

#include <algorithm>

namespace velor {
namespace {

std::string FileKey(int number) {
    return "File" + std::to_string(number);
}

}  // namespace

TRecentFiles ReadRecentFiles(const TIniFile& ini) {
    TRecentFiles recent;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const std::string file = ini.ReadString(kRecentSection, FileKey(n), "");
        // Blank keys are skipped and later entries move up; a repeated path keeps only its first,
        // newest place.
        if (!file.empty() && std::ranges::find(recent.Files, file) == recent.Files.end())
            recent.Files.push_back(file);
    }
    recent.LastFolder = ini.ReadString(kRecentSection, "LastFolder", "");
    return recent;
}

void WriteRecentFiles(TIniFile& ini, const TRecentFiles& recent) {
    for (int n = 1; n <= kRecentFileCount; ++n) {
        // Keys past the list's end are deleted, so a shorter list leaves no stale entries.
        if (n <= static_cast<int>(recent.Files.size()))
            ini.WriteString(kRecentSection, FileKey(n), recent.Files[n - 1]);
        else
            ini.DeleteKey(kRecentSection, FileKey(n));
    }
    if (recent.LastFolder.empty())
        ini.DeleteKey(kRecentSection, "LastFolder");
    else
        ini.WriteString(kRecentSection, "LastFolder", recent.LastFolder);
}

void AddRecentFile(TRecentFiles& recent, const std::string& path) {
    // Erasing first makes an existing entry move rather than repeat: [a, b, c] plus b gives [b, a,
    // c].
    std::erase(recent.Files, path);
    recent.Files.insert(recent.Files.begin(), path);
    if (recent.Files.size() > kRecentFileCount) recent.Files.resize(kRecentFileCount);
}

}  // namespace velor
