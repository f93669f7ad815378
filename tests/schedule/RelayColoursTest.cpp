#include <gtest/gtest.h>

#include "schedule/RelayColours.h"

namespace velor {
namespace {

TEST(RelayColours, ContrastRatioOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0xFFFFFF), 8.59, 0.01);
}

// Every relay colour, full and partial, made readable on a light and a dark page;
// a colour that already is stays as it is.
TEST(RelayColours, ReadableTextOnLightAndDarkBackgrounds) {
    const std::initializer_list<uint32_t> light{0xEFEFEF, 0xFFFFFF}, dark{0x202020, 0x000000};
    for (const auto& colours : {kRelayRgb, kRelayPartialRgb}) {
        for (const uint32_t colour : colours) {
            for (const auto& backgrounds : {light, dark}) {
                const uint32_t text = ReadableTextRgb(colour, backgrounds);
                for (const uint32_t background : backgrounds)
                    EXPECT_GE(ContrastRatio(text, background), kMinTextContrast)
                        << std::hex << colour << " on " << background << " gives " << text;
            }
        }
    }
    EXPECT_EQ(ReadableTextRgb(0x0000FF, light), 0x0000FFu);
    EXPECT_EQ(ReadableTextRgb(0xFF0000, {0x000000}), 0xFF0000u);
    // Lighter on a dark page, darker on a light one.
    EXPECT_GT(ReadableTextRgb(0x007000, dark) & 0xFF00, 0x7000u);
    EXPECT_LT(ReadableTextRgb(0x00AA00, light) & 0xFF00, 0xAA00u);
}

}  // namespace
}  // namespace velor
