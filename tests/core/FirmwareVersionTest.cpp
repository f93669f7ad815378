/*
 * Checks how firmware version texts are read into numbers of the form major × 100 + minor, and the
 * narrower acceptance of versions 01.00 to 01.04 together with its refusal message. It also checks
 * the two-digit text form. One table drives all three parsing functions, so they cannot disagree
 * on any text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/FirmwareVersion.h"

namespace velor {
namespace {

// Expected results for one version text; Number is nullopt when the text is not read as a version
// at all.
struct TVersionCase {
    const char* Text;
    std::optional<int> Number;  // ParseVersionNumber
    bool Supported;             // ParseFirmwareVersion gives Number
};

// The digits after the point are hundredths, so 1.4 reads as 140 and 1.045 rounds to 104. Signs,
// spaces, exponents, commas, words and overly large numbers are rejected outright.
const TVersionCase kCases[] = {
    {"01.00", 100, true},
    {"1.00", 100, true},
    {"1", 100, true},
    {"1.0", 100, true},
    {"01.01", 101, true},
    {"1.01", 101, true},
    {"01.04", 104, true},
    {"1.04", 104, true},
    {"1.040", 104, true},
    {"001.04", 104, true},
    {"1.045", 104, true},  // 104.4999... to the nearest
    {"1.4", 140, false},   // 01.40, not 01.04
    {"01.4", 140, false},
    {"1.05", 105, false},
    {"01.05", 105, false},
    {"0.99", 99, false},
    {"2.04", 204, false},
    {"0", 0, false},
    {"", std::nullopt, false},
    {"01,04", std::nullopt, false},
    {" 1.04", std::nullopt, false},
    {"1.04 ", std::nullopt, false},
    {"+1.04", std::nullopt, false},
    {"-1.04", std::nullopt, false},
    {"1e2", std::nullopt, false},
    {"1.0a", std::nullopt, false},
    {"v1.04", std::nullopt, false},
    {"nan", std::nullopt, false},
    {"inf", std::nullopt, false},
    {"99999999999999999999", std::nullopt, false},
};

TEST(FirmwareVersion, TextsReadAsOneNumberEverywhere) {
    for (const TVersionCase& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.Text + "\"");
        EXPECT_EQ(ParseVersionNumber(c.Text), c.Number);
        EXPECT_EQ(ParseFirmwareVersion(c.Text), c.Supported ? c.Number : std::nullopt);
        // An empty refusal message means the version is accepted.
        EXPECT_EQ(FirmwareVersionRefusal(c.Text).empty(), c.Supported);
    }
}

TEST(FirmwareVersion, RefusalNamesTheVersionRead) {
    // A text that parses but is unsupported is shown with the version read from it; a text that
    // does not parse is called not a firmware version.
    EXPECT_EQ(FirmwareVersionRefusal("1.4"),
              "firmware \"1.4\" is version 01.40; the supported versions are 01.00 to 01.04");
    EXPECT_EQ(FirmwareVersionRefusal("1,04"),
              "\"1,04\" is not a firmware version; the supported versions are 01.00 to 01.04");
}

TEST(FirmwareVersion, TextHasTwoDigitsEach) {
    for (int version = kFirstVersion; version <= kLastVersion; ++version) {
        EXPECT_TRUE(IsSupportedVersion(version));
        EXPECT_EQ(ParseFirmwareVersion(FirmwareVersionText(version)), version);
    }
    EXPECT_FALSE(IsSupportedVersion(kFirstVersion - 1));
    EXPECT_FALSE(IsSupportedVersion(kLastVersion + 1));
    EXPECT_EQ(FirmwareVersionText(104), "01.04");
    // The text form is a two-digit major, a point and a two-digit minor, even outside the
    // supported range.
    EXPECT_EQ(FirmwareVersionText(140), "01.40");
    EXPECT_EQ(FirmwareVersionText(213), "02.13");
}

}  // namespace
}  // namespace velor
