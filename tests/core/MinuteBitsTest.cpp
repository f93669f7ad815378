#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/MinuteBits.h"

namespace velor {
namespace {

// Bit by bit: minute 8k + b is bit b of byte k, closed when its lowest bit is set.
std::vector<uint8_t> ReferencePack(const std::vector<uint8_t>& minutes) {
    std::vector<uint8_t> packed(minutes.size() / 8);
    for (size_t i = 0; i < minutes.size(); ++i)
        if (minutes[i] & 1) packed[i / 8] |= static_cast<uint8_t>(1 << (i % 8));
    return packed;
}

std::vector<uint8_t> ReferenceUnpack(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> minutes(packed.size() * 8);
    for (size_t i = 0; i < minutes.size(); ++i) minutes[i] = (packed[i / 8] >> (i % 8)) & 1;
    return minutes;
}

// Every length up to a few wide steps, so the wide steps and the byte-wise rest
// both meet random values, odd and even.
TEST(MinuteBits, EveryLengthMatchesTheBitByBitConversion) {
    std::mt19937 generator(5);
    for (size_t length = 0; length <= 70; ++length) {
        std::vector<uint8_t> minutes(8 * length);
        for (uint8_t& minute : minutes) minute = static_cast<uint8_t>(generator());
        std::vector<uint8_t> packed(length, 0xA5);
        PackMinuteBits(minutes.data(), packed.data(), length);
        EXPECT_EQ(packed, ReferencePack(minutes)) << length;

        for (uint8_t& byte : packed) byte = static_cast<uint8_t>(generator());
        std::vector<uint8_t> unpacked(8 * length, 0xA5);
        UnpackMinuteBits(packed.data(), unpacked.data(), length);
        EXPECT_EQ(unpacked, ReferenceUnpack(packed)) << length;
    }
}

TEST(MinuteBits, AllPackedValues) {
    std::vector<uint8_t> packed(256);
    for (int value = 0; value < 256; ++value) packed[value] = static_cast<uint8_t>(value);
    std::vector<uint8_t> minutes(8 * 256);
    UnpackMinuteBits(packed.data(), minutes.data(), packed.size());
    EXPECT_EQ(minutes, ReferenceUnpack(packed));
    std::vector<uint8_t> back(256);
    PackMinuteBits(minutes.data(), back.data(), back.size());
    EXPECT_EQ(back, packed);
}

}  // namespace
}  // namespace velor
