// velor-cli preview as a user runs it: arguments, exit codes and what reaches the streams.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::ProgramFolder;
using test::RunCli;

// Every usage error prints this line right after the problem.
const std::string kUsageLine =
    "Usage: velor-cli preview FILE.ksc [--from YYYY-MM-DD] [--days N] [--format text|csv|json]\n";

// Help goes to stdout in full, with exit code 0.
const std::string kHelp =
    "Usage: velor-cli preview FILE.ksc [--from YYYY-MM-DD] [--days N] [--format text|csv|json]\n"
    "\n"
    "closed times day by day\n"
    "\n"
    "Arguments:\n"
    "  FILE.ksc                    a configuration file (*.ksc)\n"
    "\n"
    "Options:\n"
    "  --from YYYY-MM-DD           the first day, 2000-01-01 to 2099-12-31 (default: today)\n"
    "  --days N                    how many days, 1 to 3660 (default: 7)\n"
    "  --format text|csv|json      how the days are written (default: text)\n"
    "  --lang pl|en                the language of the messages\n"
    "  -h, --help                  this help\n";

// Commands run with FDir as their working directory, so relative names such as "default.ksc"
// resolve inside it.
class PreviewCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // Creates the default configuration that the tests preview.
        const CliResult made = Run({"new", "-o", "default.ksc"});
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
    }
    CliResult Run(const QStringList& args) const { return RunCli(args, {}, FDir.path()); }

    ProgramFolder FDir;
};

