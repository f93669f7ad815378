// The program's stored preferences: which keys exist, how each is read (with its
// range) and the order in which they are written when the main window closes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/IniFile.h"
#include "core/Common.h"
#include "core/SettingsLimits.h"

namespace velor {

inline constexpr char kMainSection[] = "Main";
inline constexpr char kLocaleSection[] = "Locale";

// Entry counts of the combos whose indexes are stored.
constexpr int kProgramLanguageCount = 2;
constexpr int kTimeZoneHourCount = 26;
constexpr int kTimeZoneMinuteCount = 4;

// What the file says, each value already checked against its range; a value that
// is missing, unreadable or out of range is absent and the control keeps its state.
struct TStoredPreferences {
    bool HasMain = false;
    std::optional<bool> DetectCOM;
    std::string ComPort = "COM 1";
    std::optional<bool> WithDebug;

    bool HasLocale = false;
    std::optional<int> ProgramLanguage;
    std::optional<int> DeviceLanguage;
    std::optional<int> TimeZoneHour;
    std::optional<int> TimeZoneMinute;
    std::optional<int> LatitudeDegree;
    std::optional<int> LatitudeMinute;
    std::optional<int> LongitudeDegree;
    std::optional<int> LongitudeMinute;
};

// `portPaths`: the platform names ports by device path (/dev/ttyUSB0), so a stored
// absolute path is kept as well as a "COM n" name.
TStoredPreferences ReadPreferences(const TIniFile& ini, bool portPaths);

// What closing writes, in this order.
struct TPreferencesToWrite {
    std::string ComPort;  // text of the selected port entry, empty for none
    bool DetectCOM = true;
    int ProgramLanguage = 0;
    int DeviceLanguage = 0;
    int TimeZoneHour = 0;
    int TimeZoneMinute = 0;
    int LatitudeDegree = 0;
    int LatitudeMinute = 0;
    int LongitudeDegree = 0;
    int LongitudeMinute = 0;
};

// "WithDebug" is never written, so a key the user added survives.
void WritePreferences(TIniFile& ini, const TPreferencesToWrite& values);

// The preferences file's name for an executable's file name: its first ".exe"
// (any case) becomes ".ini"; a name without ".exe" gets ".ini" appended.
std::string PreferencesFileName(const std::string& appName);

// Whether a program in `programFolder` may keep its preferences beside itself (when
// that folder is writable): a copy the user unpacked may, a program installed into
// a folder the package manager owns (/usr, /opt) never does.
bool PreferencesBesideProgram(std::string_view programFolder);

// The device locale the preferences remember, as list positions, over `locale`;
// minutes the degrees leave no room for become 0.
void ApplyLocalePreferences(const TStoredPreferences& stored, TLocale& locale);
// The device locale as the preferences remember it.
void StoreLocalePreferences(const TLocale& locale, TPreferencesToWrite& values);

}  // namespace velor
