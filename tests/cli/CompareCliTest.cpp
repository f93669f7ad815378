// velor-cli diff, verify and write --verify: the differences, the JSON document
// and the exit codes, against files and against zk400-sim.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <string>

#include "i18n/Languages.h"
#include "support/CliRun.h"
#include "support/Simulator.h"

namespace velor {
namespace {

using test::CliResult;
using test::HasPseudoTerminals;
using test::ReadFile;
using test::RunCli;
using test::Simulator;
using test::WriteFile;

// Relay 2, July, Saturday, minutes 12:00-12:07 in a 01.04 file.
constexpr qsizetype kRelay2JulySaturdayNoon = 1312 + 17280 + (6 * 8 + 5) * 180 + 90;
// The one difference between a.ksc and b.ksc as diff prints it with a.ksc first.
const std::string kScheduleLine = "Relay 2, Jul Sat: closed 12:00-12:07 only in B\n";

// A message in the loaded language, ending with the newline the program prints after it.
std::string Line(TextId id) {
    return Text(id) + "\n";
}

// A parse error fails the test and shows the text; the object of the parsed document is returned
// either way.
QJsonObject ParseDocument(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// Each test gets a fresh temporary folder holding a.ksc, a new configuration, and b.ksc, which has
// the same bytes but one.
class CompareCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        LoadLanguage(kEnglish);
        ASSERT_EQ(RunCli({"new", "-o", File("a.ksc")}).ExitCode, 0);
        QByteArray bytes = ReadFile(File("a.ksc"));
        // A new file is 53184 bytes, so the fixed offset lies inside it.
        ASSERT_EQ(bytes.size(), 53184);
        // 0xFF closes eight minutes at once, 12:00-12:07 in the expected texts, so each byte holds
        // eight minutes and a day takes 180 bytes; 90 bytes into the day is minute 720, which is
        // 12:00.
        bytes[kRelay2JulySaturdayNoon] = char(0xFF);
        ASSERT_TRUE(WriteFile(File("b.ksc"), bytes));
    }
    QString File(const char* name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};

// Exit code 0 for identical files, 1 for differences and 2 when a file cannot be loaded; swapping
// the files turns "only in B" into "only in A".
TEST_F(CompareCli, DiffExitCodesAndTexts) {
    ASSERT_TRUE(WriteFile(File("copy.ksc"), ReadFile(File("a.ksc"))));
    struct Case {
        QStringList Files;
        int ExitCode;
        std::string Out;
        std::string Err;
    };
    const Case cases[] = {
        {{File("a.ksc"), File("copy.ksc")}, 0, Line(sCompareIdentical), ""},
        {{File("a.ksc"), File("b.ksc")}, 1, kScheduleLine, ""},
        {{File("b.ksc"), File("a.ksc")}, 1, "Relay 2, Jul Sat: closed 12:00-12:07 only in A\n", ""},
        {{File("a.ksc"), File("missing.ksc")},
         2,
         "",
         Text(sConfigLoadFailed) + "\n" + File("missing.ksc").toStdString() +
             ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files.join(' ').toStdString());
        const CliResult diff = RunCli(QStringList{"diff"} + c.Files);
        EXPECT_EQ(diff.ExitCode, c.ExitCode);
        EXPECT_EQ(diff.Out, c.Out);
        EXPECT_EQ(diff.Err, c.Err);
    }
}

TEST_F(CompareCli, DiffAsJson) {
    // The JSON names each side's file and firmware, and gives each difference its area, relay,
    // title and text.
    const CliResult diff = RunCli({"diff", "--json", File("a.ksc"), File("b.ksc")});
    EXPECT_EQ(diff.ExitCode, 1);
    EXPECT_EQ(diff.Err, "");
    const QJsonObject expected{
        {"identical", false},
        {"a", QJsonObject{{"file", File("a.ksc")}, {"firmware", "01.04"}}},
        {"b", QJsonObject{{"file", File("b.ksc")}, {"firmware", "01.04"}}},
        {"differences", QJsonArray{QJsonObject{{"area", "relay"},
                                               {"relay", 2},
                                               {"title", "Relay 2"},
                                               {"text", "Jul Sat: closed 12:00-12:07 only in B"}}}},
    };
    EXPECT_EQ(ParseDocument(diff.Out), expected);
    // Polish texts, the same keys.
    const CliResult polish =
        test::RunProgram("velor-cli", {"--lang", "pl", "diff", File("a.ksc"), File("b.ksc"), "--json"});
    EXPECT_EQ(ParseDocument(polish.Out)["differences"][0]["text"].toString().toStdString(),
              "Lip Sob: załączony 12:00-12:07 tylko w B");
}

TEST_F(CompareCli, VerifyTellsWhetherTheDeviceHoldsTheFile) {
    if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
    Simulator sim({"--image", File("a.ksc")});
    // The simulator holds a.ksc. The file is side A and the device side B, so verifying b.ksc
    // reports the file's extra closed minutes as only in A; the successful read is reported on
    // standard error.
    CliResult verify = RunCli({"verify", "--port", sim.Path(), File("a.ksc")});
    EXPECT_EQ(verify.ExitCode, 0);
    EXPECT_EQ(verify.Out, Line(sCompareIdentical));
    EXPECT_EQ(verify.Err, Line(sReadConfigOk));

    verify = RunCli({"verify", "--port", sim.Path(), File("b.ksc")});
    EXPECT_EQ(verify.ExitCode, 1);
    EXPECT_EQ(verify.Out, "Relay 2, Jul Sat: closed 12:00-12:07 only in A\n");
    EXPECT_EQ(verify.Err, Line(sReadConfigOk));

    verify = RunCli({"verify", "--port", sim.Path(), "--json", File("a.ksc")});
    EXPECT_EQ(verify.ExitCode, 0);
    EXPECT_EQ(ParseDocument(verify.Out),
              (QJsonObject{{"identical", true},
                           {"a", QJsonObject{{"file", File("a.ksc")}, {"firmware", "01.04"}}},
                           {"b", QJsonObject{{"port", sim.Path()}, {"firmware", "01.04"}}},
                           {"differences", QJsonArray{}}}));
}

TEST_F(CompareCli, VerifyFailuresAreThoseOfRead) {
    if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
    // With --silent-after 0 the simulator answers nothing, so verify fails as read does, with
    // connection lost and exit code 1; a file that cannot be loaded gives 2.
    Simulator silent({"--silent-after", "0"});
    CliResult verify = RunCli({"verify", "--port", silent.Path(), File("a.ksc")});
    EXPECT_EQ(verify.ExitCode, 1);
    EXPECT_EQ(verify.Out, "");
    EXPECT_EQ(verify.Err, Line(sConnectionLost));

    verify = RunCli({"verify", "--port", silent.Path(), File("missing.ksc")});
    EXPECT_EQ(verify.ExitCode, 2);
}

TEST_F(CompareCli, WriteThenVerify) {
    if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
    // The messages of a successful write, followed by the request to confirm the new
    // configuration.
    const std::string written = Text(sWriteConfigOk) + "\n" + Line(sConfirmNewConfig);
    {
        Simulator sim({});
        // --confirm-wait 0 lets the read-back start at once; the device then matches the written
        // file.
        const CliResult write =
            RunCli({"write", "--port", sim.Path(), File("b.ksc"), "--verify", "--confirm-wait", "0"});
        EXPECT_EQ(write.ExitCode, 0) << write.Err;
        EXPECT_EQ(write.Err, written + FormatText(sVerifyWaiting, 0) + "\n" + Line(sReadConfigOk));
        EXPECT_EQ(write.Out, Line(sCompareIdentical) + Line(sVerifyVerdictSame));
    }
    {
        // A byte the device stores damaged is caught by the read-back: relay 1's first minutes.
        Simulator sim({"--store-damaged", "1312"});
        const CliResult write =
            RunCli({"write", "--port", sim.Path(), File("b.ksc"), "--verify", "--confirm-wait", "0"});
        // Only the damaged byte differs, so there is one difference, a verdict that counts 1, and
        // exit code 1.
        EXPECT_EQ(write.ExitCode, 1) << write.Err;
        EXPECT_EQ(write.Err, written + FormatText(sVerifyWaiting, 0) + "\n" + Line(sReadConfigOk));
        EXPECT_EQ(write.Out, "Relay 1, Jan Mon: closed 00:00-00:07 only in B\n" +
                                 FormatText(sVerifyVerdictDiffers, 1) + "\n");
    }
    {
        // Without a terminal nobody presses Enter: a line on the standard input confirms nothing.
        Simulator sim({});
        const CliResult write = RunCli({"write", "--verify", "--port", sim.Path(), File("a.ksc")}, "\n");
        EXPECT_EQ(write.ExitCode, 1) << write.Err;
        // The write succeeds, but without confirmation no read-back follows, so nothing reaches
        // standard output.
        EXPECT_EQ(write.Err, written + Line(sConfirmWithoutTerminal));
        EXPECT_EQ(write.Out, "");
    }
    // --confirm-wait without --verify is refused as a usage error with exit code 2.
    const CliResult refused = RunCli({"write", "--port", "x", File("a.ksc"), "--confirm-wait", "5"});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Err.starts_with("velor-cli write: --confirm-wait is for --verify\n")) << refused.Err;
}

}  // namespace
}  // namespace velor
