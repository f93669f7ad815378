// The exchange engine: the frame of every operation, dispatch and completeness,
// the attempt counter, questions and restarts, the time-out, closing.
#include <gtest/gtest.h>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

using LinkEngineTest = TLinkTest;

// The opening of every operation up to the RID request.
Calls Opening(const std::string& caption, const std::string& label) {
    // Builds the host calls expected from opening the port up to arming the timer after the RID
    // request. The caption and label are the two texts the progress window opens with, so each
    // operation passes its own pair.
    return {"Status: Otwieranie portu...",
            "Open",
            "Status: Port otwarty.",
            "ProgressOpen: " + caption + " / " + label,
            "Status: Odczyt informacji o urządzeniu...",
            kRidRequest,
            "StartTimer"};
}

// The expected end of a successful operation. The port closes, the closed status and the
// progress-window close are reported, and the controls are unlocked last.
Calls Closing() {
    return {"Status: Zamykanie portu...", "Close", "Status: Port zamknięty.", "ProgressClose", "Unlock"};
}

// Concatenates call lists in the given order, so an expected trace reads as opening, then the
// operation's own middle, then closing.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A clock read first identifies the device, then sends RDT. Each answer stops the timer and each
// request arms it again. A good final answer leaves the attempt counter at 1.
TEST_F(LinkEngineTest, ClockReadRecordsTheWholeExchange) {
    ScriptByCommand(bench, {{"RID", RidAnswer()}, {"RDT", RdtAnswer(11, 7, 2019, 14, 30, 5)}});
    ASSERT_TRUE(engine.StartReadClock());
    bench.Run();
    const Calls expected =
        Join({Opening("Odczyt daty i czasu", "Postęp odczytu daty i czasu:"),
              {"StopTimer", "Identified: ZK400 104", "Status: Odczyt daty i czasu z urządzenia...",
               kRdtRequest, "StartTimer", "StopTimer", "DeviceClock: 11.07.2019 14:30:05", "Progress 100",
               "Info Velor v. 01.04.1: Odczyt daty i czasu z urządzenia zakończony powodzeniem."},
              Closing()});
    // The whole trace is compared as one list, so an extra, missing or reordered host call fails
    // the test.
    EXPECT_EQ(host.Calls, expected);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_EQ(engine.RepeatNo(), 1);
}

// With debug on, every written frame and every received checksum pair and header is echoed to the
// monitor, each followed by an empty monitor line.
TEST_F(LinkEngineTest, DebugModeWritesTheMonitorLines) {
    engine.SetWithDebug(true);
    ScriptByCommand(bench, {{"RID", RidAnswer()}, {"RDT", RdtAnswer(11, 7, 2019, 14, 30, 5)}});
    engine.StartReadClock();
    bench.Run();
    // The monitor is cleared only before the first request, and its frame line is written before
    // StartTimer. For the RDT request the frame line comes after StartTimer.
    const Calls expected = {
        "Status: Otwieranie portu...",
        "Open",
        "Status: Port otwarty.",
        "ProgressOpen: Odczyt daty i czasu / Postęp odczytu daty i czasu:",
        "Status: Odczyt informacji o urządzeniu...",
        kRidRequest,
        "MonitorClear",
        "Monitor: <SOH>RID<STX><ETX><EOT>9D1A",
        "Monitor: ",
        "StartTimer",
        "StopTimer",
        "Monitor: CRC obliczone: $" + ToHex(CalcCRC(FrameBody(RidAnswer())), 4) + ", CRC odebrane: $" +
            ToHex(CalcCRC(FrameBody(RidAnswer())), 4),
        "Monitor: ",
        "Monitor: Odebrany nagłówek: ZK400 v1.04 11.07.2019",
        "Monitor: ",
        "Identified: ZK400 104",
        "Status: Odczyt daty i czasu z urządzenia...",
        kRdtRequest,
        "StartTimer",
        "Monitor: <SOH>RDT<STX><ETX><EOT>A7C7",
        "Monitor: ",
        "StopTimer",
        "Monitor: CRC obliczone: $" + ToHex(CalcCRC(FrameBody(RdtAnswer(11, 7, 2019, 14, 30, 5))), 4) +
            ", CRC odebrane: $" + ToHex(CalcCRC(FrameBody(RdtAnswer(11, 7, 2019, 14, 30, 5))), 4),
        "Monitor: ",
        "DeviceClock: 11.07.2019 14:30:05",
        "Progress 100",
        "Info Velor v. 01.04.1: Odczyt daty i czasu z urządzenia zakończony powodzeniem.",
        "Status: Zamykanie portu...",
        "Close",
        "Status: Port zamknięty.",
        "Unlock",  // the debug window stays open
    };
    // Unlike the non-debug trace in the test above, no ProgressClose appears between the closed
    // status and Unlock.
    EXPECT_EQ(host.Calls, expected);
}

