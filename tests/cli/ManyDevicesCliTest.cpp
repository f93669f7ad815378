// velor-cli write to several simulators at once: each port's outcome, the
// table and the report file.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "i18n/Languages.h"
#include "support/CliRun.h"
#include "support/Simulator.h"

namespace velor {
namespace {

using test::CliResult;
using test::HasPseudoTerminals;
using test::kBinDir;
using test::ReadFile;
using test::RunCli;
using test::Simulator;

// Splits text at each newline with getline, so a final newline adds no empty element and empty
// text gives no lines. For example, "a\nb\n" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines of standard error that belong to `port`, in order.
std::vector<std::string> PortLines(const std::string& err, const QString& port) {
    // A line belongs to the port only if it begins with the port's path followed by ": ". This is
    // the prefix the CLI puts on each device's messages.
    const std::string lead = port.toStdString() + ": ";
    std::vector<std::string> lines;
    for (const std::string& line : Lines(err))
        if (line.starts_with(lead)) lines.push_back(line);
    return lines;
}

// Builds the stderr lines expected from one port by putting "port: " in front of each line of
// text. Empty text gives no lines at all.
std::vector<std::string> Led(const QString& port, const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text)) lines.push_back(port.toStdString() + ": " + line);
    return lines;
}

// Seconds differ from run to run; everything else is compared byte for byte.
std::string WithoutSeconds(const std::string& text, const char* pattern) {
    // Every match of the pattern becomes "S". Callers pass a lookahead, so only the number just
    // before a newline (table) or a comma (CSV) is replaced. For example, "...written  0.4\n"
    // becomes "...written  S\n".
    return QString::fromStdString(text).replace(QRegularExpression(pattern), "S").toStdString();
}

std::string Line(TextId id) {
    return Text(id) + "\n";
}

// The expected table, seconds written as S.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
    // The header row comes first. Each given row gets "S" appended as its seconds, so each row
    // must hold exactly four cells.
    std::vector<std::vector<std::string>> all{{"port", "device", "firmware", "result", "seconds"}};
    for (std::vector<std::string> row : rows) {
        row.push_back("S");
        all.push_back(row);
    }
    // A column is as wide as its longest cell, header included. For example, with "written" and
    // "failed" under "result", the result column is 7 wide.
    std::vector<std::size_t> widths(5, 0);
    for (const auto& row : all)
        for (std::size_t column = 0; column < 5; ++column)
            widths[column] = std::max(widths[column], row[column].size());
    std::string table;
    for (const auto& row : all) {
        // The first four columns are padded to their width plus two spaces. The seconds column is
        // not padded, so no line ends in spaces.
        for (std::size_t column = 0; column < 4; ++column)
            table += row[column] + std::string(widths[column] - row[column].size() + 2, ' ');
        table += row[4] + "\n";
    }
    return table;
}

// Each test gets a fresh temporary folder holding image.ksc, the configuration every write sends.
// Tests are skipped where pseudo-terminals are missing, since the simulators need them.
class ManyDevicesCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
        ASSERT_TRUE(QFile::exists(kBinDir + "/zk400-sim")) << "zk400-sim was not built";
        ASSERT_TRUE(FDir.isValid());
        // English is loaded so that the Text(...) values used in the expectations are in English.
        LoadLanguage(kEnglish);
        ASSERT_EQ(RunCli({"new", "-o", File("image.ksc")}).ExitCode, 0);
    }
    QString File(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};

