// Every way an operation fails is told: unknown status codes, a device that falls
// silent and a port that goes away, with the operation and the packet reached, in
// both languages. (A write whose device falls silent asks instead: LinkStopTest.)
#include <gtest/gtest.h>

#include <memory>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

// The operations a failure case can start.
enum class TOperation { WriteConfig, ReadConfig, WriteClock };

// One row of the table. Name becomes the test's name suffix, and Polish and English are the error
// texts expected after each language's prefix.
struct TFailureCase {
    const char* Name;
    TOperation Operation;
    // Scripted answers after the identification; none for the device model.
    std::vector<Bytes> Answers;
    // Copied into the device model's faults when Answers is empty. The cases use -1 alongside
    // scripted answers, and 0 or 6 with the model.
    int SilentAfter = -1;  // the model's answers before it falls silent
    // Zero turns the loss off, because the hook is installed only for a non-zero value.
    int LoseAtWcf = 0;     // the port goes away as this WCF request is written
    const char* Polish = "";
    const char* English = "";
};

// Builds one status-00 WCF answer for each number from `from` to `to` inclusive, passing no + 1.
// Accepted(1, 11) gives eleven answers.
std::vector<Bytes> Accepted(int from, int to) {
    std::vector<Bytes> answers;
    for (int no = from; no <= to; ++no) answers.push_back(WcfAnswer("00", no + 1));
    return answers;
}

// The accepted answers, then the given one last. AcceptedThen(11, x) makes x the twelfth WCF
// answer, matching "pakiet 12/208" in its case.
std::vector<Bytes> AcceptedThen(int last, Bytes answer) {
    std::vector<Bytes> answers = Accepted(1, last);
    answers.push_back(std::move(answer));
    return answers;
}

// Puts the RID answer first, because each operation identifies before its own requests.
std::vector<Bytes> WithIdentification(std::vector<Bytes> answers) {
    answers.insert(answers.begin(), RidAnswer());
    return answers;
}

const char* const kWriteFailedPl = "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n";
const char* const kWriteFailedEn = "Writing configuration failure!\n";

// Runs each table row once per language through Errors.
class LinkFailureTextTest : public ::testing::TestWithParam<TFailureCase> {
protected:
    // Errors switches the language, so Polish is restored after every case.
    void TearDown() override { LoadLanguage(kPolish); }

    // The error messages of one run in `language`.
    Calls Errors(int language) {
        // A fresh bench and device are built on each call, so the Polish and English runs share no
        // state.
        const TFailureCase& c = GetParam();
        LoadLanguage(language);
        TLinkBench bench;
        std::unique_ptr<TZK400Device> device;
        // With no scripted answers, a device model of version 104 answers, with the row's silence
        // fault and the bench host's clock.
        if (c.Answers.empty()) {
            TDeviceFaults faults;
            faults.SilentAfter = c.SilentAfter;
            char date[] = "11.07.2019";
            device = std::make_unique<TZK400Device>(
                "ZK400", 104, date, TestImage(104), [&bench] { return bench.Host.Clock; }, faults);
            AttachDevice(bench, *device);
        } else {
            // Otherwise the scripted answers, identification first, are given in order.
            ScriptSequence(bench, WithIdentification(c.Answers));
        }
        // Counts the WCF requests written. The hook below captures it by reference, so it must
        // outlive the run, which it does since Run completes inside this call.
        int wcf = 0;
        if (c.LoseAtWcf) {
            // The adapter is pulled: the port closes on its own, reported after the write returns.
            auto forward = bench.Host.OnWrite;
            bench.Host.OnWrite = [&, forward](std::string_view bytes) {
                // At the LoseAtWcf-th WCF request the port is marked closed and the close event
                // raised instead of forwarding, so the device never sees that request.
                if (RequestCommand(bytes) == "WCF" && ++wcf == c.LoseAtWcf) {
                    bench.Host.PortOpen = false;
                    bench.Engine.acpCOMPortPortClose();
                    return;
                }
                forward(bytes);
            };
        }
        // A zero-initialised settings image; the failures checked do not depend on its contents.
        TDeviceSettings image{};
        switch (c.Operation) {
            // Version 104 matches the identified device.
            case TOperation::WriteConfig: bench.Engine.StartWriteConfiguration(104, image); break;
            case TOperation::ReadConfig: bench.Engine.StartReadConfiguration(); break;
            case TOperation::WriteClock: bench.Engine.StartWriteClock(); break;
        }
        bench.Run();
        // Every case must end idle and unlocked exactly once, with the failure reported as an
        // error rather than asked as a question.
        EXPECT_FALSE(bench.Engine.IsBusy());
        EXPECT_EQ(bench.Host.Count("Unlock"), 1);
        EXPECT_EQ(bench.Host.Count("Question"), 0);
        // Only the error calls are returned, for comparison against the row's expected text.
        return bench.Host.CallsStartingWith("Error");
    }
};