// The cases cover dates outside 2000..2099, a day that does not exist (2019 is not a leap year),
// dates not written YYYY-MM-DD, day counts out of range, negative, with trailing text or too
// large, and the arguments themselves. The last two check the end of the range. For example, 7
// default days from 2099-12-26 would reach 2100-01-01.
TEST_F(PreviewCli, UsageErrors) {
    const struct {
        QStringList args;
        const char* problem;
    } cases[] = {
        {{"default.ksc", "--from", "1999-12-31"},
         "--from needs a date YYYY-MM-DD from 2000-01-01 to 2099-12-31"},
        {{"default.ksc", "--from", "2100-01-01"},
         "--from needs a date YYYY-MM-DD from 2000-01-01 to 2099-12-31"},
        {{"default.ksc", "--from", "2019-02-29"},
         "--from needs a date YYYY-MM-DD from 2000-01-01 to 2099-12-31"},
        {{"default.ksc", "--from", "2019-7-15"},
         "--from needs a date YYYY-MM-DD from 2000-01-01 to 2099-12-31"},
        {{"default.ksc", "--from", "15.07.2019"},
         "--from needs a date YYYY-MM-DD from 2000-01-01 to 2099-12-31"},
        {{"default.ksc", "--days", "0"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--days", "3661"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--days", "-1"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--days", "7x"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--days", "99999999999"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--format", "xml"}, "--format needs text, csv or json"},
        {{"default.ksc", "--days=0"}, "--days needs a number from 1 to 3660"},
        {{"default.ksc", "--days"}, "--days needs a value"},
        {{"default.ksc", "--days", "1", "--days=2"}, "--days is given more than once"},
        {{"default.ksc", "other.ksc"}, "unexpected argument \"other.ksc\""},
        {{"default.ksc", "--week"}, "unknown option \"--week\""},
        {{}, "FILE.ksc is missing"},
        {{"--format", "csv"}, "FILE.ksc is missing"},
        {{"default.ksc", "--from", "2099-12-31", "--days", "3660"},
         "3660 days from 2099-12-31 run past 2099-12-31, the last day"},
        {{"default.ksc", "--from", "2099-12-26"}, "7 days from 2099-12-26 run past 2099-12-31, the last day"},
    };
    for (const auto& c : cases) {
        const CliResult result = Run(QStringList{"preview"} + c.args);
        EXPECT_EQ(result.ExitCode, 2) << c.problem;
        EXPECT_EQ(result.Out, "") << c.problem;
        // Stderr holds exactly the "velor-cli preview: " problem line followed by the usage line.
        EXPECT_EQ(result.Err, "velor-cli preview: " + std::string(c.problem) + "\n" + kUsageLine);
    }
}

// -h is honoured even after a file and valid options.
TEST_F(PreviewCli, HelpThreeWays) {
    for (const QStringList& args : {QStringList{"help", "preview"}, QStringList{"preview", "--help"},
                                    QStringList{"preview", "default.ksc", "--days", "2", "-h"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = Run(args);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Out, kHelp);
        EXPECT_EQ(result.Err, "");
    }
}

// "--opt=value" and "--opt value" mean the same, in any order around the file.
TEST_F(PreviewCli, OptionFormsAreEquivalent) {
    // The third form also sets --lang=pl, and the CSV output stays the same as without it.
    for (const QStringList& args :
         {QStringList{"default.ksc", "--from=2019-12-25", "--days=2", "--format=csv"},
          QStringList{"--format=csv", "--days", "2", "--from=2019-12-25", "default.ksc"},
          QStringList{"--days=2", "default.ksc", "--lang=pl", "--format", "csv", "--from", "2019-12-25"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = Run(QStringList{"preview"} + args);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, "");
        // In the default configuration relay 3 is closed all day (00:00-23:59) on these days, and
        // relays 1 and 2 are not closed at all.
        EXPECT_EQ(result.Out, "date,relay,start,end\n2019-12-25,3,00:00,23:59\n2019-12-26,3,00:00,23:59\n");
    }
}

// "too short" is written as a file that exists but cannot load.
TEST_F(PreviewCli, FileThatDoesNotLoadFailsAsShowDoes) {
    QFile broken(FDir.filePath("broken.ksc"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("too short");
    broken.close();
    // Preview must fail exactly as show does for a missing and for a broken file: same exit code
    // and same stderr, with nothing on stdout.
    for (const char* file : {"missing.ksc", "broken.ksc"}) {
        const CliResult shown = Run({"show", file});
        const CliResult previewed = Run({"preview", file, "--format", "csv"});
        EXPECT_EQ(shown.ExitCode, 2) << file;
        EXPECT_FALSE(shown.Err.empty()) << file;
        EXPECT_EQ(previewed.ExitCode, shown.ExitCode) << file;
        EXPECT_EQ(previewed.Err, shown.Err) << file;
        EXPECT_EQ(previewed.Out, "") << file;
    }
}

TEST_F(PreviewCli, WritesTheChosenFormat) {
    const CliResult csv =
        Run({"preview", "default.ksc", "--from", "2019-12-25", "--days", "2", "--format", "csv"});
    EXPECT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(csv.Err, "");
    EXPECT_EQ(csv.Out, "date,relay,start,end\n2019-12-25,3,00:00,23:59\n2019-12-26,3,00:00,23:59\n");

    // --lang is given before the subcommand here, which RunProgram allows.
    const CliResult json = test::RunProgram(
        "velor-cli",
        {"--lang", "pl", "preview", "--format", "json", "--days", "1", "--from", "2019-12-25", "default.ksc"},
        {}, FDir.path());
    EXPECT_EQ(json.ExitCode, 0) << json.Err;
    // Totals cover the year of --from. For example, relay 1 with 6 hours (07:00-12:59) on each of
    // 251 working days gives 1506.00, and 132.00 for January's 22 working days.
    EXPECT_EQ(
        json.Out,
        "{\"file\":\"default.ksc\",\"firmware\":\"01.04\",\"days\":[\n"
        "{\"date\":\"2019-12-25\",\"day-kind\":7,\"holiday\":true,\"relays\":["
        "{\"relay\":1,\"mode\":5,\"predictable\":true,\"closed\":[]},"
        "{\"relay\":2,\"mode\":5,\"predictable\":true,\"closed\":[]},"
        "{\"relay\":3,\"mode\":5,\"predictable\":true,\"closed\":[[\"00:00\",\"23:59\"]]}]}\n"
        "],\n"
        // The closed hours of 2019; relay 1 is closed 07:00-12:59 on the 251 working days.
        "\"totals\":{\"year\":2019,\"relays\":["
        "{\"relay\":1,\"predictable\":true,\"months\":[132.00,120.00,126.00,126.00,126.00,114.00,138.00,"
        "126.00,126.00,138.00,114.00,120.00],\"year-hours\":1506.00},"
        "{\"relay\":2,\"predictable\":true,\"months\":[110.00,100.00,105.00,63.00,63.00,57.00,69.00,63.00,"
        "63.00,115.00,95.00,100.00],\"year-hours\":1003.00},"
        "{\"relay\":3,\"predictable\":true,\"months\":[502.00,452.00,513.00,531.00,555.00,549.00,537.00,"
        "555.00,531.00,491.00,511.00,524.00],\"year-hours\":6251.00}]}}\n");

    // The last day the preview accepts ends the list.
    const CliResult last = Run({"preview", "default.ksc", "--from", "2099-12-25", "--days", "7"});
    // 2099-12-25 plus 7 days ends exactly on 2099-12-31, so this is accepted, unlike 2099-12-26.
    EXPECT_EQ(last.ExitCode, 0) << last.Err;
    // rfind with position 0 tests whether the output starts with this text.
    EXPECT_EQ(last.Out.rfind("2099-12-25 Friday", 0), 0u) << last.Out;
    EXPECT_NE(last.Out.find("\n2099-12-31 Thursday"), std::string::npos) << last.Out;
}

TEST_F(PreviewCli, SevenDaysFromTodayByDefault) {
    // The date is read before and after the run, so a run that crosses midnight still passes.
    const QDate before = QDate::currentDate();
    const CliResult result = Run({"preview", "default.ksc"});
    const QDate after = QDate::currentDate();
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string first = result.Out.substr(0, 10);
    EXPECT_TRUE(first == before.toString(Qt::ISODate).toStdString() ||
                first == after.toString(Qt::ISODate).toStdString())
        << result.Out;
    size_t headers = 0;
    // Each day in text format carries one "Relay 3 close: " header. The search restarts one
    // character after each match, and seven headers mean the default of seven days.
    for (size_t at = 0; (at = result.Out.find("Relay 3 close: ", at)) != std::string::npos; ++at) ++headers;
    EXPECT_EQ(headers, 7u);
}

}  // namespace
}  // namespace velor