// The second of three devices fails; only that port is reported as failed.
TEST_F(ManyDevicesCli, OneFailingDeviceIsTheOnlyOneReportedFailed) {
    // One way the middle device can fail, with what that failure must produce in the table, the
    // report and on stderr.
    struct Case {
        const char* Name;
        QStringList Fault;
        std::string Device, Firmware;  // empty: never identified
        std::string Texts;             // its texts on standard error
        std::string Reason;            // its report's reason
    };
    // The silent simulator never answers, so it is never identified. The other two are identified
    // as ZK400 01.04 and then fail during the configuration write.
    const Case cases[] = {
        {"silent", {"--silent-after", "0"}, "", "", Text(sConnectionLost), Text(sConnectionLost)},
        {"checksum fault exhausted",
         {"--wcf-status", "5:04"},
         "ZK400",
         "01.04",
         Text(sWriteConfigFailed) + "\n" + Text(sCrcError) + "\n" + Text(sTryAgain) + "\n" +
             Text(sAnsweredNoWithoutTerminal),
         Text(sWriteConfigFailed) + " " + Text(sCrcError)},
        {"unknown status",
         {"--wcf-status", "12:06"},
         "ZK400",
         "01.04",
         Text(sWriteConfigFailed) + "\nUnknown device response code: 06 (packet 12/208).",
         Text(sWriteConfigFailed) + " Unknown device response code: 06 (packet 12/208)."},
    };
    // The two lines each successfully written port prints on stderr.
    const std::string written = Text(sWriteConfigOk) + "\n" + Text(sConfirmNewConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::unique_ptr<Simulator>> sims;
        for (int i = 0; i < 3; ++i) {
            // Saved files from the previous case share this folder. Removing them first keeps a
            // stale saved1.ksc from passing the "does not exist" check.
            QFile::remove(File(QString("saved%1.ksc").arg(i)));
            QStringList args{"--save", File(QString("saved%1.ksc").arg(i))};
            // Only the middle simulator gets the fault arguments, so ports 0 and 2 must still
            // succeed around it.
            if (i == 1) args += c.Fault;
            sims.push_back(std::make_unique<Simulator>(args));
            // An empty path means the simulator did not start, and nothing below could run.
            ASSERT_FALSE(sims.back()->Path().isEmpty());
        }
        const QString report = File("report.csv");
        const CliResult write = RunCli({"write", "--port", sims[0]->Path(), "--port", sims[1]->Path(),
                                        "--port", sims[2]->Path(), File("image.ksc"), "--report", report});
        // One failed device is enough for exit code 1, even though the other two were written.
        EXPECT_EQ(write.ExitCode, 1) << write.Err;

        // In the table an unidentified device and firmware show as "-".
        EXPECT_EQ(WithoutSeconds(write.Out, "\\d+\\.\\d(?=\\n)"),
                  Table({{sims[0]->Path().toStdString(), "ZK400", "01.04", "written"},
                         {sims[1]->Path().toStdString(), c.Device.empty() ? "-" : c.Device,
                          c.Firmware.empty() ? "-" : c.Firmware, "failed"},
                         {sims[2]->Path().toStdString(), "ZK400", "01.04", "written"}}));
        // The CSV leaves those fields empty instead. It gives a reason only on the failed row, and
        // the written rows end in an empty reason after the trailing comma.
        EXPECT_EQ(WithoutSeconds(ReadFile(report).toStdString(), "\\d+\\.\\d(?=,)"),
                  "port,device,firmware,result,seconds,reason\n" + sims[0]->Path().toStdString() +
                      ",ZK400,01.04,written,S,\n" + sims[1]->Path().toStdString() + "," + c.Device + "," +
                      c.Firmware + ",failed,S," + c.Reason + "\n" + sims[2]->Path().toStdString() +
                      ",ZK400,01.04,written,S,\n");

        // Every line of standard error belongs to one port, and each port said what it should.
        const std::vector<std::string> expected[] = {
            Led(sims[0]->Path(), written), Led(sims[1]->Path(), c.Texts), Led(sims[2]->Path(), written)};
        // The per-port counts are summed so that the total-line check below proves stderr holds no
        // line outside the three ports.
        std::size_t lineCount = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PortLines(write.Err, sims[i]->Path()), expected[i]) << i;
            lineCount += expected[i].size();
        }
        EXPECT_EQ(Lines(write.Err).size(), lineCount) << write.Err;

        // The simulators save what they received, so each written device must hold the image byte
        // for byte and the failed one must have saved nothing.
        EXPECT_EQ(ReadFile(File("saved0.ksc")), ReadFile(File("image.ksc")));
        EXPECT_FALSE(QFile::exists(File("saved1.ksc")));
        EXPECT_EQ(ReadFile(File("saved2.ksc")), ReadFile(File("image.ksc")));
    }
}

