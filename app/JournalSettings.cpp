/*
 * Reads and writes the journal's settings in the ini file's Journal section and chooses the
 * journal's folder. Values read from the file are checked against fixed ranges, and the struct's
 * defaults apply whenever a value is missing or out of range.
 */
#include "app/JournalSettings.h"

#include "app/Preferences.h"

namespace velor {
namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

// Any value outside low..high, such as 0 or 200000 for MaxMegabytes, falls back to the default
// instead of being clamped.
int Within(const TIniFile& ini, const char* key, int low, int high, int fallback) {
    const int value = ini.ReadInteger(kJournalSection, key, fallback);
    return value >= low && value <= high ? value : fallback;
}

}  // namespace

TJournalSettings ReadJournalSettings(const TIniFile& ini) {
    TJournalSettings settings;
    // Stored in megabytes and held in bytes: a value of 50 becomes 52,428,800. The product is
    // 64-bit, so even 100000 megabytes fits.
    settings.Limits.MaxBytes =
        Within(ini, "MaxMegabytes", 1, kJournalMaxMegabytes, int(settings.Limits.MaxBytes / kMegabyte)) *
        kMegabyte;
    settings.Limits.MaxEntries =
        size_t(Within(ini, "MaxEntries", 1, kJournalMaxEntries, int(settings.Limits.MaxEntries)));
    // A missing key keeps the journal's default of reading the device before a write.
    settings.KeepPrevious = ini.ReadBool(kJournalSection, "KeepPrevious").value_or(true);
    return settings;
}

void WriteJournalSettings(TIniFile& ini, const TJournalSettings& settings) {
    ini.WriteInteger(kJournalSection, "MaxMegabytes", int(settings.Limits.MaxBytes / kMegabyte));
    ini.WriteInteger(kJournalSection, "MaxEntries", int(settings.Limits.MaxEntries));
    // The bool is written as 1 or 0 and read back by ReadBool.
    ini.WriteInteger(kJournalSection, "KeepPrevious", settings.KeepPrevious ? 1 : 0);
}

std::string JournalFolder(const std::string& variable, const std::string& programFolder,
                          bool programFolderWritable, const std::string& userDataFolder) {
    if (!variable.empty()) return variable;
    const bool beside = programFolderWritable && PreferencesBesideProgram(programFolder);
    std::string folder = beside ? programFolder : userDataFolder;
    // A separator is added only when the folder lacks one. An empty folder yields just "journal",
    // a relative path.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + kJournalFolderName;
}

}  // namespace velor
