// Clock read (RDT, EDT) and clock write (WDT, SDT).
#include <gtest/gtest.h>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

// Formats a WDT request the way the host records writes, "Write: " followed by the escaped frame,
// for comparison with bench.Writes().
std::string WdtRequest(int day, int month, int year, int hour, int minute, int second) {
    return "Write: " + Escape(BuildWDT(day, month, year, hour, minute, second));
}

class LinkClockTest : public TLinkTest {
protected:
    // Some tests switch to English, and the language is process-wide, so Polish is restored for
    // the tests whose expected texts are Polish.
    void TearDown() override { LoadLanguage(kPolish); }

    // Answers RID, then the clock answers in order.
    void Script(std::vector<Bytes> answers) {
        // Every operation starts with an RID identification request, so its answer goes first and
        // each test lists only the clock answers.
        answers.insert(answers.begin(), RidAnswer());
        ScriptSequence(bench, answers);
    }
};

// ---- Read ----

struct TInvalidClock {
    const char* Name;
    int Day, Month, Year, Hour, Minute, Second;
};

class LinkInvalidClockTest : public LinkClockTest, public ::testing::WithParamInterface<TInvalidClock> {};

// Each case puts one field out of range in an otherwise well-formed RDT answer. Exactly one error
// is shown, no clock is reported, progress never reaches 100 and the engine ends idle.
TEST_P(LinkInvalidClockTest, AnInvalidClockValueIsRefused) {
    const TInvalidClock& c = GetParam();
    Script({RdtAnswer(c.Day, c.Month, c.Year, c.Hour, c.Minute, c.Second)});
    engine.StartReadClock();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Odebrano nieprawidłowy format daty/czasu z urządzenia!"});
    EXPECT_FALSE(host.DeviceClock);
    EXPECT_EQ(host.Count("Progress 100"), 0);
    EXPECT_FALSE(engine.IsBusy());
}

// Each case's Name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Values, LinkInvalidClockTest,
                         ::testing::Values(TInvalidClock{"February31", 31, 2, 2019, 10, 0, 0},
                                           TInvalidClock{"Month13", 1, 13, 2019, 10, 0, 0},
                                           TInvalidClock{"Hour24", 1, 1, 2019, 24, 0, 0},
                                           TInvalidClock{"Minute60", 1, 1, 2019, 10, 60, 0},
                                           TInvalidClock{"Day0", 0, 1, 2019, 10, 0, 0},
                                           TInvalidClock{"Year0", 1, 1, 0, 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkClockTest, AClockAnswerWithNonHexFieldsIsAChecksumFailure) {
    // The 'G' in the first answer makes it fail like a bad checksum, so the request is repeated,
    // shown as try 2. The second, valid answer is then reported as the clock.
    Script({BuildAnswer("RDT", "0B07G7E30E1E05"), RdtAnswer(11, 7, 2019, 14, 30, 5)});
    engine.StartReadClock();
    bench.Run();
    EXPECT_EQ(host.Count("Status: Odczyt daty i czasu próba 2..."), 1);
    EXPECT_EQ(host.CallsStartingWith("DeviceClock"), Calls{"DeviceClock: 11.07.2019 14:30:05"});
}

TEST_F(LinkClockTest, AnErrorReportEndsWithItsCode) {
    // An EDT answer ends the read with an error carrying its code, and RepeatNo stays at 1. A
    // separate bench, created after switching to English, shows the English wording with code
    // "0A".
    Script({EdtAnswer("07")});
    engine.StartReadClock();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Error"),
              Calls{"Error Błąd: Nieznany błąd odczytu daty i czasu z urządzenia!\nKod błędu: 07"});
    EXPECT_EQ(engine.RepeatNo(), 1);
    LoadLanguage(kEnglish);
    TLinkBench english;
    ScriptSequence(english, {RidAnswer(), EdtAnswer("0A")});
    english.Engine.StartReadClock();
    english.Run();
    EXPECT_EQ(english.Host.CallsStartingWith("Error"),
              Calls{"Error Error: Unknown date/time error!\nError code: 0A"});
}

