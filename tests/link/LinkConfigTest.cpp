// Configuration read and write, against the device model and scripted answers.
#include <gtest/gtest.h>

#include <cstring>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

// RCF answers carrying `transfer` (image and checksum) in 256-byte packets.
std::vector<Bytes> RcfAnswers(const Bytes& transfer) {
    // The packet count is the size rounded up to whole 256-byte packets. A 53186-byte transfer
    // gives (53186 + 255) / 256 = 208 packets, and the last one carries 53186 - 207 * 256 = 194
    // bytes. An empty transfer gives no answers at all.
    const int count = static_cast<int>((transfer.size() + 255) / 256);
    std::vector<Bytes> answers;
    for (int no = 1; no <= count; ++no) {
        // substr stops at the end of the transfer, so only the last packet can be shorter than 256
        // bytes.
        const Bytes packet = transfer.substr(size_t(no - 1) * 256, 256);
        // Each body holds the packet number and the total as two hex digits each, then the data
        // length as four hex digits, then ETX and the data in hex. A total of 208 still fits in
        // two digits as D0.
        answers.push_back(BuildAnswer(
            "RCF",
            ToHex(no, 2) + ToHex(count, 2) + ToHex(unsigned(packet.size()), 4) + ETX + BytesToHex(packet)));
    }
    return answers;
}

// The checksum is appended high byte first, so the last byte of the result is the CRC's low byte.
Bytes WithCrc(Bytes image) {
    const uint16_t crc = CalcCRC(image);
    image += static_cast<char>(crc >> 8);
    image += static_cast<char>(crc & 0xFF);
    return image;
}

