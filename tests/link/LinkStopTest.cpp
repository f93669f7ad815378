// Transfers that nothing ends silently: the user stopping an operation, and a write
// that recovers from a damaged or missing answer by asking the device to repeat it.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

constexpr int kPackets = 208;

class LinkStopTest : public TLinkTest {
protected:
    TZK400Device MakeDevice(TDeviceFaults faults = {}) {
        char date[] = "11.07.2019";
        return TZK400Device(
            "ZK400", 104, date, TestImage(104, 7), [this] { return bench.Host.Clock; }, faults);
    }
    // A 01.04 image unlike the device's own.
    static TDeviceSettings NewImage() {
        TDeviceSettings image{};
        const Bytes extent = TestImage(104, 3);
        std::memcpy(ImageBytes(image, 104).data(), extent.data(), extent.size());
        return image;
    }
    static Bytes NewExtent() { return TestImage(104, 3); }
    // Stops the engine as the n-th request of `command` goes out.
    void CancelAt(std::string_view command, int n, bool thenCloseWindow = false) {
        auto forward = host.OnWrite;
        host.OnWrite = [this, forward, command = std::string(command), n, thenCloseWindow,
                        seen = 0](std::string_view bytes) mutable {
            if (forward) forward(bytes);
            if (RequestCommand(bytes) == command && ++seen == n) {
                EXPECT_TRUE(engine.Cancel(thenCloseWindow));
            }
        };
    }
};

const std::string kWriteStoppedAt11 =
    "Error Błąd: Zapis przerwany: urządzenie przyjęło 11 z 208 pakietów i ma niepełną konfigurację. "
    "Zapisz konfigurację ponownie.";

// The packet on the line is answered; the next one is never sent.
TEST_F(LinkStopTest, ACancelledWriteStopsAtAPacketBoundaryAndSaysWhatTheDeviceTook) {
    TZK400Device device = MakeDevice();
    AttachDevice(bench, device);
    CancelAt("WCF", 11);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Run();
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 11);
    EXPECT_EQ(host.CallsStartingWith("Error"), Calls{kWriteStoppedAt11});
    EXPECT_EQ(host.Count("Info"), 0);
    EXPECT_EQ(host.Count("Unlock"), 1);
    EXPECT_EQ(host.Calls.back(), kWriteStoppedAt11);
    EXPECT_EQ(host.Count("Status: Przerwano."), 1);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(host.PortOpen);
    EXPECT_TRUE(device.Image() == TestImage(104, 7));  // the device never stored a whole image
}

// A device that does not answer the packet on the line is not waited for past one tick.
TEST_F(LinkStopTest, ACancelledWriteWithoutAnAnswerStopsOnTheNextTick) {
    TDeviceFaults faults;
    faults.SilentAfter = 12;  // RID and packets 1..11 answered
    TZK400Device device = MakeDevice(faults);
    AttachDevice(bench, device);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Pump();
    ASSERT_EQ(host.Count("Write: <SOH>WCF"), 12);
    EXPECT_TRUE(engine.Cancel());
    EXPECT_TRUE(engine.IsBusy());  // the packet on the line gets its tick
    EXPECT_TRUE(engine.IsStopping());
    bench.Tick();
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_EQ(host.CallsStartingWith("Error"), Calls{kWriteStoppedAt11});
    EXPECT_EQ(host.Count(kScfRequest), 0);
}

// A device error after the user chose to stop asks nothing more: the write stops there.
TEST_F(LinkStopTest, ADeviceErrorAfterTheCancelAsksNothing) {
    std::vector<Bytes> answers{RidAnswer()};
    for (int no = 1; no <= 10; ++no) answers.push_back(WcfAnswer("00", no + 1));
    answers.push_back(WcfAnswer("05", 11));
    ScriptSequence(bench, answers);
    CancelAt("WCF", 11);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Run();
    EXPECT_EQ(host.Count("Question"), 0);
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Zapis przerwany: urządzenie przyjęło 10 z 208 pakietów i ma niepełną "
                    "konfigurację. Zapisz konfigurację ponownie."});
    EXPECT_FALSE(engine.IsBusy());
}

TEST_F(LinkStopTest, AWriteCancelledBeforeItsFirstPacketLeavesTheDeviceAsItWas) {
    engine.StartWriteConfiguration(104, NewImage());  // no device: identification pending
    ASSERT_EQ(engine.Stage(), TLinkStage::Identifying);
    EXPECT_TRUE(engine.Cancel());
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), 0);
    EXPECT_EQ(
        host.CallsStartingWith("Info"),
        Calls{"Info Velor v. 01.04.1: Zapis przerwany przed wysłaniem konfiguracji. Urządzenie ma swoją "
              "dotychczasową konfigurację."});
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_FALSE(engine.IsBusy());
}

// A read or a clock operation stops at once, with no message: nothing was changed.
TEST_F(LinkStopTest, ACancelledReadHandsNothingOver) {
    TZK400Device device = MakeDevice();
    AttachDevice(bench, device);
    CancelAt("RCF", 40);
    engine.StartReadConfiguration();
    bench.Run();
    EXPECT_EQ(host.Count("Write: <SOH>RCF"), 40);
    EXPECT_EQ(host.ConfigurationReads, 0);
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_EQ(host.Count("Info"), 0);
    EXPECT_EQ(host.Count("Unlock"), 1);
    EXPECT_EQ(host.Calls.back(), "Status: Przerwano.");
    EXPECT_FALSE(engine.IsCfgRead());
}