TEST_F(LinkClockTest, ClockReadChecksumFailuresRetryThenAsk) {
    const Bytes bad = Spoilt(RdtAnswer(1, 1, 2020, 0, 0, 0));
    // After the first and second failures the status shows tries 2 and 3, and the third failure
    // asks a question. Yes restarts with status, progress 0 and a fresh RDT. The fourth failure
    // asks again at once and is answered No, so the fifth answer is never read.
    Script({bad, bad, bad, bad, RdtAnswer(1, 1, 2020, 0, 0, 0)});
    host.Answers = {true, false};
    engine.StartReadClock();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Status: Odczyt daty i czasu próba"),
              (Calls{"Status: Odczyt daty i czasu próba 2...", "Status: Odczyt daty i czasu próba 3..."}));
    const Calls questions = host.CallsStartingWith("Question");
    // After Yes the counter still stands above 3: the next failure asks at once.
    EXPECT_EQ(questions,
              (Calls{"Question Błąd: Odczyt daty i czasu z urządzenia zakończony niepowodzeniem!\nBłąd CRC!\n"
                     "Czy spróbować ponownie? -> Yes",
                     "Question Błąd: Odczyt daty i czasu z urządzenia zakończony niepowodzeniem!\nBłąd CRC!\n"
                     "Czy spróbować ponownie? -> No"}));
    // Finds the first question in the call log, then checks the three calls that follow it.
    const auto first = std::find(host.Calls.begin(), host.Calls.end(), questions[0]);
    EXPECT_EQ(Calls(first + 1, first + 4),
              (Calls{"Status: Odczyt daty i czasu z urządzenia...", "Progress 0", kRdtRequest}));
}

// A damaged error report is asked for with the last request; Yes after the question sends EDT.
TEST_F(LinkClockTest, DamagedErrorReportsRepeatTheRequestAndYesSendsEdt) {
    const Bytes bad = Spoilt(EdtAnswer("07"));
    // The first three requests are RDT, each answered by a damaged EDT. After Yes, the engine
    // sends EDT and the good report gives one error with code 07. The initial RID makes five
    // writes in all.
    Script({bad, bad, bad, EdtAnswer("07")});
    host.Answers = {true};
    engine.StartReadClock();
    bench.Run();
    const Calls writes = bench.Writes();
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(Calls(writes.begin() + 1, writes.end()),
              (Calls{kRdtRequest, kRdtRequest, kRdtRequest, kEdtRequest}));
    EXPECT_EQ(host.Count("Error Błąd: Nieznany błąd odczytu daty i czasu z urządzenia!\nKod błędu: 07"), 1);
}

TEST_F(LinkClockTest, TheDeviceModelReportsItsClock) {
    // The device model answers the protocol itself and takes its clock from host.Clock, here the
    // leap day 29 February 2024 just before midnight.
    TZK400Device device("ZK400", 104, "11.07.2019", TestImage(104), [this] { return host.Clock; });
    AttachDevice(bench, device);
    host.Clock = EncodeDateTime(2024, 2, 29, 23, 59, 58);
    engine.StartReadClock();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("DeviceClock"), Calls{"DeviceClock: 29.02.2024 23:59:58"});
}

// ---- Write ----

TEST_F(LinkClockTest, EveryWdtCarriesTheTimeOfItsSending) {
    // Answers are delivered one at a time so the host clock can change between them. Status "01"
    // makes the engine send WDT again, built from the clock at that moment: 14:30:06 instead of
    // 14:30:05.
    host.Clock = EncodeDateTime(2019, 7, 11, 14, 30, 5);
    engine.StartWriteClock();
    bench.Deliver(RidAnswer());
    host.Clock = EncodeDateTime(2019, 7, 11, 14, 30, 6);
    bench.Deliver(WdtAnswer("01"));
    bench.Deliver(WdtAnswer("00"));
    EXPECT_EQ(bench.Writes(), (Calls{"Write: <SOH>RID<STX><ETX><EOT>9D1A", WdtRequest(11, 7, 2019, 14, 30, 5),
                                     WdtRequest(11, 7, 2019, 14, 30, 6)}));
    // Each field is two hex digits except the four-digit year: 0B 07 07E3 0E 1E 05 stands for
    // 11.07.2019 14:30:05.
    EXPECT_EQ(bench.Writes()[1], "Write: <SOH>WDT<STX>0B0707E30E1E05<ETX><EOT>ECA4");
}