// The view points into image without copying, so it is valid only while image lives. Callers
// compare it within the same expression.
std::string_view ExtentOf(const TDeviceSettings& image, int version) {
    const std::span<const uint8_t> bytes = ImageBytes(image, version);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The settings start zero-initialised and only the version's region receives extent. extent must
// not be longer than that region.
TDeviceSettings ImageHolding(const Bytes& extent, int version) {
    TDeviceSettings image{};
    std::memcpy(ImageBytes(image, version).data(), extent.data(), extent.size());
    return image;
}

// The bench, engine and host used by the tests come from TLinkTest. This fixture only adds a
// device factory.
class LinkConfigTest : public TLinkTest {
protected:
    // The device's clock reads the fixture bench's host clock through this, so the device must not
    // outlive the fixture.
    TZK400Device MakeDevice(int version, TDeviceFaults faults = {}) {
        char date[] = "11.07.2019";
        return TZK400Device(
            "ZK400", version, date, TestImage(version), [this] { return bench.Host.Clock; }, faults);
    }
};

// ---- Read ----

class LinkReadVersionTest : public LinkConfigTest, public ::testing::WithParamInterface<int> {};

// Runs once per instantiated version. It checks the request counts, the received image, the
// closing call order and, for 01.00, the filled-in header.
TEST_P(LinkReadVersionTest, ReadsTheWholeImageOfTheVersion) {
    const int version = GetParam();
    TZK400Device device = MakeDevice(version);
    AttachDevice(bench, device);
    // ASSERT stops here if the read cannot start, since every later check would be meaningless.
    ASSERT_TRUE(engine.StartReadConfiguration());
    bench.Run();

    // There is one RCF request per packet, 208 in all. All but one are kRcf01Request; the other is
    // the opening kRcf00Request, which also starts a restarted read.
    EXPECT_EQ(host.Count("Write: <SOH>RCF"), 208);
    EXPECT_EQ(host.Count(kRcf01Request), 207);
    EXPECT_TRUE(ExtentOf(engine.DeviceSettings(), version) == device.Image());
    EXPECT_TRUE(engine.IsCfgRead());
    // The last nine calls must keep this order: the timer stops and progress reaches 100 before
    // the port closes, and Unlock follows ConfigurationRead, which names the version.
    const Calls tail(host.Calls.end() - 9, host.Calls.end());
    EXPECT_EQ(tail, (Calls{"StopTimer", "Progress 100",
                           "Info Velor v. 01.04.1: Odczyt konfiguracji z urządzenia zakończony powodzeniem.",
                           "Status: Zamykanie portu...", "Close", "Status: Port zamknięty.", "ProgressClose",
                           "ConfigurationRead " + std::to_string(version), "Unlock"}));
    // The name, version and date expected below are the ones MakeDevice passes to the device.
    if (version == 100) {
        // The header a 01.00 image lacks comes from the identification.
        const TDeviceHeader& header = engine.DeviceSettings().Header;
        EXPECT_EQ(std::string(header.Name.data(), 5), "ZK400");
        EXPECT_EQ(header.Version.Major, 1);
        EXPECT_EQ(header.Version.Minor, 0);
        EXPECT_EQ(header.Date.Day, 11);
        EXPECT_EQ(header.Date.Month, 7);
        // Unary plus hands gtest an integer value instead of a reference to the member.
        EXPECT_EQ(+header.Date.Year, 2019);
        EXPECT_EQ(+header.Size, 53122u);
    }
}

// Version 01.03 is left out here; the write tests use it as a choice that differs from the device.
INSTANTIATE_TEST_SUITE_P(Versions, LinkReadVersionTest, ::testing::Values(100, 101, 102, 104));

// The expected values fit (k - 1) * 100 / 208 rounded half to even. Status 27 gives 12.5 -> 12,
// status 79 gives 37.5 -> 38, status 208 gives 99.5 -> 100, and status 2 gives about 0.48 -> 0.
TEST_F(LinkConfigTest, ReadProgressRoundsHalvesToEven) {
    TZK400Device device = MakeDevice(104);
    AttachDevice(bench, device);
    engine.StartReadConfiguration();
    bench.Run();
    // Returns the call right after the first match of status, or an empty string when the status
    // never appears, which then fails the comparison.
    const auto after = [&](const std::string& status) {
        const auto it = std::find(host.Calls.begin(), host.Calls.end(), status);
        return it == host.Calls.end() ? std::string() : *(it + 1);
    };
    EXPECT_EQ(after("Status: Odczyt konfiguracji 2/208..."), "Progress 0");
    EXPECT_EQ(after("Status: Odczyt konfiguracji 27/208..."), "Progress 12");  // 12.5
    EXPECT_EQ(after("Status: Odczyt konfiguracji 79/208..."), "Progress 38");  // 37.5
    EXPECT_EQ(after("Status: Odczyt konfiguracji 208/208..."), "Progress 100");
}

// Whole, byte by byte, in chunks, each answer followed by the start of the next.
TEST_F(LinkConfigTest, ReadGivesTheSameCallsHoweverTheBytesArrive) {
    // The recorder only supplies recorded answers and the reference image; the runs themselves
    // talk to scripted answers.
    TZK400Device recorder = MakeDevice(101);
    const std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    const Calls reference = SameCallsForEveryFeed(
        answers,
        {{TFeed::Whole, 0},
         {TFeed::ByteByByte, 0},
         {TFeed::Chunks7, 0},
         {TFeed::Whole, 4},
         {TFeed::Whole, 7},
         {TFeed::Chunks7, 12}},
        [](TLinkEngine& e) { e.StartReadConfiguration(); },
        [&](TLinkBench& run) {
            // The callback gets each run's bench and checks that its engine holds the recorder's
            // image.
            EXPECT_TRUE(ExtentOf(run.Engine.DeviceSettings(), 101) == recorder.Image());
        });
    // The reference ends with Unlock, so the read ran through to its closing sequence.
    EXPECT_EQ(reference.back(), "Unlock");
}

// Each case pairs a device identification with how the error names its firmware. 01.05 lies above
// the supported range, 01.40 is how "v1.4" reads, and 00.99 lies below the range.
TEST_F(LinkConfigTest, ReadStopsOnAnUnsupportedFirmwareBeforeAnyPacket) {
    // "v1.4" is firmware 01.40; a version below 01.00 has no image the program knows either.
    const struct {
        const char* identification;
        const char* named;
    } cases[] = {{"ZK400 v1.05 11.07.2019", "01.05"},
                 {"ZK400 v1.4 11.07.2019", "01.40"},
                 {"ZK400 v0.99 11.07.2019", "00.99"}};
    for (const auto& [identification, named] : cases) {
        SCOPED_TRACE(identification);
        // A fresh bench per case keeps one case's calls and state out of the next.
        TLinkBench run;
        ScriptByCommand(run, {{"RID", RidAnswer(identification)}});
        run.Engine.StartReadConfiguration();
        run.Run();
        // The version is refused right after identification, so no RCF request goes out and no
        // ConfigurationRead is reported.
        EXPECT_EQ(run.Host.Count("Write: <SOH>RCF"), 0);
        EXPECT_EQ(
            run.Host.CallsStartingWith("Error"),
            Calls{std::string("Error Błąd: Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\n"
                              "Niezgodna wersja urządzenia! Urządzenie: ") +
                  named + ", obsługiwane: 01.00..01.04."});
        EXPECT_EQ(run.Host.ConfigurationReads, 0);
    }
}

// A damaged packet 1 is asked for with "00", a later one with "02" (the packet requested
// last): "01" would skip it.
TEST_F(LinkConfigTest, ADamagedPacketIsAskedForAgain) {
    // Packet 1 and a later packet take different retry requests, so both are checked.
    for (const int packet : {1, 5}) {
        TLinkBench run;
        TDeviceFaults faults;
        faults.CorruptAnswer = packet + 1;  // answer 1 is the identification
        TZK400Device device(
            "ZK400", 104, "11.07.2019", TestImage(104), [] { return 0.0; }, faults);
        AttachDevice(run, device);
        // Debug output turns on the Monitor lines checked below.
        run.Engine.SetWithDebug(true);
        run.Engine.StartReadConfiguration();
        run.Run();
        const std::string retry = "Status: Odczyt konfiguracji " + std::to_string(packet) + "/208 próba 2...";
        const auto it = std::find(run.Host.Calls.begin(), run.Host.Calls.end(), retry);
        ASSERT_NE(it, run.Host.Calls.end()) << packet;
        const std::string request = packet == 1 ? kRcf00Request : kRcf02Request;
        // After the retry status come the request, the timer start, the reason, the request again
        // without its seven-character "Write: " prefix, and an empty Monitor line.
        EXPECT_EQ(Calls(it + 1, it + 6),
                  (Calls{request, "StartTimer", "Monitor: Ponowienie z powodu błędu CRC pakietu.",
                         "Monitor: " + request.substr(7), "Monitor: "}));
        // Before it: the buffer and the checksummed body.
        EXPECT_EQ(*(it - 4), "Monitor: FBuffer:");
        // it - 3 and it - 1 hold the dumped buffer and body; they depend on the damage and are not
        // compared.
        EXPECT_EQ(*(it - 2), "Monitor: CRCStr:");
        // The repeated packet still ends in exactly one successful read with the full image.
        EXPECT_EQ(run.Host.Count("ConfigurationRead 104"), 1) << packet;
        EXPECT_TRUE(ExtentOf(run.Engine.DeviceSettings(), 104) == device.Image());
    }
}

TEST_F(LinkConfigTest, RepeatedDamagedPacketsAskAndNoCloses) {
    TZK400Device recorder = MakeDevice(104);
    std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    // Packet 3 damaged three times after two good packets.
    std::vector<Bytes> script(answers.begin(), answers.begin() + 3);
    for (int i = 0; i < 3; ++i) script.push_back(Spoilt(answers[3]));
    ScriptSequence(bench, script);
    // The host answers No to the retry question.
    host.Answers = {false};
    engine.StartReadConfiguration();
    bench.Run();
    // Attempt 1 carries no attempt label. The first two damaged answers therefore show attempts 2
    // and 3, and the third brings the question.
    EXPECT_EQ(host.CallsStartingWith("Status: Odczyt konfiguracji 3/208 próba"),
              (Calls{"Status: Odczyt konfiguracji 3/208 próba 2...",
                     "Status: Odczyt konfiguracji 3/208 próba 3..."}));
    EXPECT_EQ(host.CallsStartingWith("Question"),
              Calls{"Question Błąd: Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\nBłąd CRC!\n"
                    "Czy spróbować ponownie? -> No"});
    // Declining leaves no configuration reported and the engine idle.
    EXPECT_EQ(host.ConfigurationReads, 0);
    EXPECT_FALSE(engine.IsBusy());
}

TEST_F(LinkConfigTest, YesAfterDamagedPacketsRestartsTheRead) {
    TZK400Device recorder = MakeDevice(104);
    std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    std::vector<Bytes> script(answers.begin(), answers.begin() + 3);
    for (int i = 0; i < 3; ++i) script.push_back(Spoilt(answers[3]));
    // After the damaged answers the script resumes from packet 1 with no second identification.
    // This matches the restart, which sends kRcf00Request straight away.
    script.insert(script.end(), answers.begin() + 1, answers.end());
    ScriptSequence(bench, script);
    host.Answers = {true};
    engine.StartReadConfiguration();
    bench.Run();
    const auto question = std::find_if(host.Calls.begin(), host.Calls.end(),
                                       [](const std::string& c) { return c.starts_with("Question"); });
    ASSERT_NE(question, host.Calls.end());
    // Yes restarts at once: the read status, progress 0 and the opening request follow the
    // question directly.
    EXPECT_EQ(Calls(question + 1, question + 4),
              (Calls{"Status: Odczyt konfiguracji...", "Progress 0", kRcf00Request}));
    EXPECT_TRUE(ExtentOf(engine.DeviceSettings(), 104) == recorder.Image());
    EXPECT_EQ(host.ConfigurationReads, 1);
}

TEST_F(LinkConfigTest, AnIncompletePacketIsAskedForAgainByTheTimer) {
    TDeviceFaults faults;
    faults.HalfAnswer = 4;  // packet 3
    TZK400Device device = MakeDevice(104, faults);
    AttachDevice(bench, device);
    engine.SetWithDebug(true);
    engine.StartReadConfiguration();
    // After pumping, the engine holds half of packet 3 and waits for the rest.
    bench.Pump();
    EXPECT_TRUE(engine.IsNotFullFrame());
    EXPECT_EQ(engine.RWPacketNo(), 3);
    const size_t before = host.Calls.size();
    // The buffer is captured before the tick, because the tick dumps it before asking again.
    const std::string buffer = Escape(engine.Buffer());
    bench.Tick();
    // A tick with a partial frame stops the timer, dumps the buffer, labels attempt 2, sends
    // kRcf02Request and restarts the timer.
    EXPECT_EQ(host.CallsFrom(before),
              (Calls{"StopTimer", "Monitor: FBuffer:", "Monitor: " + buffer,
                     "Monitor: ", "Status: Odczyt konfiguracji 3/208 próba 2...", kRcf02Request, "StartTimer",
                     "Monitor: Ponowienie po odebraniu niepełnej ramki.",
                     "Monitor: " + kRcf02Request.substr(7), "Monitor: "}));
    EXPECT_TRUE(engine.IsNotFullFrame());  // until a complete answer arrives
    bench.Run();
    EXPECT_FALSE(engine.IsNotFullFrame());
    EXPECT_EQ(host.Count("ConfigurationRead 104"), 1);
    EXPECT_TRUE(ExtentOf(engine.DeviceSettings(), 104) == device.Image());
}

TEST_F(LinkConfigTest, ASplitPacketCompletesBeforeTheNextTick) {
    TZK400Device recorder = MakeDevice(104);
    const std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    engine.StartReadConfiguration();
    bench.Deliver(answers[0]);
    // Packet 1's answer arrives in three pieces, split at bytes 200 and 400, with no tick between
    // them.
    bench.Deliver(answers[1].substr(0, 200));
    EXPECT_TRUE(engine.IsNotFullFrame());
    bench.Deliver(answers[1].substr(200, 200));
    EXPECT_TRUE(engine.IsNotFullFrame());
    bench.Deliver(answers[1].substr(400));
    // Only the third piece completes the frame, and the engine then asks for the next packet with
    // kRcf01Request.
    EXPECT_FALSE(engine.IsNotFullFrame());
    EXPECT_EQ(host.CallsStartingWith("Write: ").back(), kRcf01Request);
}

TEST_F(LinkConfigTest, ASilentDeviceAfterAnIncompletePacketFailsWithAMessage) {
    TDeviceFaults faults;
    // Packet 2 arrives half sent and the device stays silent after that answer, so every retry
    // times out.
    faults.HalfAnswer = 3;
    faults.SilentAfter = 3;
    TZK400Device device = MakeDevice(104, faults);
    AttachDevice(bench, device);
    engine.StartReadConfiguration();
    bench.Run();
    EXPECT_EQ(host.Count(kRcf02Request), 2);  // attempts 2 and 3
    // Running out of attempts on an incomplete packet ends with a plain Error and no retry
    // question, unlike a checksum failure.
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!"});
    EXPECT_EQ(host.Count("Question"), 0);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_EQ(host.ConfigurationReads, 0);
}

TEST_F(LinkConfigTest, TheTailOfAnEarlierFrameBeforeAPacketIsDropped) {
    TZK400Device recorder = MakeDevice(104);
    const std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    engine.StartReadConfiguration();
    bench.Deliver(answers[0]);
    bench.Deliver(answers[1]);
    // The stray tail, from byte 300 on, comes in the same delivery as a whole packet 2. The tail
    // is dropped, packet 2 is taken, and the engine moves to packet 3 with no retry or question.
    bench.Deliver(answers[2].substr(300) + answers[2]);  // a repeated tail, then packet 2
    EXPECT_EQ(engine.RWPacketNo(), 3);
    EXPECT_EQ(host.Count("Status: Odczyt konfiguracji 3/208..."), 1);
    EXPECT_EQ(host.Count("Question"), 0);
}

TEST_F(LinkConfigTest, APacketForAnotherNumberIsNotRecognised) {
    TZK400Device recorder = MakeDevice(104);
    const std::vector<Bytes> answers = RecordedReadAnswers(recorder);
    engine.StartReadConfiguration();
    bench.Deliver(answers[0]);
    // Packet 2's answer arrives while packet 1 is awaited. It is not taken: the engine still waits
    // for packet 1 and sends nothing after its opening request.
    bench.Deliver(answers[2]);
    EXPECT_EQ(engine.RWPacketNo(), 1);
    EXPECT_EQ(host.CallsStartingWith("Write: ").back(), kRcf00Request);
}

TEST_F(LinkConfigTest, AWrongImageChecksumAsksAtOnce) {
    Bytes transfer = WithCrc(TestImage(104));
    // Flipping the lowest bit of the last byte changes only the CRC's low byte, so the received
    // checksum is the computed one XOR 1.
    transfer.back() ^= 1;
    std::vector<Bytes> script = {RidAnswer()};
    for (const Bytes& answer : RcfAnswers(transfer)) script.push_back(answer);
    ScriptSequence(bench, script);
    host.Answers = {false};
    engine.SetWithDebug(true);
    engine.StartReadConfiguration();
    bench.Run();
    const uint16_t crc = CalcCRC(TestImage(104));
    // Both sizes are 53186, the image plus its two checksum bytes, so only the checksum differs.
    EXPECT_EQ(host.Count("Monitor: Rozmiar całości: 53186, rozmiar oczekiwany: 53186, CRC obliczone: $" +
                         ToHex(crc, 4) + ", CRC odebrane: $" + ToHex(crc ^ 1, 4)),
              1);
    // The whole-image checksum error raises the retry question, which is declined here.
    EXPECT_EQ(host.CallsStartingWith("Question"),
              Calls{"Question Błąd: Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\nBłąd CRC!\n"
                    "Czy spróbować ponownie? -> No"});
    EXPECT_EQ(host.ConfigurationReads, 0);
}

TEST_F(LinkConfigTest, AnImageOfTheWrongLengthIsRefused) {
    // The identification claims 01.01 while the packets carry a 01.04 image, so the length check
    // fails. This ends in an Error rather than a question.
    std::vector<Bytes> script = {RidAnswer("ZK400 v1.01 11.07.2019")};
    for (const Bytes& answer : RcfAnswers(WithCrc(TestImage(104)))) script.push_back(answer);
    ScriptSequence(bench, script);
    engine.StartReadConfiguration();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\n"
                    "Nieprawidłowy rozmiar konfiguracji!"});
    EXPECT_EQ(host.ConfigurationReads, 0);
    EXPECT_FALSE(engine.IsCfgRead());
}

