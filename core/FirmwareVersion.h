// Firmware version texts. Every place that reads one (the firmware choice, the
// command line, the device identification, the simulator) reads it the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velor {

struct TFirmwareVersion;  // core/Common.h: the header's two bytes

constexpr int kFirstVersion = 100;  // 01.00
constexpr int kLastVersion = 104;   // 01.04

// The text as a decimal number with "." whatever the locale, times 100 and rounded:
// "01.04", "1.04" and "1.040" give 104, "1" gives 100, "1.4" gives 140 (firmware 01.40).
// Nothing for text that is no such number (signs, spaces, "," or exponents included).
std::optional<int> ParseVersionNumber(std::string_view text);

// 01.00 .. 01.04: the versions whose image the program knows.
bool IsSupportedVersion(int version);

// ParseVersionNumber limited to the supported versions.
std::optional<int> ParseFirmwareVersion(std::string_view text);

// Why ParseFirmwareVersion refuses `text`, in one line for the command line; empty when it does not.
std::string FirmwareVersionRefusal(std::string_view text);

// The version x 100 a header's two bytes carry, and the bytes of a version: the only
// places that know how the image stores it.
int VersionNumber(const TFirmwareVersion& bytes);
TFirmwareVersion VersionBytes(int version);

// "01.04" for 104: major and minor as two digits each.
std::string FirmwareVersionText(int version);
// "1.04" for 104, as the device's identification names it after "v".
std::string IdentificationVersionText(int version);

}  // namespace velor