TEST_F(LinkClockTest, ClockWriteRecordsTheWholeExchange) {
    // The complete call log of one successful clock write: open, RID, WDT with timer calls around
    // each, progress 100, the success message, then close and unlock. No DeviceClock call is made.
    Script({WdtAnswer("00")});
    engine.StartWriteClock();
    bench.Run();
    const Calls expected = {"Status: Otwieranie portu...",
                            "Open",
                            "Status: Port otwarty.",
                            "ProgressOpen: Zapis daty i czasu / Postęp zapisu daty i czasu:",
                            "Status: Odczyt informacji o urządzeniu...",
                            "Write: <SOH>RID<STX><ETX><EOT>9D1A",
                            "StartTimer",
                            "StopTimer",
                            "Identified: ZK400 104",
                            "Status: Programowanie daty i czasu...",
                            "Write: <SOH>WDT<STX>0B0707E30E1E05<ETX><EOT>ECA4",
                            "StartTimer",
                            "StopTimer",
                            "Progress 100",
                            "Info Velor v. 01.04.1: Zapis daty i czasu do urządzenia zakończony powodzeniem.",
                            "Status: Zamykanie portu...",
                            "Close",
                            "Status: Port zamknięty.",
                            "ProgressClose",
                            "Unlock"};
    EXPECT_EQ(host.Calls, expected);
    EXPECT_FALSE(host.DeviceClock);
}

struct TWdtCase {
    const char* Name;
    std::vector<Bytes> Answers;
    // Question holds the expected text after "Błąd: ", and WdtSent counts the WDT frames that go
    // out.
    const char* Question;  // "" for none
    int WdtSent;
};

class LinkWdtStatusTest : public LinkClockTest, public ::testing::WithParamInterface<TWdtCase> {};

TEST_P(LinkWdtStatusTest, EveryStatusCodeGetsItsReaction) {
    const TWdtCase& c = GetParam();
    Script(c.Answers);
    // The host answers No to every question, so each case stops after at most one question, with
    // no info or error, and finishes with Unlock.
    host.Answers = {false};
    engine.StartWriteClock();
    bench.Run();
    const Calls questions = host.CallsStartingWith("Question");
    if (*c.Question)
        EXPECT_EQ(questions, Calls{std::string("Question Błąd: ") + c.Question + " -> No"});
    else
        EXPECT_TRUE(questions.empty());
    EXPECT_EQ(host.Count("Write: <SOH>WDT"), c.WdtSent);
    EXPECT_EQ(host.Count("Info"), 0);
    EXPECT_EQ(host.Count("Error"), 0);
    EXPECT_EQ(host.Calls.back(), "Unlock");
}