TEST_F(LinkConfigTest, ReadMonitorShowsOneBlockPerPacket) {
    TZK400Device device = MakeDevice(104);
    AttachDevice(bench, device);
    engine.SetWithDebug(true);
    engine.StartReadConfiguration();
    bench.Run();
    // The 207 full packets share one size line; packet 208 is shorter and reports a different
    // size.
    EXPECT_EQ(host.Count("Monitor: Rozmiar pakietu: 526, CRC obliczone: $"), 207);
    EXPECT_EQ(host.Count("Monitor: Pakiet: "), 208);
    EXPECT_EQ(host.Count("Monitor: Pakiet: 208/208."), 1);
    EXPECT_EQ(host.Count("Monitor: CRC obliczone"), 1);  // the identification
    // The note that sizes include the two-byte checksum appears once per read, not once per
    // packet.
    EXPECT_EQ(host.Count("Monitor: Rozmiary zawierają dwubajtową sumę kontrolną."), 1);
    EXPECT_EQ(host.Count("ProgressClose"), 0);
}

// ---- Write ----

struct TWriteCase {
    int Version;
    // The last packet's length field as four hex digits: LastBytes plus the two checksum bytes,
    // e.g. 130 + 2 = 132 = 0084 for 01.00.
    const char* LastSize;
    // Image bytes in packet 208, that is, the image size minus 207 * 256.
    size_t LastBytes;
};

