/*
 * Converts firmware versions between text, a number scaled by 100, and the header's major and
 * minor bytes. ParseVersionNumber is the only parser. ParseFirmwareVersion and
 * FirmwareVersionRefusal both build on it, so a text one refuses is explained by the other.
 */
#include "core/FirmwareVersion.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Common.h"

namespace velor {
namespace {

constexpr int kMinorsPerMajor = 100;

// Major (at least `majorDigits` wide) and minor of a version x 100, unbounded:
// refusals name any number given.
std::string VersionText(int version, int majorDigits) {
    char text[32];
    // The width comes from majorDigits: 104 gives "01.04" with 2 and "1.04" with 1, and a version
    // of 5 gives "00.05" with 2.
    std::snprintf(text, sizeof text, "%0*d.%02d", majorDigits, version / kMinorsPerMajor,
                  version % kMinorsPerMajor);
    return text;
}

}  // namespace

std::optional<int> ParseVersionNumber(std::string_view text) {
    // from_chars takes neither "+" nor an exponent in fixed form, but it does take "-".
    if (text.empty() || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed, so "1.04x", " 1.04" and "1,04" are refused.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const double scaled = std::nearbyint(value * kMinorsPerMajor);  // halves to even
    if (!(scaled <= INT_MAX)) return std::nullopt;                  // also "nan" and "inf"
    // Negative texts were refused first, so no lower bound is needed before the cast.
    return static_cast<int>(scaled);
}

bool IsSupportedVersion(int version) {
    return version >= kFirstVersion && version <= kLastVersion;
}

std::optional<int> ParseFirmwareVersion(std::string_view text) {
    const std::optional<int> version = ParseVersionNumber(text);
    if (!version || !IsSupportedVersion(*version)) return std::nullopt;
    return version;
}

std::string FirmwareVersionRefusal(std::string_view text) {
    const std::string supported = "the supported versions are " + FirmwareVersionText(kFirstVersion) +
                                  " to " + FirmwareVersionText(kLastVersion);
    const std::string quoted = "\"" + std::string(text) + "\"";
    const std::optional<int> version = ParseVersionNumber(text);
    if (!version) return quoted + " is not a firmware version; " + supported;
    // A supported version needs no explanation; "2.00" instead gives: firmware "2.00" is version
    // 02.00; the supported versions are 01.00 to 01.04.
    if (IsSupportedVersion(*version)) return {};
    return "firmware " + quoted + " is version " + FirmwareVersionText(*version) + "; " + supported;
}

std::string FirmwareVersionText(int version) {
    return VersionText(version, 2);
}

std::string IdentificationVersionText(int version) {
    return VersionText(version, 1);
}

int VersionNumber(const TFirmwareVersion& bytes) {
    // Bytes {1, 4} give 104, and VersionBytes(104) gives them back.
    return bytes.Major * kMinorsPerMajor + bytes.Minor;
}

TFirmwareVersion VersionBytes(int version) {
    return {static_cast<uint8_t>(version / kMinorsPerMajor), static_cast<uint8_t>(version % kMinorsPerMajor)};
}

}  // namespace velor