// Closing the window during a write: the window closes once the port has and the user
// has been told what the device holds.
TEST_F(LinkStopTest, CancellingToCloseTheWindowClosesItAfterTheMessage) {
    TZK400Device device = MakeDevice();
    AttachDevice(bench, device);
    CancelAt("WCF", 11, true);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Run();
    const Calls tail(host.Calls.end() - 3, host.Calls.end());
    EXPECT_EQ(tail, (Calls{"Status: Przerwano.", kWriteStoppedAt11, "CloseMainWindow"}));
    EXPECT_EQ(host.Count("CloseMainWindow"), 1);
    EXPECT_FALSE(engine.IsBusy());
}

TEST_F(LinkStopTest, CancellingWhileThePortOpensEndsWithoutAPort) {
    host.OpenResult = TPortOpenResult::NotOpened;
    engine.StartReadClock();
    ASSERT_TRUE(engine.IsBusy());
    EXPECT_TRUE(engine.Cancel(true));
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(host.TimerArmed);
    EXPECT_EQ(host.Count("Unlock"), 1);
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_EQ(host.Count("CloseMainWindow"), 1);
    EXPECT_FALSE(engine.Cancel());  // nothing left to stop
}

// ---- A write recovers from an answer it did not get whole ----

struct TDamagedAnswer {
    const char* Name;
    int HalfAnswer;  // the device's answer cut in half, counted from 1 with RID first
};

class LinkWriteRecoveryTest : public LinkStopTest, public ::testing::WithParamInterface<TDamagedAnswer> {};

// The device is asked to repeat its answer (SCF) and the write goes on; the device
// stores exactly the bytes written.
TEST_P(LinkWriteRecoveryTest, AHalfAnswerIsAskedForAgainAndTheWriteCompletes) {
    TDeviceFaults faults;
    faults.HalfAnswer = GetParam().HalfAnswer;
    TZK400Device device = MakeDevice(faults);
    AttachDevice(bench, device);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Run(40);
    EXPECT_EQ(host.Count(kScfRequest), 1);
    EXPECT_EQ(host.Count("Question"), 0);
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_EQ(host.CallsStartingWith("Info"),
              Calls{"Info Velor v. 01.04.1: Zapis konfiguracji do urządzenia zakończony powodzeniem.\n"
                    "Zatwierdź nową konfigurację w urządzeniu."});
    EXPECT_TRUE(device.Image() == NewExtent());
    EXPECT_EQ(host.Count("Write: <SOH>WCF"), kPackets);
}

INSTANTIATE_TEST_SUITE_P(Packets, LinkWriteRecoveryTest,
                         ::testing::Values(TDamagedAnswer{"First", 2}, TDamagedAnswer{"Middle", 105},
                                           TDamagedAnswer{"Last", kPackets + 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkStopTest, TheRepeatRequestIsShownAndLogged) {
    TDeviceFaults faults;
    faults.HalfAnswer = 6;  // packet 5
    TZK400Device device = MakeDevice(faults);
    AttachDevice(bench, device);
    engine.SetWithDebug(true);
    engine.StartWriteConfiguration(104, NewImage());
    bench.Pump();
    const std::string buffer = Escape(engine.Buffer());
    ASSERT_FALSE(buffer.empty());
    const size_t before = host.Calls.size();
    bench.Tick();
    const Calls expected{"StopTimer",
                         "Monitor: FBuffer:",
                         "Monitor: " + buffer,
                         "Monitor: ",
                         "Status: Żądanie ponowienia odpowiedzi na zapis 5/208 próba 1...",
                         kScfRequest,
                         "StartTimer",
                         "Monitor: Żądanie powtórzenia odpowiedzi po niepełnej lub brakującej ramce.",
                         "Monitor: " + kScfRequest.substr(7),
                         "Monitor: "};
    EXPECT_EQ(Calls(host.Calls.begin() + before, host.Calls.begin() + before + expected.size()), expected);
}

// A device that stays silent: three requests to repeat, then the question; No ends the
// write without a success, and the clock write does the same with SDT.
TEST_F(LinkStopTest, ASilentDeviceIsAskedThreeTimesThenTheUserDecides) {
    const struct {
        bool clock;
        int silentAfter;
        std::string repeat;
        const char* question;
    } cases[] = {
        {false, 12, kScfRequest,
         "Question Błąd: Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
         "Brak pełnej odpowiedzi urządzenia!\nCzy spróbować ponownie? -> No"},
        {true, 1, kSdtRequest,
         "Question Błąd: Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\n"
         "Brak pełnej odpowiedzi urządzenia!\nCzy spróbować ponownie? -> No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        TLinkBench run;
        TDeviceFaults faults;
        faults.SilentAfter = c.silentAfter;
        char date[] = "11.07.2019";
        TZK400Device device(
            "ZK400", 104, date, TestImage(104, 7), [&run] { return run.Host.Clock; }, faults);
        AttachDevice(run, device);
        run.Host.Answers = {false};
        if (c.clock)
            run.Engine.StartWriteClock();
        else
            run.Engine.StartWriteConfiguration(104, NewImage());
        run.Run(40);
        EXPECT_EQ(run.Host.Count(c.repeat), 3);
        EXPECT_EQ(run.Host.CallsStartingWith("Question"), Calls{c.question});
        EXPECT_EQ(run.Host.Count("Info"), 0);
        EXPECT_EQ(run.Host.Count("Error"), 0);
        EXPECT_EQ(run.Host.Count("Unlock"), 1);
        EXPECT_FALSE(run.Engine.IsBusy());
    }
}

}  // namespace
}  // namespace velor::test