class LinkWriteVersionTest : public LinkConfigTest, public ::testing::WithParamInterface<TWriteCase> {};

TEST_P(LinkWriteVersionTest, WritesTheImageIn208Packets) {
    const TWriteCase c = GetParam();
    TZK400Device device = MakeDevice(c.Version);
    AttachDevice(bench, device);
    const Bytes extent = TestImage(c.Version, 7);
    ASSERT_TRUE(engine.StartWriteConfiguration(c.Version, ImageHolding(extent, c.Version)));
    bench.Run();

    const Calls writes = host.CallsStartingWith("Write: <SOH>WCF");
    ASSERT_EQ(writes.size(), 208u);
    EXPECT_TRUE(
        writes[0].starts_with("Write: <SOH>WCF<STX>01D00100<ETX>" + BytesToHex(extent.substr(0, 256))));
    // The last packet carries the image from byte 207 * 256 on, followed by the whole image's CRC
    // as four hex digits.
    const std::string lastData = BytesToHex(extent.substr(207 * 256)) + ToHex(CalcCRC(extent), 4);
    EXPECT_EQ(writes[207], "Write: " + Escape(BuildWCF(208, 208, int(c.LastBytes) + 2, lastData)));
    EXPECT_TRUE(writes[207].starts_with(std::string("Write: <SOH>WCF<STX>D0D0") + c.LastSize + "<ETX>"));
    // The device ends up holding exactly the written extent.
    EXPECT_TRUE(device.Image() == extent);
    // Unlike a read, a write ends without Progress 100 or ConfigurationRead, and its Info asks for
    // the new configuration to be confirmed on the device.
    const Calls tail(host.Calls.end() - 7, host.Calls.end());
    EXPECT_EQ(tail, (Calls{"StopTimer",
                           "Info Velor v. 01.04.1: Zapis konfiguracji do urządzenia zakończony powodzeniem.\n"
                           "Zatwierdź nową konfigurację w urządzeniu.",
                           "Status: Zamykanie portu...", "Close", "Status: Port zamknięty.", "ProgressClose",
                           "Unlock"}));
    EXPECT_EQ(host.Count("Status: Zapis konfiguracji 208/208..."), 1);
    const auto after = [&](const std::string& status) {
        const auto it = std::find(host.Calls.begin(), host.Calls.end(), status);
        return it == host.Calls.end() ? std::string() : *(it + 1);
    };
    // Progress uses the same half-to-even rounding as the read.
    EXPECT_EQ(after("Status: Zapis konfiguracji 27/208..."), "Progress 12");  // 12.5
    EXPECT_EQ(after("Status: Zapis konfiguracji 79/208..."), "Progress 38");  // 37.5
}

