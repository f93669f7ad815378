/*
 * Checks request frames byte for byte: parameterless requests, a clock write, configuration write
 * packets, and the split between a frame and its body. Each frame ends in four hex checksum
 * characters. The checksum is taken over the body, which FrameFromBody and FrameBody add and
 * remove.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "link/Frame.h"

namespace velor {
namespace {

struct RequestCase {
    const char* name;
    Bytes frame;
    Bytes expected;
};

// Builds the expected frame from listed byte values followed by the checksum text.
Bytes Raw(std::initializer_list<int> bytes, const char* checksum) {
    Bytes out;
    for (const int b : bytes) out += static_cast<char>(b);
    return out + checksum;
}

TEST(Request, ParameterlessFramesExactly) {
    const RequestCase cases[] = {
        {"RID", BuildRID(), Raw({0x01, 0x52, 0x49, 0x44, 0x02, 0x03, 0x04}, "9D1A")},
        {"RCF 00", BuildRCF(0), Raw({0x01, 0x52, 0x43, 0x46, 0x02, 0x30, 0x30, 0x03, 0x04}, "1E45")},
        {"RCF 01", BuildRCF(1), Raw({0x01, 0x52, 0x43, 0x46, 0x02, 0x30, 0x31, 0x03, 0x04}, "2975")},
        {"RCF 02", BuildRCF(2), Raw({0x01, 0x52, 0x43, 0x46, 0x02, 0x30, 0x32, 0x03, 0x04}, "7025")},
        {"SCF", BuildSCF(), Raw({0x01, 0x53, 0x43, 0x46, 0x02, 0x03, 0x04}, "737C")},
        {"RDT", BuildRDT(), Raw({0x01, 0x52, 0x44, 0x54, 0x02, 0x03, 0x04}, "A7C7")},
        {"SDT", BuildSDT(), Raw({0x01, 0x53, 0x44, 0x54, 0x02, 0x03, 0x04}, "E267")},
        {"EDT", BuildEDT(), Raw({0x01, 0x45, 0x44, 0x54, 0x02, 0x03, 0x04}, "7502")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame, c.expected) << c.name;
    // Seven framing and command bytes plus four checksum characters.
    EXPECT_EQ(BuildRID().size(), 11u);
}

TEST(Request, ClockWriteExample) {
    const Bytes expected = Bytes("\001WDT\002") + "0B0707E30E1E05" + "\003\004" + "ECA4";
    // Fields are hex in argument order: 0B is 11, 07 is 7, 07E3 is 2019, 0E is 14, 1E is 30 and 05
    // is 5.
    EXPECT_EQ(BuildWDT(11, 7, 2019, 14, 30, 5), expected);
    EXPECT_EQ(BuildWDT(EncodeDateTime(2019, 7, 11, 14, 30, 5)), expected);
}

TEST(Request, BodyAndFrameRoundTrip) {
    const Bytes body = RequestBody("RCF", "01");
    EXPECT_EQ(body, Bytes("RCF\00201\003\004"));
    const Bytes frame = FrameFromBody(body);
    EXPECT_EQ(frame, BuildRCF(1));
    EXPECT_EQ(FrameBody(frame), body);
    // Text that is not a frame has no body.
    EXPECT_EQ(FrameBody("abc"), "");
}

TEST(Request, WriteConfigurationPacket) {
    // Packet 10 (0A) of 208 (D0) carrying 256 bytes (0100).
    const Bytes expected = Bytes("\001WCF\002") + "0AD00100" + "\003" + "001FA0" + "\004";
    const Bytes frame = BuildWCF(10, 208, 256, "001FA0");
    ASSERT_EQ(frame.substr(0, expected.size()), expected);
    EXPECT_EQ(frame.substr(expected.size()), ToHex(CalcCRC(FrameBody(frame)), 4));
    EXPECT_EQ(frame.size(), expected.size() + 4);
}

TEST(Request, PacketsCarrySizeAndTheLastOneTheImageChecksum) {
    const Bytes bytes(256, '\xA5');
    std::string hex;
    for (int i = 0; i < 256; ++i) hex += "A5";
    EXPECT_EQ(BuildWCFPacket(1, 208, bytes), BuildWCF(1, 208, 256, hex));

    // Last packet of a 53179-byte image: 187 bytes plus the two checksum bytes.
    const Bytes last(187, '\000');
    const Bytes frame = BuildWCFPacket(208, 208, last, uint16_t{0x1234});
    // 207 packets of 256 bytes plus 187 make 53179. The last packet holds 189 bytes: 374 zeros
    // followed by the checksum 1234. That is why the header reads D0D000BD.
    EXPECT_EQ(frame, BuildWCF(208, 208, 189, std::string(374, '0') + "1234"));
    EXPECT_NE(frame.find("D0D000BD\003"), std::string::npos);
}

}  // namespace
}  // namespace velor