// With --verify a good device reports "verified" and prints its comparison lines on stdout ahead
// of the table. The silent device still makes the run fail.
TEST_F(ManyDevicesCli, JsonReportAndVerify) {
    Simulator good({});
    Simulator silent({"--silent-after", "0"});
    const QString report = File("report.json");
    const CliResult write =
        RunCli({"write", "--port", good.Path(), "--port", silent.Path(), File("image.ksc"), "--verify",
                "--confirm-wait", "0", "--report", report});
    EXPECT_EQ(write.ExitCode, 1) << write.Err;
    const std::string lead = good.Path().toStdString() + ": ";
    EXPECT_EQ(WithoutSeconds(write.Out, "\\d+\\.\\d(?=\\n)"),
              lead + Line(sCompareIdentical) + lead + Line(sVerifyVerdictSame) +
                  Table({{good.Path().toStdString(), "ZK400", "01.04", "verified"},
                         {silent.Path().toStdString(), "-", "-", "failed"}}));
    // The JSON keys are in alphabetical order. The lookbehind replaces only the number after
    // "seconds": and leaves the rest to be compared exactly.
    EXPECT_EQ(WithoutSeconds(ReadFile(report).toStdString(), "(?<=\"seconds\": )[0-9.]+"),
              "{\n"
              "    \"devices\": [\n"
              "        {\n"
              "            \"device\": \"ZK400\",\n"
              "            \"firmware\": \"01.04\",\n"
              "            \"port\": \"" +
                  good.Path().toStdString() +
                  "\",\n"
                  "            \"reason\": \"\",\n"
                  "            \"result\": \"verified\",\n"
                  "            \"seconds\": S\n"
                  "        },\n"
                  "        {\n"
                  "            \"device\": \"\",\n"
                  "            \"firmware\": \"\",\n"
                  "            \"port\": \"" +
                  silent.Path().toStdString() +
                  "\",\n"
                  "            \"reason\": \"" +
                  Text(sConnectionLost) +
                  "\",\n"
                  "            \"result\": \"failed\",\n"
                  "            \"seconds\": S\n"
                  "        }\n"
                  "    ],\n"
                  "    \"succeeded\": false\n"
                  "}\n");
}

// All devices written: exit 0; a report with one port gives the table too.
TEST_F(ManyDevicesCli, EveryDeviceWrittenSucceeds) {
    // With every device written the exit code is 0, and both the table and the report are still
    // produced.
    Simulator sim({});
    const CliResult write =
        RunCli({"write", "--port", sim.Path(), File("image.ksc"), "--report", File("r.csv")});
    EXPECT_EQ(write.ExitCode, 0) << write.Err;
    EXPECT_EQ(WithoutSeconds(write.Out, "\\d+\\.\\d(?=\\n)"),
              Table({{sim.Path().toStdString(), "ZK400", "01.04", "written"}}));
    EXPECT_EQ(WithoutSeconds(ReadFile(File("r.csv")).toStdString(), "\\d+\\.\\d(?=,)"),
              "port,device,firmware,result,seconds,reason\n" + sim.Path().toStdString() +
                  ",ZK400,01.04,written,S,\n");
}

// Each case is rejected during argument checking. The ports "a" and "b" do not exist, yet the
// error is about the arguments, not about opening a port.
TEST_F(ManyDevicesCli, RefusedBeforeAnyDeviceIsTouched) {
    struct Case {
        QStringList Args;
        std::string Problem;
    };
    const Case cases[] = {
        {{"--port", "a", "--port", "a"}, "--port names the same port twice"},
        {{"--port", "a", "--port", "b", "--report", File("r.txt")},
         "--report takes a file ending in .csv or .json"},
        {{"--port", "a", "--report", File("missing/r.csv")},
         "--report " + File("missing/r.csv").toStdString() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Problem);
        // The configuration file comes first here and the bad options after it.
        const CliResult write = RunCli(QStringList{"write", File("image.ksc")} + c.Args);
        EXPECT_EQ(write.ExitCode, 2);
        // Only the first stderr line is compared, so anything printed after the problem is not
        // checked.
        EXPECT_EQ(Lines(write.Err).front(), "velor-cli write: " + c.Problem);
        EXPECT_EQ(write.Out, "");
    }
}

}  // namespace
}  // namespace velor