// Status 01 repeats WDT until three have failed, then asks. Statuses 03, 05 and 06 ask after the
// first WDT. Four answers with bad checksums ask about the response CRC after a single WDT,
// because those repeats use SDT instead.
INSTANTIATE_TEST_SUITE_P(
    Codes, LinkWdtStatusTest,
    ::testing::Values(
        TWdtCase{
            "CrcThreeTimes",
            {WdtAnswer("01"), WdtAnswer("01"), WdtAnswer("01")},
            "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\nBłąd CRC!\nCzy spróbować ponownie?",
            3},
        TWdtCase{"MemoryError",
                 {WdtAnswer("03")},
                 "Wystąpił błąd wewnętrzny zapisu do pamięci urządzenia!\nCzy spróbować ponownie?",
                 1},
        TWdtCase{"Locked",
                 {WdtAnswer("05")},
                 "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\nKonfiguracja zabroniona!\n"
                 "Proszę odblokować możliwość konfiguracji w urządzeniu.\n\nCzy spróbować ponownie?",
                 1},
        TWdtCase{"OutOfRange",
                 {WdtAnswer("06")},
                 "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\nData poza dopuszczalnym "
                 "zakresem!\n\n"
                 "Czy spróbować ponownie?",
                 1},
        TWdtCase{"ResponseCrcFourTimes",
                 {Spoilt(WdtAnswer("00")), Spoilt(WdtAnswer("00")), Spoilt(WdtAnswer("00")),
                  Spoilt(WdtAnswer("00"))},
                 "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\nNiezgodne CRC odpowiedzi!\n"
                 "Czy spróbować ponownie?",
                 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkClockTest, ABadWdtAnswerIsAskedForWithSdtShowingOneOfOne) {
    // Two damaged answers are followed by two SDT requests, shown as retries 1 and 2 of packet 1
    // of 1. The third, good answer ends in success without a second WDT.
    Script({Spoilt(WdtAnswer("00")), Spoilt(WdtAnswer("00")), WdtAnswer("00")});
    engine.StartWriteClock();
    bench.Run();
    EXPECT_EQ(host.Count(kSdtRequest), 2);
    EXPECT_EQ(host.CallsStartingWith("Status: Żądanie"),
              (Calls{"Status: Żądanie ponowienia odpowiedzi na zapis 1/1 próba 1...",
                     "Status: Żądanie ponowienia odpowiedzi na zapis 1/1 próba 2..."}));
    EXPECT_EQ(host.Count("Write: <SOH>WDT"), 1);
    EXPECT_EQ(host.Count("Info"), 1);
}

TEST_F(LinkClockTest, YesAfterOutOfRangeSendsTheThenCurrentTime) {
    // Status 06 asks a question. Yes sends WDT again after status and progress 0, built from the
    // clock as changed while the question was open: 2020-01-02 03:04:05.
    Script({WdtAnswer("06"), WdtAnswer("00")});
    host.Answers = {true};
    host.DuringQuestion = [&] { host.Clock = EncodeDateTime(2020, 1, 2, 3, 4, 5); };
    engine.StartWriteClock();
    bench.Run();
    const auto question = std::find_if(host.Calls.begin(), host.Calls.end(),
                                       [](const std::string& c) { return c.starts_with("Question"); });
    ASSERT_NE(question, host.Calls.end());
    EXPECT_EQ(Calls(question + 1, question + 4), (Calls{"Status: Programowanie daty i czasu...", "Progress 0",
                                                        WdtRequest(2, 1, 2020, 3, 4, 5)}));
    EXPECT_EQ(host.Count("Info"), 1);
}

TEST_F(LinkClockTest, ClockWriteQuestionsInEnglish) {
    // With status 05 in English, both the question and the status text come from the English
    // table.
    LoadLanguage(kEnglish);
    Script({WdtAnswer("05")});
    host.Answers = {false};
    engine.StartWriteClock();
    bench.Run();
    EXPECT_EQ(host.CallsStartingWith("Question"),
              Calls{"Question Error: Writing device date/time failure!\nConfiguration locked!\nUnlock "
                    "editing switch.\n\n"
                    "Would you like to try again? -> No"});
    EXPECT_EQ(host.Count("Status: Programming date/time..."), 1);
}

TEST_F(LinkClockTest, TheDeviceModelTakesTheWrittenClock) {
    // The model starts locked, so the first write is refused and a question follows. Unlocking
    // while the question is open and answering Yes lets the next write succeed, after which the
    // model's time equals the host clock to within 1e-9.
    TZK400Device device("ZK400", 104, "11.07.2019", TestImage(104), [this] { return host.Clock; });
    device.Faults().Locked = true;
    AttachDevice(bench, device);
    host.Answers = {true};
    host.DuringQuestion = [&] { device.Faults().Locked = false; };  // the user unlocks the switch
    engine.StartWriteClock();
    bench.Run();
    EXPECT_EQ(host.Count("Info Velor v. 01.04.1: Zapis daty i czasu do urządzenia zakończony powodzeniem."),
              1);
    EXPECT_NEAR(device.DeviceTime(), host.Clock, 1e-9);
}

}  // namespace
}  // namespace velor::test
