/*
 * Tests the parsing of device answer frames and the search for them in a receive buffer. A frame
 * starts with SOH, a three-letter command and STX, and ends with four hex checksum digits after
 * EOT. Each Parse...Answer returns CrcOk, which is false for a wrong checksum and also for any
 * field that fails to parse. FindAnswerHead and FindRCFHead locate heads, and AnswerLength reports
 * 0 until a whole frame is present. BuildAnswer makes well-formed frames for the examples.
 */
#include <gtest/gtest.h>

#include <array>

#include "link/Frame.h"

namespace velor {
namespace {

const Bytes kWcfAccepted = Bytes("\001WCF\00200\00302\004") + "C07B";
const Bytes kWdtSet = Bytes("\001WDT\00200\003\004") + "DE7B";

// Changes only the letters A-F, so applying it to checksum digits keeps their value.
Bytes Lowercase(Bytes s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Computed is the checksum the parser calculated. BodyLength counts from the command letters
// through EOT: indices 1 to 10, or 10 characters, for the WCF example, and 8 for WDT.
TEST(Answer, WriteAnswerChecksumsOfTheExamples) {
    const TWCFAnswer wcf = ParseWCFAnswer(kWcfAccepted);
    EXPECT_TRUE(wcf.CrcOk);
    EXPECT_EQ(wcf.Computed, 0xC07B);
    EXPECT_EQ(wcf.BodyLength, 10u);
    EXPECT_EQ(wcf.Status, "00");
    EXPECT_EQ(wcf.RequestedPacket, 2);

    const TWDTAnswer wdt = ParseWDTAnswer(kWdtSet);
    EXPECT_TRUE(wdt.CrcOk);
    EXPECT_EQ(wdt.Computed, 0xDE7B);
    EXPECT_EQ(wdt.BodyLength, 8u);
    EXPECT_EQ(wdt.Status, "00");
}

// Received digits compare without regard to case, and Received keeps them as sent. The RID frame's
// last four characters are lowercased the same way.
TEST(Answer, LowercaseChecksumDigitsCompareEqual) {
    const Bytes wcf = kWcfAccepted.substr(0, 11) + "c07b";
    EXPECT_TRUE(ParseWCFAnswer(wcf).CrcOk);
    EXPECT_EQ(ParseWCFAnswer(wcf).Received, "c07b");
    EXPECT_TRUE(ParseWDTAnswer(kWdtSet.substr(0, 9) + "de7b").CrcOk);
    const Bytes rid = BuildAnswer("RID", "ZK400 v1.04 11.07.2019");
    EXPECT_TRUE(ParseRIDAnswer(rid.substr(0, rid.size() - 4) + Lowercase(rid.substr(rid.size() - 4))).CrcOk);
}

TEST(Answer, EachAnswerWhole) {
    const Bytes ridFrame = BuildAnswer("RID", "ZK400 v1.04 11.07.2019");
    const TRIDAnswer rid = ParseRIDAnswer(ridFrame);
    EXPECT_TRUE(rid.CrcOk);
    EXPECT_EQ(rid.Text, "ZK400 v1.04 11.07.2019");

    // RCF fields are fixed-width hex: "0A" is packet 10, "D0" is count 208 and "0100" is size 256,
    // followed after ETX by the data digits. BodyLength 20 is 3 command letters, STX, these 9
    // characters with ETX, 6 data digits and one closing character.
    const Bytes rcfFrame = BuildAnswer("RCF", "0AD00100\003001FA0");
    const TRCFAnswer rcf = ParseRCFAnswer(rcfFrame);
    EXPECT_TRUE(rcf.CrcOk);
    EXPECT_EQ(rcf.PacketNo, 10);
    EXPECT_EQ(rcf.PacketCount, 208);
    EXPECT_EQ(rcf.PacketSize, 256);  // stored, not checked against the data
    EXPECT_EQ(rcf.DataHex, "001FA0");
    EXPECT_EQ(rcf.BodyLength, 3 + 1 + 9 + 6 + 1u);
    EXPECT_EQ(rcf.Received, rcfFrame.substr(rcfFrame.size() - 4));

    // The fields read as day 0B, month 07, year 07e3 (2019, with lowercase accepted), hour 0E,
    // minute 1E and second 05. The trailing "xyz" does not make the parse fail.
    const Bytes rdtFrame = BuildAnswer("RDT", "0B0707e30E1E05xyz");
    const TRDTAnswer rdt = ParseRDTAnswer(rdtFrame);
    EXPECT_TRUE(rdt.CrcOk);
    EXPECT_EQ((std::array{rdt.Day, rdt.Month, rdt.Year, rdt.Hour, rdt.Minute, rdt.Second}),
              (std::array{11, 7, 2019, 14, 30, 5}));

    // EDT's code stays as text. WCF's "02\00305" yields status "02" and requested packet 5.
    const Bytes edtFrame = BuildAnswer("EDT", "07");
    const TEDTAnswer edt = ParseEDTAnswer(edtFrame);
    EXPECT_TRUE(edt.CrcOk);
    EXPECT_EQ(edt.Code, "07");

    const Bytes wcfFrame = BuildAnswer("WCF", "02\00305");
    const TWCFAnswer wcf = ParseWCFAnswer(wcfFrame);
    EXPECT_TRUE(wcf.CrcOk);
    EXPECT_EQ(wcf.Status, "02");
    EXPECT_EQ(wcf.RequestedPacket, 5);
}

TEST(Answer, ChecksumFailures) {
    const Bytes rid = BuildAnswer("RID", "ZK400 v1.04 11.07.2019");
    Bytes bad = rid;
    // Index 7 lies in the body, so the computed checksum no longer matches, while Received still
    // holds the original four digits.
    bad[7] = 'L';  // body changed
    EXPECT_FALSE(ParseRIDAnswer(bad).CrcOk);
    EXPECT_EQ(ParseRIDAnswer(bad).Received, rid.substr(rid.size() - 4));

    struct Case {
        const char* name;
        bool ok;
    };
    // CrcOk is false for checksum digits that are not hex or are missing, a fixed field that is
    // not hex or is cut short, data that is not hex, a frame of another kind, and empty input.
    const Case cases[] = {
        {"checksum digits not hex", ParseWDTAnswer(kWdtSet.substr(0, 9) + "DE7G").CrcOk},
        {"checksum digits missing", ParseWDTAnswer(kWdtSet.substr(0, 11)).CrcOk},
        {"WCF packet field not hex", ParseWCFAnswer(BuildAnswer("WCF", "00\0030Z")).CrcOk},
        {"RCF number not hex", ParseRCFAnswer(BuildAnswer("RCF", "0GD00100\00300")).CrcOk},
        {"RCF size not hex", ParseRCFAnswer(BuildAnswer("RCF", "0AD001 0\00300")).CrcOk},
        {"RCF fields cut short", ParseRCFAnswer(BuildAnswer("RCF", "0AD0")).CrcOk},
        {"RCF data not hex", ParseRCFAnswer(BuildAnswer("RCF", "0AD00100\00300QQ")).CrcOk},
        {"RDT field not hex", ParseRDTAnswer(BuildAnswer("RDT", "0B07 7E30E1E05")).CrcOk},
        {"RDT fields cut short", ParseRDTAnswer(BuildAnswer("RDT", "0B0707E30E1E")).CrcOk},
        {"wrong kind", ParseRDTAnswer(BuildAnswer("EDT", "0B0707E30E1E05")).CrcOk},
        {"empty", ParseRIDAnswer("").CrcOk},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.ok) << c.name;
}

TEST(Answer, WriteAnswersUseTheirFixedPositions) {
    // Whatever follows the fixed run is outside the checksum.
    const Bytes wcf = kWcfAccepted.substr(0, 11) + "C07B";
    EXPECT_TRUE(ParseWCFAnswer(wcf + "trailing").CrcOk);
    // A longer content moves EOT, but the checksum stays over positions 2-11.
    const Bytes longer = Bytes("\001WCF\00200\00302Z\004") + "C07B";
    // The checksum digits are still read at indices 11-14, which here hold EOT and "C07". The
    // checksum is also computed over 'Z' in place of EOT, so CrcOk is false while BodyLength stays
    // 10.
    EXPECT_FALSE(ParseWCFAnswer(longer).CrcOk);
    EXPECT_EQ(ParseWCFAnswer(longer).BodyLength, 10u);
}

// With an odd count of data digits, "0A1", the last digit is dropped and the data decodes to the
// single byte 0x0A without failing.
TEST(Answer, OddDataLengthKeepsTheTrailingCharacterOut) {
    const Bytes frame = BuildAnswer("RCF", "01D00001\0030A1");
    const TRCFAnswer rcf = ParseRCFAnswer(frame);
    EXPECT_TRUE(rcf.CrcOk);
    EXPECT_EQ(HexToBytes(rcf.DataHex), Bytes("\x0A"));
}

TEST(AnswerHead, FindsKnownHeadsOnly) {
    TAnswerKind kind = akNone;
    const Bytes buffer = Bytes("junk\001XYZ\002\001RID") + "\001WDT\00200";
    // The XYZ head is unknown, and RID is followed by SOH rather than STX, so the first known head
    // is WDT at index 13. Searching from 14 finds nothing and resets kind to akNone.
    EXPECT_EQ(FindAnswerHead(buffer, 0, &kind), 13u);
    EXPECT_EQ(kind, akWDT);
    EXPECT_EQ(FindAnswerHead(buffer, 14, &kind), kNotFound);
    EXPECT_EQ(kind, akNone);
    // The overload taking a kind finds only that kind's head, and akNone is never found.
    EXPECT_EQ(FindAnswerHead(buffer, akWDT), 13u);
    EXPECT_EQ(FindAnswerHead(buffer, akRID), kNotFound);  // no STX after it yet
    EXPECT_EQ(FindAnswerHead(buffer, akNone), kNotFound);

    // For each kind, AnswerHead is SOH, the command and STX, and AnswerKindAt maps it back. A head
    // cut short to "\001RI" gives akNone.
    for (int k = 0; k < kAnswerKindCount; ++k) {
        const auto kindK = static_cast<TAnswerKind>(k);
        EXPECT_EQ(AnswerKindAt(AnswerHead(kindK)), kindK);
        EXPECT_EQ(AnswerHead(kindK), Bytes(1, SOH) + Bytes(AnswerCommand(kindK)) + STX);
    }
    EXPECT_EQ(AnswerCommand(akEDT), "EDT");
    EXPECT_EQ(AnswerKindAt("\001RI"), akNone);
}

TEST(AnswerHead, ConfigurationPacketHeadCarriesItsNumber) {
    const Bytes buffer = BuildAnswer("RCF", "09D00100\00300") + BuildAnswer("RCF", "0AD00100\00300");
    // The second frame begins at the next SOH after index 0. FindRCFHead matches a head followed
    // by the packet number as two hex digits: 9 as "09" and 10 as "0A".
    const size_t second = buffer.find('\001', 1);
    EXPECT_EQ(FindRCFHead(buffer, 9), 0u);
    EXPECT_EQ(FindRCFHead(buffer, 10), second);
    EXPECT_EQ(FindRCFHead(buffer, 11), kNotFound);
    // Uppercase digits only.
    EXPECT_EQ(FindRCFHead(Bytes("\001RCF\0020a"), 10), kNotFound);
}

TEST(AnswerLength, CompleteOnlyWithFourCharactersAfterItsOwnEot) {
    const Bytes answers[] = {
        BuildAnswer("RID", "ZK400 v1.04 11.07.2019"),
        BuildAnswer("RCF", "01D00100\003AB"),
        kWcfAccepted,
        kWdtSet,
        BuildAnswer("RDT", "0B0707E30E1E05"),
        BuildAnswer("EDT", "07"),
    };
    // Every shorter prefix must give 0 and the full frame its own size, even when the next frame's
    // head and an EOT follow. Text with an EOT and four characters but no head gives 0.
    for (const Bytes& a : answers) {
        for (size_t n = 0; n < a.size(); ++n) EXPECT_EQ(AnswerLength(a.substr(0, n)), 0u) << a << " " << n;
        EXPECT_EQ(AnswerLength(a), a.size()) << a;
        // Followed by the start of the next frame.
        EXPECT_EQ(AnswerLength(a + "\001RCF\00202\004"), a.size()) << a;
    }
    EXPECT_EQ(AnswerLength("garbage\0041234"), 0u);
}

TEST(AnswerLength, StrayEotBeforeTheHeadNeverCounts) {
    const Bytes answer = BuildAnswer("RCF", "02D00100\003ABCD");
    // The buffer holds an earlier EOT followed by four characters, then the answer missing its
    // last two checksum digits. Measured from the RCF head, the answer is still incomplete, so the
    // result is 0. With the whole answer, AnswerLength gives exactly its size and that slice
    // parses with a good checksum.
    const Bytes buffer = Bytes("tail\004") + "12" + answer.substr(0, answer.size() - 2);
    const size_t head = FindRCFHead(buffer, 2);
    ASSERT_NE(head, kNotFound);
    EXPECT_EQ(AnswerLength(std::string_view(buffer).substr(head)), 0u);

    const Bytes whole = Bytes("tail\004") + "12" + answer;
    const std::string_view fromHead = std::string_view(whole).substr(FindRCFHead(whole, 2));
    ASSERT_EQ(AnswerLength(fromHead), answer.size());
    EXPECT_TRUE(ParseRCFAnswer(fromHead.substr(0, AnswerLength(fromHead))).CrcOk);
}

TEST(AnswerLength, WriteAnswerWaitsForItsFixedChecksumPositions) {
    // EOT in the unexamined character: the checksum still sits at positions 12-15.
    const Bytes early = Bytes("\001WCF\00200\00402\004") + "ABCD";
    EXPECT_EQ(AnswerLength(early.substr(0, 12)), 0u);
    EXPECT_EQ(AnswerLength(early.substr(0, 14)), 0u);
    EXPECT_EQ(AnswerLength(early), 15u);
}

}  // namespace
}  // namespace velor