// For 01.01 the last field is 187 + 2 = 189 = 00BD; for 01.04 it is 192 + 2 = 194 = 00C2.
INSTANTIATE_TEST_SUITE_P(Versions, LinkWriteVersionTest,
                         ::testing::Values(TWriteCase{100, "0084", 130}, TWriteCase{101, "00BD", 187},
                                           TWriteCase{104, "00C2", 192}));

// (A write answer empties the buffer: whatever came with it predates the next request.)
TEST_F(LinkConfigTest, WriteGivesTheSameCallsHoweverTheBytesArrive) {
    std::vector<Bytes> answers = {RidAnswer()};
    // Every answer has status 00 and names the following packet, no + 1.
    for (int no = 1; no <= 208; ++no) answers.push_back(WcfAnswer("00", no + 1));
    Calls reference;
    for (const auto& [feed, lookahead] :
         {std::pair{TFeed::Whole, size_t{0}}, std::pair{TFeed::ByteByByte, size_t{0}},
          std::pair{TFeed::Chunks7, size_t{0}}}) {
        TLinkBench run;
        run.Feed = feed;
        ScriptSequence(run, answers, lookahead);
        run.Engine.StartWriteConfiguration(104, ImageHolding(TestImage(104), 104));
        run.Run();
        // The first run's calls become the reference that the later runs must equal.
        if (reference.empty()) reference = run.Host.Calls;
        EXPECT_EQ(run.Host.Calls, reference) << "feed " << int(feed) << " lookahead " << lookahead;
    }
    // Exactly one Info means the write completed once.
    EXPECT_EQ(std::count_if(reference.begin(), reference.end(),
                            [](const std::string& c) { return c.starts_with("Info"); }),
              1);
}

