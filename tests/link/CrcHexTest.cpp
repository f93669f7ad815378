/*
 * Checks the CRC routines and hex helpers used by the frames. UpdateCRC advances a 16-bit checksum
 * by one byte. CalcCRC folds it over a string from a start value, 0 unless one is given, so a long
 * run can be checked in pieces. The hex helpers convert between bytes or numbers and digit text
 * and report non-hex input as failure.
 */
#include <gtest/gtest.h>

#include "link/Frame.h"

namespace velor {
namespace {

TEST(Crc, KnownValues) {
    // 0x31C3 for "123456789" is the standard check value of CRC-16/XMODEM (polynomial 0x1021,
    // start 0). An empty input returns the start value.
    EXPECT_EQ(CalcCRC("123456789"), 0x31C3);
    EXPECT_EQ(CalcCRC("abc"), 0x9DD6);
    EXPECT_EQ(CalcCRC(""), 0x0000);
}

// The five-step per-byte update, bit for bit.
uint16_t FiveStepUpdate(uint16_t crc, uint8_t byte) {
    crc = static_cast<uint16_t>(crc >> 8 | crc << 8);
    crc ^= byte;
    crc ^= (crc & 0xFF) >> 4;
    crc ^= static_cast<uint16_t>(crc << 12);
    crc ^= static_cast<uint16_t>((crc & 0xFF) << 5);
    return crc;
}

TEST(Crc, TableMatchesFiveStepUpdateForEveryByteAndState) {
    // crc is unsigned rather than 16-bit so it can pass 0xFFFF and end the loop. Stepping by
    // 0x0101 covers 256 states from 0 to 0xFFFF, each tried against all 256 bytes.
    for (unsigned crc = 0; crc <= 0xFFFF; crc += 0x0101)
        for (unsigned b = 0; b < 256; ++b)
            ASSERT_EQ(UpdateCRC(uint16_t(crc), uint8_t(b)), FiveStepUpdate(uint16_t(crc), uint8_t(b)))
                << crc << " " << b;
}

TEST(Crc, WholeBodiesMatchByteByByteAtEveryLengthAndStart) {
    std::string data;
    // i * 37 + 11 cut to char produces every byte value over the 300 positions, each with varied
    // neighbours.
    for (int i = 0; i < 300; ++i) data += static_cast<char>(i * 37 + 11);
    for (size_t length = 0; length <= 40; ++length) {
        // Three different start values show that CalcCRC's second argument seeds the running
        // value.
        for (const uint16_t start : {uint16_t{0}, uint16_t{0xFFFF}, uint16_t{0x1D0F}}) {
            uint16_t expected = start;
            for (size_t i = 0; i < length; ++i) expected = FiveStepUpdate(expected, uint8_t(data[i]));
            ASSERT_EQ(CalcCRC(std::string_view(data).substr(0, length), start), expected) << length;
        }
    }
    uint16_t expected = 0;
    for (const char c : data) expected = FiveStepUpdate(expected, uint8_t(c));
    EXPECT_EQ(CalcCRC(data), expected);
}

TEST(Crc, ContinuesFromAGivenValue) {
    // Passing the CRC of "12345" as the start for "6789" gives the CRC of all nine characters.
    EXPECT_EQ(CalcCRC("6789", CalcCRC("12345")), 0x31C3);
    EXPECT_EQ(CalcCRC(std::string("\000\xFF", 2)), UpdateCRC(UpdateCRC(0, 0x00), 0xFF));
}

TEST(Hex, ToHexPadsAndUsesUppercase) {
    EXPECT_EQ(ToHex(10, 2), "0A");
    EXPECT_EQ(ToHex(208, 2), "D0");
    EXPECT_EQ(ToHex(256, 4), "0100");
    EXPECT_EQ(ToHex(0xC07B, 4), "C07B");
    EXPECT_EQ(ToHex(0, 2), "00");
}

TEST(Hex, BytesToHexAndBack) {
    const std::string bytes("\000\x1F\xA0", 3);
    EXPECT_EQ(BytesToHex(bytes), "001FA0");
    EXPECT_EQ(HexToBytes("001FA0"), bytes);
    EXPECT_EQ(HexToBytes("001fa0"), bytes);
    EXPECT_EQ(HexToBytes(""), Bytes());

    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(HexToBytes(BytesToHex(all)), all);
}

TEST(Hex, TrailingOddCharacterIsIgnored) {
    // An odd trailing digit is dropped, so "F" alone gives no bytes.
    EXPECT_EQ(HexToBytes("0A1"), Bytes("\x0A"));
    EXPECT_EQ(HexToBytes("F"), Bytes());
}

TEST(Hex, NonHexIsAFailureNeverZero) {
    for (const char* text : {"0G", "G0", "00 1", "  ", "0x", "-1", "1\004"}) {
        EXPECT_FALSE(HexToBytes(text)) << text;
    }
    Bytes out = "ab";
    // out stays "ab" even though the first pair "41" is valid. On success, "4344" appends 'C' and
    // 'D'.
    EXPECT_FALSE(AppendHexBytes(out, "41ZZ42"));
    EXPECT_EQ(out, "ab");  // untouched on failure
    EXPECT_TRUE(AppendHexBytes(out, "4344"));
    EXPECT_EQ(out, "abCD");
}

TEST(Hex, ParseHexField) {
    // ParseHex accepts either letter case. Empty text, spaces and signs fail, and nine digits are
    // refused rather than cut.
    EXPECT_EQ(ParseHex("0A"), 10u);
    EXPECT_EQ(ParseHex("d0"), 208u);
    EXPECT_EQ(ParseHex("c07b"), 0xC07Bu);
    EXPECT_EQ(ParseHex("07E3"), 2019u);
    EXPECT_FALSE(ParseHex(""));
    EXPECT_FALSE(ParseHex("0 "));
    EXPECT_FALSE(ParseHex("+1"));
    EXPECT_FALSE(ParseHex("123456789"));  // more than fits
}

}  // namespace
}  // namespace velor