// Whole, byte by byte, in chunks, and each answer followed by the start of the next:
// the same calls every time.
TEST_F(LinkEngineTest, FeedingDoesNotChangeTheResult) {
    // The device's answers in the order the clock read asks for them: identification first, then
    // the clock.
    const std::vector<Bytes> answers = {RidAnswer(), RdtAnswer(11, 7, 2019, 14, 30, 5)};
    // Each feed pairs a delivery shape with a number. The clock read is started afresh for every
    // feed, and the trace they share is kept as the reference.
    const Calls reference = SameCallsForEveryFeed(answers,
                                                  {{TFeed::Whole, 0},
                                                   {TFeed::ByteByByte, 0},
                                                   {TFeed::Chunks7, 0},
                                                   {TFeed::Whole, 3},
                                                   {TFeed::Whole, 9},
                                                   {TFeed::ByteByByte, 6}},
                                                  [](TLinkEngine& e) { e.StartReadClock(); });
    // The shared trace must reach the final unlock, so no way of splitting the bytes stalls the
    // operation part way.
    EXPECT_EQ(reference.back(), "Unlock");
}

// Identification alone writes only the RID request and then closes. The header carries a name
// longer than the engine keeps.
TEST_F(LinkEngineTest, IdentificationOnlyReportsTheDeviceAndCloses) {
    ScriptByCommand(bench, {{"RID", RidAnswer("ZK400-EXTRA-LONG-NAME-XYZ v1.01 02.03.2018")}});
    ASSERT_TRUE(engine.StartIdentification());
    bench.Run();
    ASSERT_TRUE(host.Identified);
    // The 25-character name is cut to its first 20 characters.
    EXPECT_EQ(host.Identified->Name, "ZK400-EXTRA-LONG-NAM");
    // "v1.01" is read as 101, and the engine's own DeviceInfo holds the same value as the host was
    // given.
    EXPECT_EQ(host.Identified->Version, 101);
    EXPECT_EQ(engine.DeviceInfo().Version, 101);
    EXPECT_EQ(host.Calls.back(), "Unlock");
    // Exactly one write is made, so no request follows an identification-only operation.
    EXPECT_EQ(host.Count("Write: "), 1);
}

// A version written with a comma, v1,04, is rejected. The configuration read stops after its
// single RID request with one error, nothing identified, and the engine idle.
TEST_F(LinkEngineTest, InvalidIdentificationEndsWithItsMessage) {
    ScriptByCommand(bench, {{"RID", RidAnswer("ZK400 v1,04 11.07.2019")}});
    engine.StartReadConfiguration();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Error "),
              Calls{"Error Błąd: Odebrano nieprawidłowe informacje o urządzeniu!"});
    EXPECT_FALSE(host.Identified);
    EXPECT_EQ(host.Count("Write: "), 1);
    EXPECT_FALSE(engine.IsBusy());
}

// ---- The attempt counter ----

