/*
 * Tests a simulated ZK400 device that answers framed requests: identification (RID), packet-wise
 * image reads (RCF), image writes (WCF, with SCF repeating the last status), clock reads and
 * writes (RDT, WDT, SDT) and a set of injected faults. Each test builds a fresh device over a
 * hand-moved TestClock. It compares whole answers against frames built with BuildAnswer, so both
 * the content and the frame checksum are checked. Helpers cut an image into WCF packets and read a
 * whole image back through RCF, checking numbering and checksums on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "link/Frame.h"
#include "sim/ZK400Device.h"

namespace velor {
namespace {

// Per-version expectations shared by the read and the write tests.
struct TVersionCase {
    int Version;
    std::size_t Length;
    int LastPacketSize;  // decoded bytes of the last RCF packet, checksum included
};

// All three lengths make 208 packets and differ only in the last one. For example, 53184 plus the
// two checksum bytes is 53186, which is 207 full packets of 256 bytes and 194 bytes left over.
const TVersionCase kVersions[] = {{100, 53122, 132}, {101, 53179, 189}, {104, 53184, 194}};

// Byte i is (i*7 + seed) mod 256, so seed 99 gives 99, 106, 113 and so on. A nonzero seed below
// 256 makes every byte differ from the seed-0 image the device is built with.
Bytes PatternImage(std::size_t length, int seed = 0) {
    Bytes image(length, '\0');
    for (std::size_t i = 0; i < length; ++i) image[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return image;
}

// A clock the test moves by hand.
struct TestClock {
    // The RDT expectations in this file read this start time as 0B 07 07E3 0E 1E 05.
    TDateTime Now = EncodeDateTime(2019, 7, 11, 14, 30, 5);
    TTimeSource Source() {
        // The source reads Now on every call, so moving Now moves the device's clock. It captures
        // this, so the clock must outlive every device given its source; each test declares the
        // clock first for that reason.
        return [this] { return Now; };
    }
};

// The defaults match the last kVersions entry, version 104 with 53184 bytes.
TZK400Device MakeDevice(TestClock& clock, int version = 104, std::size_t length = 53184,
                        TDeviceFaults faults = {}) {
    // The version and the date string become the identification text: 104 and "11.07.2019" give
    // "ZK400 v1.04 11.07.2019".
    return TZK400Device("ZK400", version, "11.07.2019", PatternImage(length), clock.Source(), faults);
}

Bytes Answer(std::string_view command, std::string_view content) {
    return BuildAnswer(command, content);
}

Bytes WcfAnswer(std::string_view status, int packetNo) {
    // A WCF answer holds the status, ETX and the packet number the device wants next as two hex
    // digits. For example, packet 1 accepted gives "00", ETX, "02".
    return Answer("WCF", Bytes(status) + ETX + ToHex(packetNo, 2));
}

Bytes WdtAnswer(std::string_view status) {
    return Answer("WDT", Bytes(status) + ETX);
}

// Reads the whole transfer; returns the decoded bytes, or "" on a bad answer.
Bytes ReadAll(TZK400Device& device, int* packets = nullptr, int* lastSize = nullptr) {
    Bytes data;
    // RCF(0) starts the transfer at packet 1, and each later RCF(1) asks for the next packet.
    Bytes answer = device.ReceiveJoined(BuildRCF(0));
    for (int n = 1;; ++n) {
        TRCFAnswer rcf = ParseRCFAnswer(answer);
        // Packets must arrive numbered 1, 2, 3 and so on. A bad checksum, or a skipped or repeated
        // number, ends the read with an empty result.
        if (!rcf.CrcOk || rcf.PacketNo != n) return {};
        if (!AppendHexBytes(data, rcf.DataHex)) return {};
        if (lastSize) *lastSize = rcf.PacketSize;
        if (packets) *packets = rcf.PacketCount;
        // The packet numbered with the packet count is the last one, so PacketSize and PacketCount
        // are left as that packet reported them.
        if (rcf.PacketNo == rcf.PacketCount) return data;
        answer = device.ReceiveJoined(BuildRCF(1));
    }
}

std::vector<Bytes> Packets(const Bytes& image) {
    // The image is followed by its two-byte CRC and cut into 256-byte packets, rounding up. For
    // example, 53184 + 2 = 53186 bytes gives (53186 + 255) / 256 = 208 packets.
    const std::size_t count = (image.size() + 2 + 255) / 256;
    std::vector<Bytes> packets;
    for (std::size_t k = 0; k < count; ++k) {
        std::string_view bytes = std::string_view(image).substr(k * 256, 256);
        // Only the last packet carries the image CRC. There substr runs past the end and yields
        // the short remainder.
        packets.push_back(k + 1 < count ? BuildWCFPacket(int(k + 1), int(count), bytes)
                                        : BuildWCFPacket(int(k + 1), int(count), bytes, CalcCRC(image)));
    }
    return packets;
}

TEST(TZK400Device, IdentifiesItself) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    EXPECT_EQ(device.Identification(), "ZK400 v1.04 11.07.2019");
    EXPECT_EQ(device.ReceiveJoined(BuildRID()), Answer("RID", "ZK400 v1.04 11.07.2019"));

    TZK400Device old("ZK400", 100, "01.02.2015", PatternImage(53122), clock.Source());
    EXPECT_EQ(old.ReceiveJoined(BuildRID()), Answer("RID", "ZK400 v1.00 01.02.2015"));

    TDeviceFaults faults;
    // ReportedVersion changes only the version text in the RID answer; Version() still returns the
    // real number.
    faults.ReportedVersion = "1.4";
    TZK400Device claiming("ZK400", 104, "11.07.2019", PatternImage(53184), clock.Source(), faults);
    EXPECT_EQ(claiming.ReceiveJoined(BuildRID()), Answer("RID", "ZK400 v1.4 11.07.2019"));
    EXPECT_EQ(claiming.Version(), 104);
}

TEST(TZK400Device, RequestArrivesWholeBytewiseOrAmidNoise) {
    TestClock clock;
    const Bytes expected = Answer("RID", "ZK400 v1.04 11.07.2019");
    const Bytes rid = BuildRID();

    TZK400Device whole = MakeDevice(clock);
    EXPECT_EQ(whole.ReceiveJoined(rid), expected);

    TZK400Device bytewise = MakeDevice(clock);
    Bytes got;
    // The answers returned by the one-byte calls, joined, must equal the answer to the whole
    // request.
    for (char c : rid) got += bytewise.ReceiveJoined(std::string_view(&c, 1));
    EXPECT_EQ(got, expected);

    // Noise before, a broken frame start, and the head of the next request after.
    TZK400Device noisy = MakeDevice(clock);
    // Only the one complete request yields an answer. The three bytes of the next request stay
    // pending and are completed by the rest in the following call.
    Bytes input = Bytes("xx\x04zz") + SOH + "RI" + rid + rid.substr(0, 3);
    EXPECT_EQ(noisy.ReceiveJoined(input), expected);
    EXPECT_EQ(noisy.ReceiveJoined(std::string_view(rid).substr(3)), expected);

    // A broken frame's missing checksum digits are not taken from the next request.
    TZK400Device broken = MakeDevice(clock);
    EXPECT_TRUE(broken.Receive(Bytes(1, SOH) + "x" + EOT).empty());
    EXPECT_EQ(broken.ReceiveJoined(rid), expected);

    // Two requests in one piece give two answers in order.
    TZK400Device twice = MakeDevice(clock);
    EXPECT_EQ(twice.ReceiveJoined(rid + rid), expected + expected);
}

TEST(TZK400Device, ReadRequestWithBadChecksumGetsNoAnswer) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    Bytes rid = BuildRID();
    // Flipping the last checksum character makes the frame checksum fail.
    rid.back() = rid.back() == '0' ? '1' : '0';
    EXPECT_TRUE(device.Receive(rid).empty());
    // Not even an error answer is produced or counted.
    EXPECT_EQ(device.AnswerCount(), 0);
}

TEST(TZK400Device, SurvivesGarbageWithBoundedMemory) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    Bytes garbage;
    // 100000 varied bytes, which may contain frame-start bytes, must not grow the pending buffer
    // past kMaxPending.
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 131 + i / 7) & 0xFF);
    device.Receive(garbage);
    EXPECT_LE(device.PendingLength(), TZK400Device::kMaxPending);
    device.Receive(Bytes(1, SOH) + Bytes(20000, 'A'));  // a frame that never ends
    EXPECT_LE(device.PendingLength(), TZK400Device::kMaxPending);
    // This closes the unending frame with only two characters after EOT; the RID that follows must
    // still get its normal answer.
    device.Receive(Bytes(1, EOT) + "12");
    EXPECT_EQ(device.ReceiveJoined(BuildRID()), Answer("RID", "ZK400 v1.04 11.07.2019"));
}

TEST(TZK400Device, SendsImageInPacketsWithChecksum) {
    TestClock clock;
    for (const TVersionCase& c : kVersions) {
        SCOPED_TRACE(c.Version);
        TZK400Device device = MakeDevice(clock, c.Version, c.Length);
        int packets = 0, lastSize = 0;
        Bytes data = ReadAll(device, &packets, &lastSize);
        const uint16_t crc = CalcCRC(device.Image());
        // The transfer ends with the image CRC, high byte first.
        Bytes expected = device.Image() + char(crc >> 8) + char(crc & 0xFF);
        EXPECT_EQ(data, expected);
        EXPECT_EQ(packets, 208);
        EXPECT_EQ(lastSize, c.LastPacketSize);
        // Past the last packet there is nothing to send.
        EXPECT_TRUE(device.Receive(BuildRCF(1)).empty());
    }
}

TEST(TZK400Device, ReadPacketFrames) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    const Bytes first = device.ReceiveJoined(BuildRCF(0));
    // The first packet's header is number 01, count D0 (208) and size 0100 (256), followed by ETX
    // and the first 256 image bytes in hex.
    Bytes content = Bytes("01D00100") + ETX + BytesToHex(std::string_view(device.Image()).substr(0, 256));
    EXPECT_EQ(first, Answer("RCF", content));
    const Bytes second = device.ReceiveJoined(BuildRCF(1));
    // The 13 bytes are SOH, "RCF", STX and the 8-character header of packet 2.
    EXPECT_EQ(second.substr(0, 13), Bytes(1, SOH) + "RCF" + STX + "02D00100");
    EXPECT_EQ(device.ReceiveJoined(BuildRCF(2)), second);  // "02" repeats
    EXPECT_EQ(device.ReceiveJoined(BuildRCF(0)), first);   // "00" starts over
}

TEST(TZK400Device, RepeatWithoutTransferIsIgnored) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    // RCF(2) asks for a repeat, which needs a read already under way.
    EXPECT_TRUE(device.Receive(BuildRCF(2)).empty());
}

TEST(TZK400Device, AcceptsWrittenImage) {
    TestClock clock;
    for (const TVersionCase& c : kVersions) {
        SCOPED_TRACE(c.Version);
        TZK400Device device = MakeDevice(clock, c.Version, c.Length);
        Bytes stored;
        // The callback fires only when a whole image is accepted; ChecksWrittenPackets shows it
        // staying silent on a rejected write.
        device.OnImageWritten = [&](const Bytes& image) { stored = image; };
        const Bytes image = PatternImage(c.Length, 99);
        std::vector<Bytes> packets = Packets(image);
        ASSERT_EQ(packets.size(), 208u);
        for (std::size_t k = 0; k < packets.size(); ++k)
            ASSERT_EQ(device.ReceiveJoined(packets[k]), WcfAnswer("00", int(k + 2))) << k;
        EXPECT_EQ(stored, image);
        EXPECT_EQ(device.Image(), image);
        Bytes readBack = ReadAll(device);
        // The read-back ends with the new image's CRC, so only the first Length bytes are the
        // image.
        EXPECT_EQ(readBack.substr(0, c.Length), image);
    }
}

TEST(TZK400Device, ChecksWrittenPackets) {
    TestClock clock;
    const Bytes image = PatternImage(53184, 5);
    std::vector<Bytes> packets = Packets(image);

    Bytes badFrame = packets[0];
    badFrame[20] = badFrame[20] == 'A' ? 'B' : 'A';  // data changed, frame checksum now wrong
    Bytes badImageCrc = packets.back();
    std::size_t crcAt = badImageCrc.size() - 9;  // a digit of the image checksum
    badImageCrc[crcAt] = badImageCrc[crcAt] == '0' ? '1' : '0';
    // Rebuilding the frame from its body gives it a valid frame checksum again, so only the image
    // checksum inside it is wrong.
    badImageCrc = FrameFromBody(FrameBody(badImageCrc));

    TZK400Device device = MakeDevice(clock);
    Bytes stored;
    device.OnImageWritten = [&](const Bytes& written) { stored = written; };
    const Bytes original = device.Image();

    // A frame checksum failure is answered "01" and still asks for packet 1.
    EXPECT_EQ(device.ReceiveJoined(badFrame), WcfAnswer("01", 1));
    // Packet 2 sent before packet 1 is out of order: it gets "02" and packet 1 is still wanted.
    EXPECT_EQ(device.ReceiveJoined(packets[1]), WcfAnswer("02", 1));
    EXPECT_EQ(device.ReceiveJoined(packets[0]), WcfAnswer("00", 2));
    // SCF repeats the last WCF status without changing the write.
    EXPECT_EQ(device.ReceiveJoined(BuildSCF()), WcfAnswer("00", 2));
    // Packet 6 sent while 2 is wanted also gets "02", and 2 stays the next wanted number.
    EXPECT_EQ(device.ReceiveJoined(packets[5]), WcfAnswer("02", 2));
    // Packets 2 through 207 complete everything but the last packet.
    for (std::size_t k = 1; k + 1 < packets.size(); ++k) device.Receive(packets[k]);
    // "04" rejects the whole image: the device keeps its old image, OnImageWritten is not called,
    // and packet 1 is wanted again.
    EXPECT_EQ(device.ReceiveJoined(badImageCrc), WcfAnswer("04", 1));
    EXPECT_EQ(device.Image(), original);
    EXPECT_TRUE(stored.empty());
    // After "04" the write starts again at packet 1.
    EXPECT_EQ(device.ReceiveJoined(packets.back()), WcfAnswer("02", 1));

    // Packet 1 always begins a new write.
    for (std::size_t k = 0; k < 10; ++k) device.Receive(packets[k]);
    // Packet 1 discards the ten packets sent before it, and the full run that follows is accepted.
    for (std::size_t k = 0; k < packets.size(); ++k) device.Receive(packets[k]);
    EXPECT_EQ(device.ReceiveJoined(BuildSCF()), WcfAnswer("00", 209));
    EXPECT_EQ(stored, image);
}

TEST(TZK400Device, RejectsImageOfAnotherLength) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock, 101, 53179);
    // 53184 bytes also make 208 packets, so the counts match; only the image length tells this
    // write apart from version 101's 53179 bytes.
    std::vector<Bytes> packets = Packets(PatternImage(53184));  // same count, longer last packet
    for (std::size_t k = 0; k + 1 < packets.size(); ++k) device.Receive(packets[k]);
    // The write is rejected with "04" and the device keeps its own image.
    EXPECT_EQ(device.ReceiveJoined(packets.back()), WcfAnswer("04", 1));
    EXPECT_EQ(device.Image(), PatternImage(53179));
}

TEST(TZK400Device, ClockRunsWithTimeSource) {
    TestClock clock;
    TZK400Device device = MakeDevice(clock);
    // RDT gives the day, month, four-digit year, hour, minute and second in hex: 0B 07 07E3 0E 1E
    // 05 is 11.07.2019 14:30:05.
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT", "0B0707E30E1E05"));

    // 11 July 2019 14:30:05 is the usual WDT example; set 31.12.2099 23:59:58 instead.
    EXPECT_EQ(device.ReceiveJoined(BuildWDT(31, 12, 2099, 23, 59, 58)), WdtAnswer("00"));
    // SDT is answered in the WDT form. After it, RDT reads the written time.
    EXPECT_EQ(device.ReceiveJoined(BuildSDT()), WdtAnswer("00"));
    // 31.12.2099 23:59:58 reads as 1F 0C 0833 17 3B 3A.
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT", "1F0C0833173B3A"));
    // Now counts in days, so 3/86400 is three seconds. The device time rolls over to 01.01.2100
    // 00:00:01, a year that WDT itself would refuse.
    clock.Now += 3.0 / 86400;
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT",
                                                       "010108340000"
                                                       "01"));
}

TEST(TZK400Device, ClockWriteChecks) {
    struct Case {
        const char* Name;
        Bytes Request;
        const char* Status;
    };
    Bytes badChecksum = BuildWDT(1, 1, 2020, 0, 0, 0);
    badChecksum.back() = badChecksum.back() == '0' ? '1' : '0';
    // Years 2000 through 2099 are accepted. An impossible date or time, or too few parameters,
    // gets "06", and a bad frame checksum gets "01".
    const Case cases[] = {
        {"first accepted day", BuildWDT(1, 1, 2000, 0, 0, 0), "00"},
        {"year before range", BuildWDT(31, 12, 1999, 23, 59, 59), "06"},
        {"year after range", BuildWDT(1, 1, 2100, 0, 0, 0), "06"},
        {"31 February", BuildWDT(31, 2, 2020, 12, 0, 0), "06"},
        {"hour 24", BuildWDT(1, 3, 2020, 24, 0, 0), "06"},
        {"short parameters", BuildRequest("WDT", "0101"), "06"},
        {"bad checksum", badChecksum, "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestClock clock;
        TZK400Device device = MakeDevice(clock);
        EXPECT_EQ(device.ReceiveJoined(c.Request), WdtAnswer(c.Status));
        // A refused write leaves the clock at its starting time.
        if (std::string_view(c.Status) != "00") {
            EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT", "0B0707E30E1E05"));
        }
    }
}

TEST(TZK400Device, FaultCorruptsOneAnswer) {
    TestClock clock;
    TDeviceFaults faults;
    // Answers are counted from 1, so the RID answer stays sound and the second answer, the one to
    // packet 1, is damaged.
    faults.CorruptAnswer = 2;
    TZK400Device device = MakeDevice(clock, 104, 53184, faults);
    std::vector<Bytes> packets = Packets(PatternImage(53184));
    const Bytes good = WcfAnswer("00", 2);
    EXPECT_EQ(device.ReceiveJoined(BuildRID()), Answer("RID", "ZK400 v1.04 11.07.2019"));
    Bytes corrupted = device.ReceiveJoined(packets[0]);
    // The start of the frame survives and only later bytes differ, so the frame checksum fails.
    EXPECT_EQ(corrupted.substr(0, 11), good.substr(0, 11));
    EXPECT_NE(corrupted, good);
    EXPECT_FALSE(ParseWCFAnswer(corrupted).CrcOk);
    // Packet 1 was taken despite the damaged answer, so SCF repeats "00" with packet 2 wanted.
    EXPECT_EQ(device.ReceiveJoined(BuildSCF()), good);  // the repeat is sound
}

TEST(TZK400Device, FaultSplitsOrHalvesOneAnswer) {
    TestClock clock;
    const Bytes rid = Answer("RID", "ZK400 v1.04 11.07.2019");
    TDeviceFaults faults;
    // The first answer comes in two halves, with the second half delayed. The second answer is cut
    // to its first half.
    faults.SplitAnswer = 1;
    faults.HalfAnswer = 2;
    TZK400Device device = MakeDevice(clock, 104, 53184, faults);

    std::vector<TAnswerPart> split = device.Receive(BuildRID());
    ASSERT_EQ(split.size(), 2u);
    EXPECT_FALSE(split[0].Delayed);
    EXPECT_TRUE(split[1].Delayed);
    EXPECT_EQ(split[0].Data + split[1].Data, rid);
    EXPECT_EQ(split[0].Data.size(), rid.size() / 2);

    EXPECT_EQ(device.ReceiveJoined(BuildRID()), rid.substr(0, rid.size() / 2));
    EXPECT_EQ(device.ReceiveJoined(BuildRID()), rid);
}

TEST(TZK400Device, FaultFallsSilent) {
    TestClock clock;
    TDeviceFaults faults;
    // The device answers that many requests and then none; 0 silences it from the start.
    faults.SilentAfter = 1;
    TZK400Device device = MakeDevice(clock, 104, 53184, faults);
    EXPECT_FALSE(device.Receive(BuildRID()).empty());
    EXPECT_TRUE(device.Receive(BuildRID()).empty());
    EXPECT_TRUE(device.Receive(BuildRCF(0)).empty());

    faults.SilentAfter = 0;
    TZK400Device mute = MakeDevice(clock, 104, 53184, faults);
    EXPECT_TRUE(mute.Receive(BuildRID()).empty());
}

TEST(TZK400Device, FaultAnswersOneWriteWithStatus) {
    TestClock clock;
    std::vector<Bytes> packets = Packets(PatternImage(53184));
    for (const char* status : {"01", "03", "04", "05", "07"}) {
        SCOPED_TRACE(status);
        TDeviceFaults faults;
        // The third WCF request gets the fault status instead of the real one.
        faults.WcfStatusAt = 3;
        faults.WcfStatus = status;
        TZK400Device device = MakeDevice(clock, 104, 53184, faults);
        EXPECT_EQ(device.ReceiveJoined(packets[0]), WcfAnswer("00", 2));
        EXPECT_EQ(device.ReceiveJoined(packets[1]), WcfAnswer("00", 3));
        // The faulty answer names packet 3 again, as if packet 3 had not been taken.
        EXPECT_EQ(device.ReceiveJoined(packets[2]), WcfAnswer(status, 3));
        // One shot: the packet sent again is taken, unless "04" restarted the write.
        const bool restarted = std::string_view(status) == "04";
        EXPECT_EQ(device.ReceiveJoined(packets[2]), restarted ? WcfAnswer("02", 1) : WcfAnswer("00", 4));
    }
}

TEST(TZK400Device, FaultLocksWrites) {
    TestClock clock;
    TDeviceFaults faults;
    faults.Locked = true;
    TZK400Device device = MakeDevice(clock, 104, 53184, faults);
    // A locked device refuses both image and clock writes with "05", while reads keep working.
    EXPECT_EQ(device.ReceiveJoined(Packets(PatternImage(53184))[0]), WcfAnswer("05", 1));
    EXPECT_EQ(device.ReceiveJoined(BuildWDT(1, 1, 2020, 0, 0, 0)), WdtAnswer("05"));
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT", "0B0707E30E1E05"));
}

TEST(TZK400Device, FaultsOnClockRead) {
    TestClock clock;
    TDeviceFaults faults;
    faults.EdtCode = "07";
    TZK400Device device = MakeDevice(clock, 104, 53184, faults);
    // The first RDT is answered with an EDT report carrying the code, and an EDT request repeats
    // that report. After that, RDT reads normally.
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("EDT", "07"));
    EXPECT_EQ(device.ReceiveJoined(BuildEDT()), Answer("EDT", "07"));  // the report repeated
    EXPECT_EQ(device.ReceiveJoined(BuildRDT()), Answer("RDT", "0B0707E30E1E05"));

    faults = {};
    faults.InvalidDate = true;
    TZK400Device invalid = MakeDevice(clock, 104, 53184, faults);
    // Only one RDT answer carries day 1F (31) of month 02; the next answer has the real date.
    EXPECT_EQ(invalid.ReceiveJoined(BuildRDT()), Answer("RDT", "1F0207E30E1E05"));
    EXPECT_EQ(invalid.ReceiveJoined(BuildRDT()), Answer("RDT", "0B0707E30E1E05"));
}

}  // namespace
}  // namespace velor
