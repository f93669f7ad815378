/*
 * Reads and writes the program's preferences in an ini file's Main and Locale sections, and
 * converts the locale part to and from the device's TLocale. ReadPreferences turns keys into
 * range-checked optionals, and ApplyLocalePreferences lays only the present ones over a locale. On
 * closing, StoreLocalePreferences fills TPreferencesToWrite from the locale, and WritePreferences
 * writes it.
 */
#include "app/Preferences.h"

#include <algorithm>
#include <cctype>

#include "app/PageRules.h"

namespace velor {
namespace {

// Integer keys: missing keys are absent, text that is no integer counts as 0.
std::optional<int> ReadRanged(const TIniFile& ini, const char* key, int low, int high) {
    // A missing key gives nullopt rather than 0, so the control keeps its state instead of jumping
    // to the first entry.
    if (!ini.ValueExists(kLocaleSection, key)) return std::nullopt;
    const int value = ini.ReadInteger(kLocaleSection, key, 0);
    // An out-of-range value is dropped like a missing one: with kProgramLanguageCount 2 the range
    // is 0..1, so a stored 2 reads as absent.
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

TStoredPreferences ReadPreferences(const TIniFile& ini, bool portPaths) {
    TStoredPreferences p;
    // Without a Main section, DetectCOM and WithDebug stay absent and ComPort keeps its "COM 1"
    // default.
    p.HasMain = ini.SectionExists(kMainSection);
    if (p.HasMain) {
        p.DetectCOM = ini.ReadBool(kMainSection, "DetectCOM");
        p.ComPort = ini.ReadString(kMainSection, "ComPort", "COM 1");
        // A stored port survives only as "COM n" (with the space) or, where portPaths is set, as
        // an absolute path; "/dev/ttyUSB0" elsewhere, or "COM1", falls back to "COM 1".
        const bool isPath = portPaths && p.ComPort.starts_with('/');
        if (!p.ComPort.starts_with("COM ") && !isPath) p.ComPort = "COM 1";
        p.WithDebug = ini.ReadBool(kMainSection, "WithDebug");
    }
    p.HasLocale = ini.SectionExists(kLocaleSection);
    if (p.HasLocale) {
        p.ProgramLanguage = ReadRanged(ini, "ProgramLanguage", 0, kProgramLanguageCount - 1);
        p.DeviceLanguage = ReadRanged(ini, "DeviceLanguage", 0, kDeviceLanguageCount - 1);
        // The time zone keys hold positions in the combo lists, not hours and minutes;
        // ApplyLocalePreferences maps them with TimeZoneHourAt and TimeZoneMinuteAt.
        p.TimeZoneHour = ReadRanged(ini, "TimeZoneHour", 0, kTimeZoneHourCount - 1);
        p.TimeZoneMinute = ReadRanged(ini, "TimeZoneMinute", 0, kTimeZoneMinuteCount - 1);
        // The minutes fields limit an accepted value to their own ranges.
        p.LatitudeDegree = ReadRanged(ini, "LatitudeDegree", -90, 90);
        p.LatitudeMinute = ReadRanged(ini, "LatitudeMinute", -90, 90);
        p.LongitudeDegree = ReadRanged(ini, "LongitudeDegree", -180, 180);
        p.LongitudeMinute = ReadRanged(ini, "LongitudeMinute", -180, 180);
    }
    return p;
}

void WritePreferences(TIniFile& ini, const TPreferencesToWrite& v) {
    // The port is written inside single quotes; an empty selection is written as ''.
    ini.WriteString(kMainSection, "ComPort", "'" + v.ComPort + "'");
    // Only detection turned off leaves a key, "0"; turning it on removes the key.
    if (v.DetectCOM)
        ini.DeleteKey(kMainSection, "DetectCOM");
    else
        ini.WriteString(kMainSection, "DetectCOM", "0");
    ini.WriteInteger(kLocaleSection, "ProgramLanguage", v.ProgramLanguage);
    ini.WriteInteger(kLocaleSection, "DeviceLanguage", v.DeviceLanguage);
    ini.WriteInteger(kLocaleSection, "TimeZoneHour", v.TimeZoneHour);
    ini.WriteInteger(kLocaleSection, "TimeZoneMinute", v.TimeZoneMinute);
    ini.WriteInteger(kLocaleSection, "LatitudeDegree", v.LatitudeDegree);
    ini.WriteInteger(kLocaleSection, "LatitudeMinute", v.LatitudeMinute);
    ini.WriteInteger(kLocaleSection, "LongitudeDegree", v.LongitudeDegree);
    ini.WriteInteger(kLocaleSection, "LongitudeMinute", v.LongitudeMinute);
}

// A folder counts as managed when it lies below /usr/ or /opt/ or is that folder itself without
// the slash: "/usr/local/bin" and "/opt" give false, "/usrx" gives true.
bool PreferencesBesideProgram(std::string_view programFolder) {
    for (const std::string_view managed : {"/usr/", "/opt/"})
        if (programFolder.starts_with(managed) || programFolder == managed.substr(0, managed.size() - 1))
            return false;
    return true;
}

std::string PreferencesFileName(const std::string& appName) {
    std::string lower = appName;
    // Lower-casing each byte keeps the length, so the position found in the copy also cuts the
    // original, and the original case of the rest survives: "Velor.EXE" gives "Velor.ini",
    // "a.exe.bak" gives "a.ini.bak".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find(".exe");
    if (at == std::string::npos) return appName + ".ini";
    return appName.substr(0, at) + ".ini" + appName.substr(at + 4);
}

void ApplyLocalePreferences(const TStoredPreferences& p, TLocale& locale) {
    if (p.DeviceLanguage) locale.DeviceLanguage = static_cast<uint8_t>(*p.DeviceLanguage);
    if (p.TimeZoneHour) locale.TimeZone.Hour = static_cast<int8_t>(TimeZoneHourAt(*p.TimeZoneHour));
    if (p.TimeZoneMinute) locale.TimeZone.Minute = static_cast<uint8_t>(TimeZoneMinuteAt(*p.TimeZoneMinute));
    const auto apply = [](TCoordinate& c, const std::optional<int>& degrees,
                          const std::optional<int>& minutes, int limit) {
        if (degrees) c.Degree = static_cast<int16_t>(*degrees);
        if (minutes) c.Minute = static_cast<int8_t>(*minutes);
        // The limits are applied even when neither key was stored, so the locale's own coordinate
        // is normalised too; when the degree leaves no room for minutes they become 0, and the
        // minute is then raised to at least the minimum.
        const TMinuteLimits limits = CoordinateMinuteLimits(c.Degree, limit);
        if (!limits.Enabled) c.Minute = 0;
        c.Minute = static_cast<int8_t>(std::max<int>(c.Minute, limits.Minimum));
    };
    apply(locale.Coordinates.Latitude, p.LatitudeDegree, p.LatitudeMinute, kLatitudeLimit);
    apply(locale.Coordinates.Longitude, p.LongitudeDegree, p.LongitudeMinute, kLongitudeLimit);
}

void StoreLocalePreferences(const TLocale& locale, TPreferencesToWrite& v) {
    v.DeviceLanguage = locale.DeviceLanguage;
    // A negative position is stored as 0, the first list entry.
    v.TimeZoneHour = std::max(TimeZoneHourPosition(locale.TimeZone.Hour), 0);
    v.TimeZoneMinute = std::max(TimeZoneMinutePosition(locale.TimeZone.Minute), 0);
    v.LatitudeDegree = locale.Coordinates.Latitude.Degree;
    v.LatitudeMinute = locale.Coordinates.Latitude.Minute;
    v.LongitudeDegree = locale.Coordinates.Longitude.Degree;
    v.LongitudeMinute = locale.Coordinates.Longitude.Minute;
}

}  // namespace velor