TEST_F(LinkConfigTest, WriteStopsOnAnotherChosenVersionBeforeAnyPacket) {
    TZK400Device device = MakeDevice(104);
    AttachDevice(bench, device);
    // The chosen 01.03 differs from the device's 01.04, so the write stops after identification
    // and no WCF packet is sent.
    engine.StartWriteConfiguration(103, ImageHolding(TestImage(103), 103));
    bench.Run();
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 0);
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                    "Niezgodna wersja urządzenia! Urządzenie: 01.04, wybrana: 01.03."});
}

// Scripted WCF answers after a good identification.
void ScriptWrite(TLinkBench& bench, std::vector<Bytes> wcfAnswers) {
    std::vector<Bytes> script = {RidAnswer()};
    script.insert(script.end(), wcfAnswers.begin(), wcfAnswers.end());
    ScriptSequence(bench, script);
}

// Builds status 00 answers for packets from..to, each naming the following packet; Accepted(1, 8)
// names packets 2 to 9.
std::vector<Bytes> Accepted(int from, int to) {
    std::vector<Bytes> answers;
    for (int no = from; no <= to; ++no) answers.push_back(WcfAnswer("00", no + 1));
    return answers;
}

std::vector<Bytes> Concat(std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct TStatusCase {
    const char* Name;
    std::vector<Bytes> Answers;  // after packet 1 was sent
    const char* Question;        // "" when none
    // The number of WCF packets expected on the line, resends included.
    int PacketsSent;
};

class LinkWriteStatusTest : public LinkConfigTest, public ::testing::WithParamInterface<TStatusCase> {};

TEST_P(LinkWriteStatusTest, EveryStatusCodeGetsItsReaction) {
    const TStatusCase& c = GetParam();
    ScriptWrite(bench, c.Answers);
    // Every question is declined, so a question ends the write.
    host.Answers = {false};
    engine.StartWriteConfiguration(104, ImageHolding(TestImage(104), 104));
    bench.Run();
    const Calls questions = host.CallsStartingWith("Question");
    // A non-empty Question must be the only question asked, echoing the message and the No answer.
    if (*c.Question) {
        EXPECT_EQ(questions, Calls{std::string("Question Błąd: ") + c.Question + " -> No"});
    } else {
        EXPECT_TRUE(questions.empty());
    }
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), c.PacketsSent);
    // Declining leaves neither Info nor Error, and Unlock still comes last.
    EXPECT_EQ(host.CallsStartingWith("Info"), Calls{});
    EXPECT_EQ(host.CallsStartingWith("Error"), Calls{});
    EXPECT_EQ(host.Calls.back(), "Unlock");
    EXPECT_FALSE(engine.IsBusy());
}