// Right after start the counter is 0: three retries showing 1, 2, 3, the fourth failure asks.
// After a good answer has set it to 1 only 2 and 3 come before the question.
TEST_F(LinkEngineTest, IdentificationChecksumFailuresCountFromWhereTheCounterStands) {
    // Four corrupted RID answers, one for each request the engine makes before it asks.
    ScriptByCommand(bench, {{"RID", Spoilt(RidAnswer())},
                            {"RID", Spoilt(RidAnswer())},
                            {"RID", Spoilt(RidAnswer())},
                            {"RID", Spoilt(RidAnswer())}});
    // The question is answered No, so no restart follows and the operation ends after four
    // requests.
    host.Answers = {false};
    engine.StartIdentification();
    bench.Run();
    // The first status has no attempt number; only the retries after failures carry 1, 2 and 3.
    EXPECT_EQ(host.CallsStartingWith("Status: Odczyt informacji"),
              (Calls{"Status: Odczyt informacji o urządzeniu...",
                     "Status: Odczyt informacji o urządzeniu próba 1...",
                     "Status: Odczyt informacji o urządzeniu próba 2...",
                     "Status: Odczyt informacji o urządzeniu próba 3..."}));
    EXPECT_EQ(host.CallsStartingWith("Question"),
              Calls{"Question Błąd: Odczyt informacji o urządzeniu zakończony niepowodzeniem!\nBłąd CRC!\n"
                    "Czy spróbować ponownie? -> No"});
    EXPECT_EQ(host.Count(kRidRequest), 4);
    // Each failed answer raises the counter by one, from 0 to 4.
    EXPECT_EQ(engine.RepeatNo(), 4);

    // A good identification, then failures again in the next operation.
    TLinkBench second;
    // A fresh bench starts its counter at 0. One good identification then sets it to 1, as
    // asserted next.
    ScriptByCommand(second, {{"RID", RidAnswer()}});
    second.Engine.StartIdentification();
    second.Run();
    ASSERT_EQ(second.Engine.RepeatNo(), 1);
    // Only three corrupted answers are scripted, because from a counter of 1 the third failure
    // already reaches the question.
    ScriptByCommand(
        second, {{"RID", Spoilt(RidAnswer())}, {"RID", Spoilt(RidAnswer())}, {"RID", Spoilt(RidAnswer())}});
    second.Host.Answers = {false};
    // The trace is cleared so only the second identification's statuses are checked.
    second.Host.Calls.clear();
    second.Engine.StartIdentification();
    second.Run();
    EXPECT_EQ(second.Host.CallsStartingWith("Status: Odczyt informacji o urządzeniu próba"),
              (Calls{"Status: Odczyt informacji o urządzeniu próba 2...",
                     "Status: Odczyt informacji o urządzeniu próba 3..."}));
    EXPECT_EQ(second.Host.Count("Question"), 1);
}

// The counter is not reset when an operation starts: after a failed one the first
// failure of the next operation asks at once.
TEST_F(LinkEngineTest, TheCounterCarriesOverIntoTheNextOperation) {
    // Five corrupted answers: four for the first operation up to its question, and one for the
    // second.
    std::vector<std::pair<std::string, Bytes>> script(5, {"RID", Spoilt(RidAnswer())});
    ScriptByCommand(bench, script);
    // Both questions are answered No, so neither operation restarts.
    host.Answers = {false, false};
    engine.StartIdentification();
    bench.Run();
    // The first operation leaves the counter at 4.
    ASSERT_EQ(engine.RepeatNo(), 4);
    const size_t before = host.Calls.size();
    engine.StartReadClock();
    bench.Run();
    // Only the calls made by the clock read are kept.
    const Calls next = host.CallsFrom(before);
    EXPECT_EQ(std::count_if(next.begin(), next.end(),
                            [](const std::string& c) { return c.starts_with("Question"); }),
              1);
    // The clock read's single RID request fails and asks at once, without any retry, which brings
    // the counter to 5.
    EXPECT_EQ(std::count(next.begin(), next.end(), kRidRequest), 1);
    EXPECT_EQ(engine.RepeatNo(), 5);
}