TEST_P(LinkFailureTextTest, NamesTheOperationTheCauseAndThePacket) {
    // Exactly one error per language, with the language's own prefix.
    EXPECT_EQ(Errors(kPolish), Calls{std::string("Error Błąd: ") + GetParam().Polish});
    EXPECT_EQ(Errors(kEnglish), Calls{std::string("Error Error: ") + GetParam().English});
}

const std::string kLostPl = "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!";
const std::string kLostEn = "Unable to connect to device or connection lost!";

// Unknown WCF codes at the first, twelfth and last packet, unknown WDT codes, silence during a
// read and from the start, and the port lost at packets 12 and 1. Configuration failures name the
// packet out of 208.
INSTANTIATE_TEST_SUITE_P(
    Peers, LinkFailureTextTest,
    ::testing::Values(
        TFailureCase{"WcfStatus06AtPacket12", TOperation::WriteConfig, AcceptedThen(11, WcfAnswer("06", 12)),
                     -1, 0,
                     "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 06 (pakiet 12/208).",
                     "Writing configuration failure!\nUnknown device response code: 06 (packet 12/208)."},
        TFailureCase{"WcfStatus07AtPacket1",
                     TOperation::WriteConfig,
                     {WcfAnswer("07", 1)},
                     -1,
                     0,
                     "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 07 (pakiet 1/208).",
                     "Writing configuration failure!\nUnknown device response code: 07 (packet 1/208)."},
        TFailureCase{"WcfStatus99AtTheLastPacket", TOperation::WriteConfig,
                     AcceptedThen(207, WcfAnswer("99", 208)), -1, 0,
                     "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 99 (pakiet 208/208).",
                     "Writing configuration failure!\nUnknown device response code: 99 (packet 208/208)."},
        TFailureCase{"WdtStatus02",
                     TOperation::WriteClock,
                     {WdtAnswer("02")},
                     -1,
                     0,
                     "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 02.",
                     "Writing device date/time failure!\nUnknown device response code: 02."},
        TFailureCase{"WdtStatus04",
                     TOperation::WriteClock,
                     {WdtAnswer("04")},
                     -1,
                     0,
                     "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 04.",
                     "Writing device date/time failure!\nUnknown device response code: 04."},
        TFailureCase{"WdtStatus07",
                     TOperation::WriteClock,
                     {WdtAnswer("07")},
                     -1,
                     0,
                     "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 07.",
                     "Writing device date/time failure!\nUnknown device response code: 07."},
        TFailureCase{"WdtStatus88",
                     TOperation::WriteClock,
                     {WdtAnswer("88")},
                     -1,
                     0,
                     "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!\n"
                     "Nieznany kod odpowiedzi urządzenia: 88.",
                     "Writing device date/time failure!\nUnknown device response code: 88."},
        TFailureCase{"SilentDuringTheRead",
                     TOperation::ReadConfig,
                     {},
                     6,
                     0,
                     "Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\n"
                     "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!\n"
                     "Przerwano na pakiecie 6/208.",
                     "Reading configuration failure!\nUnable to connect to device or connection lost!\n"
                     "Stopped at packet 6/208."},
        // Before the identification the device was never reached: the one line it always was.
        TFailureCase{"SilentFromTheStart",
                     TOperation::WriteConfig,
                     {},
                     0,
                     0,
                     "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!",
                     "Unable to connect to device or connection lost!"},
        TFailureCase{"PortGoneAtPacket12",
                     TOperation::WriteConfig,
                     {},
                     -1,
                     12,
                     "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                     "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!\n"
                     "Przerwano na pakiecie 12/208.",
                     "Writing configuration failure!\nUnable to connect to device or connection lost!\n"
                     "Stopped at packet 12/208."},
        TFailureCase{"PortGoneAtPacket1",
                     TOperation::WriteConfig,
                     {},
                     -1,
                     1,
                     "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\n"
                     "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!\n"
                     "Przerwano na pakiecie 1/208.",
                     "Writing configuration failure!\nUnable to connect to device or connection lost!\n"
                     "Stopped at packet 1/208."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The debug monitor speaks the interface's language.
TEST(LinkMonitorLanguage, EnglishLinesInEnglish) {
    // The language is switched before the bench is built, and Polish is restored at the end.
    LoadLanguage(kEnglish);
    TLinkBench bench;
    bench.Engine.SetWithDebug(true);
    ScriptSequence(bench, {RidAnswer()});
    bench.Engine.StartIdentification();
    bench.Run();
    // The received header and the checksum line each appear once in English.
    EXPECT_EQ(bench.Host.Count("Monitor: Received header: ZK400 v1.04 11.07.2019"), 1);
    EXPECT_EQ(bench.Host.Count("Monitor: CRC computed: $"), 1);
    // No monitor line carries the Polish checksum text.
    for (const std::string& call : bench.Host.CallsStartingWith("Monitor: "))
        EXPECT_EQ(call.find("CRC obliczone"), std::string::npos) << call;
    LoadLanguage(kPolish);
}

}  // namespace
}  // namespace velor::test