const std::string kWriteFailed = "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!";

// Statuses 01 and 02 naming packet 1 lead to three sends of packet 1 and then the question. Status
// 02 naming 0 or 209 (outside 1..208), and statuses 03, 04 and 05, ask after a single send.
// Damaged answers draw SCF requests instead of resends, so one WCF goes out before the question.
INSTANTIATE_TEST_SUITE_P(
    Codes, LinkWriteStatusTest,
    ::testing::Values(
        TStatusCase{
            "CrcThreeTimes",
            {WcfAnswer("01", 1), WcfAnswer("01", 1), WcfAnswer("01", 1)},
            "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nBłąd CRC!\nCzy spróbować ponownie?",
            3},
        TStatusCase{
            "WrongNumberThreeTimes",
            {WcfAnswer("02", 1), WcfAnswer("02", 1), WcfAnswer("02", 1)},
            "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiewłaściwy numer pakietu!\n"
            "Czy spróbować ponownie?",
            3},
        TStatusCase{
            "NamesPacketZero",
            {WcfAnswer("02", 0)},
            "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiewłaściwy numer pakietu!\n"
            "Czy spróbować ponownie?",
            1},
        TStatusCase{
            "NamesPacketPastTheEnd",
            {WcfAnswer("02", 209)},
            "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiewłaściwy numer pakietu!\n"
            "Czy spróbować ponownie?",
            1},
        TStatusCase{"MemoryError",
                    {WcfAnswer("03", 1)},
                    "Wystąpił błąd wewnętrzny zapisu do pamięci urządzenia!\nCzy spróbować ponownie?",
                    1},
        TStatusCase{
            "ImageCrcError",
            {WcfAnswer("04", 1)},
            "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nBłąd CRC!\nCzy spróbować ponownie?",
            1},
        TStatusCase{"Locked",
                    {WcfAnswer("05", 1)},
                    "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nKonfiguracja zabroniona!\n"
                    "Proszę odblokować możliwość konfiguracji w urządzeniu.\n\nCzy spróbować ponownie?",
                    1},
        TStatusCase{"ResponseCrcFourTimes",
                    {Spoilt(WcfAnswer("00", 2)), Spoilt(WcfAnswer("00", 2)), Spoilt(WcfAnswer("00", 2)),
                     Spoilt(WcfAnswer("00", 2))},
                    "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiezgodne CRC odpowiedzi!\n"
                    "Czy spróbować ponownie?",
                    1}),
    [](const ::testing::TestParamInfo<TStatusCase>& info) { return std::string(info.param.Name); });

TEST_F(LinkConfigTest, ABadAnswerChecksumIsAnsweredWithScfNeverWithThePacket) {
    // Two damaged answers to packet 1 draw two SCF requests, labelled attempts 1 and 2. The third
    // answer is good, so the write still totals 208 WCF packets.
    ScriptWrite(bench, Concat({{Spoilt(WcfAnswer("00", 2)), Spoilt(WcfAnswer("00", 2)), WcfAnswer("00", 2)},
                               Accepted(2, 208)}));
    engine.StartWriteConfiguration(104, ImageHolding(TestImage(104), 104));
    bench.Run();
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 208);
    EXPECT_EQ(host.Count(kScfRequest), 2);
    EXPECT_EQ(host.CallsStartingWith("Status: Żądanie"),
              (Calls{"Status: Żądanie ponowienia odpowiedzi na zapis 1/208 próba 1...",
                     "Status: Żądanie ponowienia odpowiedzi na zapis 1/208 próba 2..."}));
    EXPECT_EQ(host.Count("Info"), 1);
}

TEST_F(LinkConfigTest, TheLastPacketIsRepeatedWithTheSameSizeAndChecksum) {
    // The first send of packet 208 draws status 01. The resend must match it byte for byte, and
    // the following 00 completes the write.
    ScriptSequence(bench, Concat({{RidAnswer("ZK400 v1.01 11.07.2019")},
                                  Accepted(1, 207),
                                  {WcfAnswer("01", 208), WcfAnswer("00", 209)}}));
    engine.StartWriteConfiguration(101, ImageHolding(TestImage(101), 101));
    bench.Run();
    const Calls writes = host.CallsStartingWith("Write: <SOH>WCF");
    ASSERT_EQ(writes.size(), 209u);
    EXPECT_EQ(writes[207], writes[208]);
    EXPECT_EQ(host.Count("Status: Zapis konfiguracji 208/208 próba 2..."), 1);
    EXPECT_EQ(host.Count("Info"), 1);
}