// Yes restarts the step without resetting the counter: the next failure asks at once.
TEST_F(LinkEngineTest, YesRestartsAndTheNextFailureAsksAtOnce) {
    // Four failures lead to the first question. After Yes, the fifth failure asks again. After the
    // second Yes, the good RID and RDT answers complete the read, giving six RID requests in all.
    std::vector<std::pair<std::string, Bytes>> script(5, {"RID", Spoilt(RidAnswer())});
    script.push_back({"RID", RidAnswer()});
    script.push_back({"RDT", RdtAnswer(1, 2, 2020, 3, 4, 5)});
    ScriptByCommand(bench, script);
    host.Answers = {true, true};
    engine.StartReadClock();
    bench.Run();
    const Calls questions = host.CallsStartingWith("Question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(host.Count(kRidRequest), 6);
    // The restart: buffer emptied, status, RID.
    const auto first = std::find(host.Calls.begin(), host.Calls.end(), questions[0]);
    // The two calls right after the first question are the restarted step's status, without an
    // attempt number, and its RID request.
    EXPECT_EQ(Calls(first + 1, first + 3), (Calls{"Status: Odczyt informacji o urządzeniu...", kRidRequest}));
    EXPECT_EQ(host.Count("DeviceClock: 01.02.2020 03:04:05"), 1);
    // The good answer after the restarts brings the counter back to 1.
    EXPECT_EQ(engine.RepeatNo(), 1);
}

// The four checksum digits at the end of the frame are replaced with non-hex letters. The answer
// counts as a failed attempt and is retried once.
TEST_F(LinkEngineTest, NonHexChecksumDigitsCountAsAFailure) {
    Bytes answer = RidAnswer();
    answer.replace(answer.size() - 4, 4, "XYZW");
    ScriptByCommand(bench, {{"RID", answer}, {"RID", RidAnswer()}});
    engine.SetWithDebug(true);
    engine.StartIdentification();
    bench.Run();
    EXPECT_EQ(host.Count("Status: Odczyt informacji o urządzeniu próba 1..."), 1);
    // The debug monitor shows the received digits as they arrived, beside the computed checksum.
    EXPECT_EQ(host.Count("Monitor: CRC obliczone: $" + ToHex(CalcCRC(FrameBody(RidAnswer())), 4) +
                         ", CRC odebrane: $XYZW"),
              1);
    // The second, unaltered answer identifies the device.
    EXPECT_TRUE(host.Identified);
}

// Lowering the case of the four checksum digits must still match the computed value, so the first
// answer alone identifies.
TEST_F(LinkEngineTest, LowercaseChecksumDigitsAreAccepted) {
    Bytes answer = RidAnswer();
    for (size_t i = answer.size() - 4; i < answer.size(); ++i)
        answer[i] = static_cast<char>(std::tolower(answer[i]));
    ScriptByCommand(bench, {{"RID", answer}});
    engine.StartIdentification();
    bench.Run();
    EXPECT_TRUE(host.Identified);
}

// ---- Dispatch ----

TEST_F(LinkEngineTest, OnlyTheAnswersOfTheRunningStepAreDispatched) {
    // No script is set; bytes reach the engine only through Deliver.
    engine.StartReadClock();
    // An RDT answer while identifying waits; the RID answer behind it is taken.
    bench.Deliver(RdtAnswer(1, 1, 2020, 0, 0, 0) + RidAnswer());
    // The RID answer behind the RDT answer is taken and the RDT request is then written. The RDT
    // answer that came earlier still gives no clock report within this delivery.
    EXPECT_TRUE(host.Identified);
    // The last write is the RDT request, which shows the read moved on to its clock step.
    EXPECT_EQ(host.CallsStartingWith("Write: ").back(), kRdtRequest);
    EXPECT_EQ(host.Count("DeviceClock"), 0);
}

// After identification, an EDT answer and an RDT answer arrive in one delivery. Only the RDT one
// is acted on, and the EDT answer raises no error.
TEST_F(LinkEngineTest, TwoAnswersInOneArrivalAreHandledOneAtATime) {
    engine.StartReadClock();
    bench.Deliver(RidAnswer());
    // RDT comes before EDT in the dispatch order, whatever the order of arrival.
    bench.Deliver(EdtAnswer("07") + RdtAnswer(2, 3, 2021, 4, 5, 6));
    EXPECT_EQ(host.Count("DeviceClock: 02.03.2021 04:05:06"), 1);
    EXPECT_EQ(host.Count("Error"), 0);
}

// Before the partial frame, the leftover bytes hold an EOT with no frame start. That EOT must not
// end the first 12 bytes of the RDT answer, so nothing is reported and no retry starts until the
// rest arrives.
TEST_F(LinkEngineTest, AStrayEotInLeftoverBytesDoesNotCompleteHalfAnAnswer) {
    engine.StartReadClock();
    bench.Deliver(RidAnswer());
    const Bytes answer = RdtAnswer(2, 3, 2021, 4, 5, 6);
    bench.Deliver(std::string("xx") + EOT + "12345" + answer.substr(0, 12));
    EXPECT_EQ(host.Count("DeviceClock"), 0);
    EXPECT_EQ(host.Count("Status: Odczyt daty i czasu próba"), 0);
    bench.Deliver(answer.substr(12));
    EXPECT_EQ(host.Count("DeviceClock: 02.03.2021 04:05:06"), 1);
}

// 5000 bytes of noise, ten times. After every delivery the buffer is no longer than
// kMaxBufferLength.
TEST_F(LinkEngineTest, GarbageNeverGrowsTheBufferBeyondItsBound) {
    engine.StartReadClock();
    const std::string noise(5000, 'x');
    for (int i = 0; i < 10; ++i) {
        bench.Deliver(noise);
        EXPECT_LE(engine.Buffer().size(), TLinkEngine::kMaxBufferLength);
    }
    // A head with no end in sight is dropped in time as well.
    bench.Deliver(std::string("\x01RID\x02") + std::string(3000, 'y'));
    // A frame start followed by 3000 bytes and no end is trimmed to the bound as well.
    EXPECT_LE(engine.Buffer().size(), TLinkEngine::kMaxBufferLength);
    // And a good answer after all that is still taken.
    bench.Deliver(RidAnswer());
    // After all the trimming, a complete answer is still recognised.
    EXPECT_TRUE(host.Identified);
}

// ---- Time-out ----

TEST_F(LinkEngineTest, SilenceClosesThePortOnTheFifthTick) {
    // Each silent tick raises Wait by one. After four ticks the port is still open and Wait equals
    // the tick count.
    engine.StartReadClock();
    for (int tick = 1; tick <= 4; ++tick) {
        bench.Tick();
        EXPECT_TRUE(host.PortOpen) << "tick " << tick;
        EXPECT_EQ(engine.Wait(), tick);
    }
    // The mark where the trace stands, so only the fifth tick's calls are compared.
    const size_t before = host.Calls.size();
    bench.Tick();
    // On the fifth tick the timer stops, the port closes and the controls unlock. The
    // lost-connection error is reported after Unlock.
    EXPECT_EQ(host.CallsFrom(before),
              (Calls{"StopTimer", "Close", "Status: Port zamknięty.", "ProgressClose", "Unlock",
                     "Error Błąd: Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!"}));
    EXPECT_FALSE(engine.IsBusy());
    bench.Tick();
    // A further tick after the end adds nothing, so the six calls are all there is.
    EXPECT_EQ(host.CallsFrom(before).size(), 6u);  // the message comes once
}

// Three silent ticks, then one byte resets Wait to 0. Four more ticks leave the port open and the
// fifth closes it, so the count restarted from zero.
TEST_F(LinkEngineTest, ArrivingBytesRestartTheSilenceCount) {
    engine.StartReadClock();
    bench.Tick();
    bench.Tick();
    bench.Tick();
    bench.Deliver("z");
    EXPECT_EQ(engine.Wait(), 0);
    for (int tick = 0; tick < 4; ++tick) bench.Tick();
    EXPECT_TRUE(host.PortOpen);
    bench.Tick();
    EXPECT_FALSE(host.PortOpen);
}

// Parameterised by the port's open result and the text expected after "Błąd: " in the error.
class LinkOpenFailureTest : public LinkEngineTest,
                            public ::testing::WithParamInterface<std::pair<TPortOpenResult, const char*>> {};

// A port that refuses to open ends the operation at once: one message, unlocked,
// idle, no timer, and the next start is taken straight away.
TEST_P(LinkOpenFailureTest, APortThatRefusedToOpenEndsTheOperationAtOnce) {
    const auto [result, message] = GetParam();
    host.OpenResult = result;
    // The start still returns true, but the operation ends inside the call.
    ASSERT_TRUE(engine.StartReadConfiguration());
    // No ProgressOpen and no StartTimer appear. The closed status precedes the error, and Unlock
    // comes last.
    EXPECT_EQ(host.Calls, (Calls{"Status: Otwieranie portu...", "Open", "Status: Port zamknięty.",
                                 std::string("Error Błąd: ") + message, "Unlock"}));
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(engine.IsReadingCfg());
    EXPECT_FALSE(host.TimerArmed);
    const size_t before = host.Calls.size();
    // One tick more than the time-out limit produces no calls, so no late time-out fires for the
    // ended operation.
    for (int tick = 0; tick < TLinkEngine::kTimeoutTicks + 1; ++tick) bench.Tick();
    EXPECT_EQ(host.CallsFrom(before), Calls{});
    // The next operation runs as its own kind.
    host.OpenResult = TPortOpenResult::Opened;
    ScriptByCommand(bench, {{"RID", RidAnswer()}, {"WDT", WdtAnswer("00")}});
    ASSERT_TRUE(engine.StartWriteClock());
    bench.Run();
    EXPECT_EQ(host.Count("Info Velor v. 01.04.1: Zapis daty i czasu do urządzenia zakończony powodzeniem."),
              1);
}

// The two refusal results, each with its own message.
INSTANTIATE_TEST_SUITE_P(Results, LinkOpenFailureTest,
                         ::testing::Values(std::pair{TPortOpenResult::NoSuchPort,
                                                     "Wybrany port COM nie istnieje!"},
                                           std::pair{TPortOpenResult::OpenError, "Błąd połączenia!"}));

// A port name that names no port is tried by nobody: the time-out reports it.
TEST_F(LinkEngineTest, APortThatNeverOpenedIsReportedByTheTimeOut) {
    // With NotOpened the start arms the timer without any open report, so only the time-out can
    // end the operation.
    host.OpenResult = TPortOpenResult::NotOpened;
    ASSERT_TRUE(engine.StartReadConfiguration());
    EXPECT_EQ(host.Calls, (Calls{"Status: Otwieranie portu...", "Open", "StartTimer"}));
    // Four ticks keep the operation busy.
    for (int tick = 0; tick < 4; ++tick) bench.Tick();
    EXPECT_TRUE(engine.IsBusy());
    const size_t before = host.Calls.size();
    bench.Tick();
    // Since the port never opened, the trace has no Close, closed status or ProgressClose. Here
    // the error comes before Unlock, unlike the time-out with an open port.
    EXPECT_EQ(host.CallsFrom(before),
              (Calls{"StopTimer",
                     "Error Błąd: Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!",
                     "Unlock"}));
    EXPECT_FALSE(engine.IsBusy());
}

TEST_F(LinkEngineTest, NoPortToOpenEndsAtOnce) {
    // With NoPort the status and the error carry the same text, and the operation ends inside the
    // start without arming the timer.
    host.OpenResult = TPortOpenResult::NoPort;
    engine.StartReadClock();
    EXPECT_EQ(host.Calls,
              (Calls{"Status: Otwieranie portu...", "Open", "Status: Nie znaleziono portu COM z urządzeniem.",
                     "Error Błąd: Nie znaleziono portu COM z urządzeniem.", "Unlock"}));
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(host.TimerArmed);
}

// A second start while one runs returns false and leaves the clock read in place. A fresh engine
// whose port is already open refuses to start and makes no host call at all.
TEST_F(LinkEngineTest, NothingStartsWhileAnOperationRunsOrThePortIsOpen) {
    engine.StartReadClock();
    EXPECT_FALSE(engine.StartWriteClock());
    EXPECT_TRUE(engine.IsReadingDT());
    TLinkBench other;
    other.Host.PortOpen = true;
    EXPECT_FALSE(other.Engine.StartReadClock());
    EXPECT_TRUE(other.Host.Calls.empty());
}

// ---- Questions and re-entrancy ----

TEST_F(LinkEngineTest, BytesArrivingDuringAQuestionAreKeptNotDispatched) {
    // Four corrupted answers bring the question, and during it a good RID answer arrives.
    std::vector<std::pair<std::string, Bytes>> script(4, {"RID", Spoilt(RidAnswer())});
    ScriptByCommand(bench, script);
    host.Answers = {false};
    host.DuringQuestion = [&] {
        // The receive handler is called directly while the question is open. The bytes go into the
        // buffer but are not dispatched.
        engine.acpCOMPortTriggerAvail(RidAnswer());
        EXPECT_FALSE(host.Identified);
        EXPECT_EQ(engine.Buffer(), RidAnswer());
        // The timer handler is called directly during the question and must not act on it.
        engine.tmMainTimer();  // no tick reaches the engine while the box is open
    };
    engine.StartIdentification();
    bench.Run();
    // After No, the buffered good answer still does not identify, and the operation ends unlocked.
    EXPECT_FALSE(host.Identified);
    EXPECT_EQ(host.Count("Question"), 1);
    EXPECT_EQ(host.Calls.back(), "Unlock");
}

TEST_F(LinkEngineTest, APortClosedDuringAQuestionIsHandledOnceAfterIt) {
    std::vector<std::pair<std::string, Bytes>> script(4, {"RID", Spoilt(RidAnswer())});
    ScriptByCommand(bench, script);
    // Yes is chosen, but the port closes while the question is open.
    host.Answers = {true};
    host.DuringQuestion = [&] {
        host.ClosePort();  // the cable is pulled
        // The close event during the question must not unlock yet.
        EXPECT_EQ(host.Count("Unlock"), 0);
        // The close event is delivered to the engine while the question is still open.
        engine.acpCOMPortPortClose();
    };
    engine.StartIdentification();
    bench.Run();
    // After the question there is exactly one Unlock and one closed status, and no restart
    // follows.
    EXPECT_EQ(host.Count("Unlock"), 1);
    EXPECT_EQ(host.Count("Status: Port zamknięty."), 1);
    // The loss is told once the controls are free again.
    EXPECT_EQ(host.CallsFrom(host.Calls.size() - 2),
              (Calls{"Unlock",
                     "Error Błąd: Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!"}));
    EXPECT_EQ(host.Count(kRidRequest), 4);  // Yes came too late to restart
}

// Closing the main window during an operation closes the port, stops the timer and unlocks before
// CloseMainWindow, and the query returns true. Asked again, it returns false.
TEST_F(LinkEngineTest, ClosingTheMainWindowClosesThePortFirst) {
    engine.StartReadConfiguration();
    const size_t before = host.Calls.size();
    EXPECT_TRUE(engine.FormCloseQuery());
    EXPECT_EQ(host.CallsFrom(before),
              (Calls{"Status: Zamykanie portu...", "Close", "StopTimer", "Status: Port zamknięty.",
                     "ProgressClose", "Unlock", "CloseMainWindow"}));
    EXPECT_FALSE(engine.FormCloseQuery());
}

TEST_F(LinkEngineTest, ClosingTheMainWindowInEnglishShowsTheEnglishStatus) {
    // With English loaded, the status shown when the main window closes is the English text.
    LoadLanguage(kEnglish);
    engine.StartReadClock();
    engine.FormCloseQuery();
    EXPECT_EQ(host.Count("Status: Closing port..."), 1);
    // ClosePort's own status is Polish in both languages.
    TLinkBench other;
    // v1.05 is above the supported 01.00..01.04, so the configuration read fails after
    // identification and the port is closed along the failure path.
    ScriptByCommand(other, {{"RID", RidAnswer("ZK400 v1.05 11.07.2019")}});
    other.Engine.StartReadConfiguration();
    other.Run();
    EXPECT_EQ(other.Host.Count("Status: Zamykanie portu..."), 1);
    EXPECT_EQ(other.Host.Count("Error Error: Reading configuration failure!\nIncompatible firmware version! "
                               "Device: 01.05, supported: 01.00..01.04."),
              1);
    // Polish is restored so later tests see the default language.
    LoadLanguage(kPolish);
}

// The serial transport reports opening and closing later, from the event loop.
TEST_F(LinkEngineTest, PortEventsThatComeLaterAreWaitedFor) {
    // The host raises no open or close events itself; the test calls the handlers by hand.
    host.DeliverPortEvents = false;
    engine.StartReadClock();
    EXPECT_EQ(host.Calls, (Calls{"Status: Otwieranie portu...", "Open", "StartTimer"}));
    bench.Deliver(RidAnswer());  // nothing is read before the port has reported open
    EXPECT_FALSE(host.Identified);
    // Only the open event sends the RID request and arms the timer; the RID answer delivered
    // earlier was not taken.
    engine.acpCOMPortPortOpen();
    EXPECT_EQ(host.Calls.back(), "StartTimer");
    EXPECT_EQ(host.Count(kRidRequest), 1);
    bench.Deliver(RidAnswer());
    bench.Deliver(RdtAnswer(1, 2, 2003, 4, 5, 6));
    // After the RID and RDT answers the engine writes Close and waits in the Closing stage for the
    // close event.
    EXPECT_EQ(host.Calls.back(), "Close");
    EXPECT_EQ(engine.Stage(), TLinkStage::Closing);
    // While closing nothing more is taken, and ticks do nothing.
    const size_t before = host.Calls.size();
    bench.Deliver(RidAnswer());
    for (int i = 0; i < 6; ++i) engine.tmMainTimer();
    EXPECT_EQ(host.Calls.size(), before);
    // Two close events finish the operation only once: the closed status, ProgressClose and Unlock
    // each appear a single time.
    engine.acpCOMPortPortClose();
    engine.acpCOMPortPortClose();
    EXPECT_EQ(host.CallsFrom(before), (Calls{"Status: Port zamknięty.", "ProgressClose", "Unlock"}));
}

// The host closes the port and the engine is told once. It unlocks once, goes idle, and leaves the
// timer disarmed.
TEST_F(LinkEngineTest, APortClosedByTheHostEndsTheOperationOnce) {
    engine.StartReadClock();
    host.ClosePort();
    engine.acpCOMPortPortClose();
    EXPECT_EQ(host.Count("Unlock"), 1);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(host.TimerArmed);
}

TEST_F(LinkEngineTest, AStaleTickAfterTheTimerStoppedDoesNothing) {
    engine.StartReadClock();
    bench.Deliver(RidAnswer());
    // The timer is marked stopped, as though the tick below was already queued when it stopped.
    host.TimerArmed = false;
    host.Calls.clear();
    engine.FormCloseQuery();
    host.Calls.clear();
    // A tick after the window closed produces no calls.
    engine.tmMainTimer();
    EXPECT_TRUE(host.Calls.empty());
}

}  // namespace
}  // namespace velor::test
