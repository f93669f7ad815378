// The golden files in tests/data and what they were made from; written again by
// tests/data/make-golden.sh only after a deliberate change of a file format.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Preferences.h"
#include "core/FirmwareVersion.h"
#include "support/TempFolder.h"

namespace velor::test {

// The default configuration as the code saves it for `version`: "default-01.04.ksc".
inline std::string GoldenConfigName(int version) {
    return "default-" + FirmwareVersionText(version) + ".ksc";
}
inline constexpr char kGoldenTariffName[] = "B23.tfa";
inline constexpr char kGoldenIniName[] = "velor.ini";

// The preferences file as the user left it before closing the window: a key of
// their own, a comment, Windows line endings.
inline constexpr std::string_view kIniBeforeClosing =
    "; Velor\r\n[Main]\r\nWithDebug=1\r\nComPort='COM 1'\r\n";
// What closing the window then wrote into it.
inline TPreferencesToWrite GoldenPreferences() {
    TPreferencesToWrite values;
    values.ComPort = "COM 3";
    values.DetectCOM = false;
    values.ProgramLanguage = 1;
    values.DeviceLanguage = 0;
    values.TimeZoneHour = 13;
    values.TimeZoneMinute = 0;
    values.LatitudeDegree = 52;
    values.LatitudeMinute = 14;
    values.LongitudeDegree = 21;
    values.LongitudeMinute = 1;
    return values;
}

inline std::string GoldenPath(const std::string& name) {
    return std::string(VELOR_TEST_DATA_DIR) + "/" + name;
}

// Empty when `actual` equals `golden`; otherwise the sizes and the first offset
// where they part.
inline std::string Difference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& golden) {
    if (actual == golden) return {};
    const auto parted = std::mismatch(actual.begin(), actual.end(), golden.begin(), golden.end());
    return std::to_string(actual.size()) + " bytes against " + std::to_string(golden.size()) +
           ", first difference at offset " + std::to_string(parted.first - actual.begin());
}

}  // namespace velor::test