TEST_F(LinkConfigTest, APacketNamedByTheDeviceIsSentAndTheWriteGoesOnFromThere) {
    // Packets 1 to 8 are accepted, and the answer to packet 9 has status 02 naming packet 5.
    // Accepted(5, 208) then answers packets 5 to 208.
    ScriptWrite(bench, Concat({Accepted(1, 8), {WcfAnswer("02", 5)}, Accepted(5, 208)}));
    engine.StartWriteConfiguration(104, ImageHolding(TestImage(104), 104));
    bench.Run();
    const auto it =
        std::find(host.Calls.begin(), host.Calls.end(), "Status: Zapis konfiguracji 9/208 próba 2...");
    ASSERT_NE(it, host.Calls.end());
    // The resend is labelled as attempt 2 of packet 9, yet it carries packet 5's header.
    EXPECT_TRUE((it + 1)->starts_with("Write: <SOH>WCF<STX>05D00100<ETX>"));
    // Nine packets in the first pass, plus 204 for packets 5 to 208.
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 9 + 204);
    // Packet 6 is announced once in each pass.
    EXPECT_EQ(host.Count("Status: Zapis konfiguracji 6/208..."), 2);
    EXPECT_EQ(host.Count("Info"), 1);
}

TEST_F(LinkConfigTest, YesAfterAStatusRestartsAtPacketOne) {
    TZK400Device device = MakeDevice(104);
    // The device answers the tenth packet with status 04.
    device.Faults().WcfStatusAt = 10;
    device.Faults().WcfStatus = "04";
    AttachDevice(bench, device);
    host.Answers = {true};
    const Bytes extent = TestImage(104, 9);
    engine.StartWriteConfiguration(104, ImageHolding(extent, 104));
    bench.Run();
    const auto question = std::find_if(host.Calls.begin(), host.Calls.end(),
                                       [](const std::string& c) { return c.starts_with("Question"); });
    ASSERT_NE(question, host.Calls.end());
    // Yes restarts the write at packet 1 with progress 0.
    EXPECT_EQ(*(question + 1), "Status: Zapis konfiguracji 1/208...");
    EXPECT_EQ(*(question + 2), "Progress 0");
    EXPECT_TRUE((question + 3)->starts_with("Write: <SOH>WCF<STX>01D00100<ETX>"));
    EXPECT_TRUE(device.Image() == extent);
    // Ten packets before the failure, then all 208 again.
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 208 + 10);
}

TEST_F(LinkConfigTest, WriteRecoversFromADamagedAnswerOnTheLine) {
    TZK400Device device = MakeDevice(104);
    AttachDevice(bench, device);
    // Inside the answer to packet 40 (each WCF answer is 15 bytes).
    bench.Line.CorruptByte = RidAnswer().size() + 39 * 15 + 8;
    const Bytes extent = TestImage(104, 3);
    engine.StartWriteConfiguration(104, ImageHolding(extent, 104));
    bench.Run();
    EXPECT_TRUE(device.Image() == extent);
    // A single SCF request recovers the damaged answer, and the write completes with the device
    // holding the extent.
    EXPECT_EQ(host.Count(kScfRequest), 1);
    EXPECT_EQ(host.Count("Status: Żądanie ponowienia odpowiedzi na zapis 40/208 próba 1..."), 1);
    EXPECT_EQ(host.Count("Info"), 1);
}

// A write answer that lost a byte never completes: the device is asked to repeat it.
TEST_F(LinkConfigTest, AWriteAnswerShortOfAByteIsAskedForAgain) {
    TZK400Device device = MakeDevice(104);
    AttachDevice(bench, device);
    // The same offset arithmetic lands on byte 3 of answer 40, which goes missing.
    bench.Line.DropByte = RidAnswer().size() + 39 * 15 + 3;
    const Bytes extent = TestImage(104, 3);
    engine.StartWriteConfiguration(104, ImageHolding(extent, 104));
    bench.Run();
    // One SCF request is enough: there is no Error, the write completes, and the engine is left
    // idle.
    EXPECT_EQ(host.Count(kScfRequest), 1);
    EXPECT_EQ(host.Count("Status: Żądanie ponowienia odpowiedzi na zapis 40/208 próba 1..."), 1);
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_EQ(host.Count("Info"), 1);
    EXPECT_TRUE(device.Image() == extent);
    EXPECT_FALSE(engine.IsBusy());
}

}  // namespace
}  // namespace velor::test
