// The INI reader and the preferences on arbitrary text: what is read lies in
// its range, and what closing writes reads back as written, whatever else the
// file holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/IniFile.h"
#include "app/Preferences.h"

using namespace velor;

namespace {

// Passes when every value ReadPreferences filled lies in its allowed range. An absent optional
// passes, so only values actually read are constrained. The port must begin with "COM " unless
// portPaths also allows a path that starts with '/'.
void CheckRanges(const TStoredPreferences& p, bool portPaths) {
    FUZZ_CHECK(p.ComPort.starts_with("COM ") || (portPaths && p.ComPort.starts_with('/')));
    // An empty optional counts as within range. For example, within(5, 0, 3) is false, while
    // within(nullopt, 0, 3) is true.
    const auto within = [](const std::optional<int>& value, int low, int high) {
        return !value || (*value >= low && *value <= high);
    };
    FUZZ_CHECK(within(p.ProgramLanguage, 0, kProgramLanguageCount - 1));
    FUZZ_CHECK(within(p.DeviceLanguage, 0, kDeviceLanguageCount - 1));
    FUZZ_CHECK(within(p.TimeZoneHour, 0, kTimeZoneHourCount - 1));
    FUZZ_CHECK(within(p.TimeZoneMinute, 0, kTimeZoneMinuteCount - 1));
    // The minutes are held to the same bounds as their degrees: ±90 for latitude and ±180 for
    // longitude.
    FUZZ_CHECK(within(p.LatitudeDegree, -90, 90) && within(p.LatitudeMinute, -90, 90));
    FUZZ_CHECK(within(p.LongitudeDegree, -180, 180) && within(p.LongitudeMinute, -180, 180));
}

// What the main window writes when it closes with the controls as the file set them.
TPreferencesToWrite ToWrite(const TStoredPreferences& p) {
    TPreferencesToWrite v;
    v.ComPort = p.ComPort;
    // An unset DetectCOM becomes true and every unset number becomes 0. CheckReadBack then expects
    // these to come back as present values.
    v.DetectCOM = p.DetectCOM.value_or(true);
    v.ProgramLanguage = p.ProgramLanguage.value_or(0);
    v.DeviceLanguage = p.DeviceLanguage.value_or(0);
    v.TimeZoneHour = p.TimeZoneHour.value_or(0);
    v.TimeZoneMinute = p.TimeZoneMinute.value_or(0);
    v.LatitudeDegree = p.LatitudeDegree.value_or(0);
    v.LatitudeMinute = p.LatitudeMinute.value_or(0);
    v.LongitudeDegree = p.LongitudeDegree.value_or(0);
    v.LongitudeMinute = p.LongitudeMinute.value_or(0);
    return v;
}

void CheckReadBack(const TStoredPreferences& p, const TPreferencesToWrite& v) {
    // Both sections must exist after WritePreferences, even when the input text had neither.
    FUZZ_CHECK(p.HasMain && p.HasLocale);
    FUZZ_CHECK(p.ComPort == v.ComPort);
    // DetectCOM is compared through value_or(true). The numeric optionals are compared against
    // plain ints, so each must come back present and equal to what was written.
    FUZZ_CHECK(p.DetectCOM.value_or(true) == v.DetectCOM);
    FUZZ_CHECK(p.ProgramLanguage == v.ProgramLanguage && p.DeviceLanguage == v.DeviceLanguage);
    FUZZ_CHECK(p.TimeZoneHour == v.TimeZoneHour && p.TimeZoneMinute == v.TimeZoneMinute);
    FUZZ_CHECK(p.LatitudeDegree == v.LatitudeDegree && p.LatitudeMinute == v.LatitudeMinute);
    FUZZ_CHECK(p.LongitudeDegree == v.LongitudeDegree && p.LongitudeMinute == v.LongitudeMinute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TIniFile ini = TIniFile::Parse(text);
    // The parity of the input length chooses whether port paths are accepted. This covers both
    // reading modes without using up input bytes.
    const bool portPaths = size % 2 == 0;
    const TStoredPreferences stored = ReadPreferences(ini, portPaths);
    CheckRanges(stored, portPaths);

    const TPreferencesToWrite written = ToWrite(stored);
    // The write goes into the same parsed ini, so any other sections and keys from the input stay.
    // The read-back then passes through Serialize and a fresh Parse.
    WritePreferences(ini, written);
    CheckReadBack(ReadPreferences(TIniFile::Parse(ini.Serialize()), portPaths), written);

    // These run only to exercise them on arbitrary text; their results are not checked.
    ParseBool(text);
    PreferencesFileName(std::string(text));
    return 0;
}
