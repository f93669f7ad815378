// velor-cli's command line: help, version, option forms and the errors that name
// what was wrong. No device is needed: every case ends before a port is opened.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "core/Version.h"
#include "i18n/Languages.h"
#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::RunCli;
using test::RunProgram;

const std::string kReadUsage =
    "Usage: velor-cli read --port P -o FILE.ksc|- [--debug] [--retry N]   read the configuration (-: to "
    "standard output)\n";
const std::string kInfoUsage =
    "Usage: velor-cli info --port P [--json] [--debug] [--retry N]   identify the device\n";

const std::string kReadHelp =
    "Usage: velor-cli read --port P -o FILE.ksc|- [--debug] [--retry N]\n"
    "\n"
    "read the configuration (-: to standard output)\n"
    "\n"
    "Options:\n"
    "  --port P                    the serial port of the device\n"
    "  --debug                     show every frame on standard error\n"
    "  --retry N                   answer yes to the first N questions, then no (default: ask on a "
    "terminal)\n"
    "  -o, --output FILE.ksc|-     the file to write; -: the standard output\n"
    "  --lang pl|en                the language of the messages\n"
    "  -h, --help                  this help\n";

TEST(CommandLine, HelpForACommandThreeWays) {
    for (const QStringList& args : {QStringList{"help", "read"}, QStringList{"read", "--help"},
                                    QStringList{"read", "--port", "x", "-h"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Out, kReadHelp);
        EXPECT_EQ(result.Err, "");
    }
}

TEST(CommandLine, ProgramHelpListsEveryCommand) {
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: velor-cli [--lang pl|en] COMMAND [ARGS]\n")) << help.Out;
    for (const char* command :
         {"\n  clock get|set", "\n  info ", "\n  new ", "\n  ports ", "\n  read ", "\n  show ", "\n  write "})
        EXPECT_NE(help.Out.find(command), std::string::npos) << command;
    EXPECT_EQ(RunCli({"help"}).Out, help.Out);
}

TEST(CommandLine, EveryProgramNamesItsVersion) {
    const std::string version = kProgramVersion;
    for (const char* program : {"velor-cli", "zk400-sim", "velor"}) {
        SCOPED_TRACE(program);
        const CliResult result = RunProgram(program, {"--version"});
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Out, std::string(program) + " " + version + "\n");
    }
}

// A place where written configurations cannot be stored is found at the start.
TEST(CommandLine, SimulatorChecksItsSavePathAtTheStart) {
    const QString folder = QString::fromStdString(std::string(VELOR_BIN_DIR));
    const struct {
        QString Path;
        std::string Err;
    } cases[] = {
        {folder, "zk400-sim: cannot store configurations in " + folder.toStdString() + ": it is a folder\n"},
        {"/nonexistent/d/x.ksc",
         "zk400-sim: cannot store configurations in /nonexistent/d/x.ksc: no folder /nonexistent/d\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunProgram("zk400-sim", {"--save", c.Path});
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
    }
}

// Each refusal names what was wrong, then gives the usage; exit code 2.
TEST(CommandLine, RefusalsNameTheProblem) {
    struct Case {
        QStringList Args;
        std::string Err;  // the first line
    };
    const Case cases[] = {
        {{"--bogus", "info"}, "velor-cli: unknown option \"--bogus\"\n"},
        {{"frobnicate"}, "velor-cli: unknown command \"frobnicate\"\n"},
        {{"help", "frobnicate"}, "velor-cli: unknown command \"frobnicate\"\n"},
        {{"ports", "--lang", "de"}, "velor-cli ports: --lang takes pl or en\n"},
        {{"--lang", "pl", "ports"}, "velor-cli: --lang is given more than once\n"},
        {{"info", "--port", "a", "--bogus"}, "velor-cli info: unknown option \"--bogus\"\n"},
        {{"info", "--port", "a", "--port", "b"}, "velor-cli info: --port is given more than once\n"},
        {{"info", "--port=a", "--port", "b"}, "velor-cli info: --port is given more than once\n"},
        {{"info", "--port"}, "velor-cli info: --port needs a value\n"},
        {{"info"}, "velor-cli info: --port is required\n"},
        {{"info", "--port", "a", "--retry", "many"}, "velor-cli info: --retry takes a number\n"},
        {{"info", "--port", "a", "extra"}, "velor-cli info: unexpected argument \"extra\"\n"},
        {{"read", "--port", "a"}, "velor-cli read: no output file (-o FILE.ksc|-)\n"},
        {{"read", "--port", "a", "-o", "x", "--output", "y"},
         "velor-cli read: --output is given more than once\n"},
        {{"write", "--port", "a"}, "velor-cli write: FILE.ksc is missing\n"},
        {{"clock", "--port", "a"}, "velor-cli clock: get|set is missing\n"},
        {{"clock", "now", "--port", "a"}, "velor-cli clock: get or set, not \"now\"\n"},
        {{"clock", "get", "--port", "a", "--time", "2030-01-01 00:00:00"},
         "velor-cli clock: --time is for clock set\n"},
        {{"show"}, "velor-cli show: FILE is missing\n"},
        {{"ports", "extra"}, "velor-cli ports: unexpected argument \"extra\"\n"},
        {{"info", "--port", "a", "--json", "--json"}, "velor-cli info: --json is given more than once\n"},
        {{"write", "--port", "a", "x.ksc", "--verify", "--verify"},
         "velor-cli write: --verify is given more than once\n"},
        {{"show", "x.ksc", "--json", "--lang", "en", "--json"}, "velor-cli show: --json is given more than once\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        const std::string problem = result.Err.substr(0, result.Err.find('\n') + 1);
        EXPECT_EQ(problem, c.Err);
        // With --json the refusal is a JSON document on standard output as well.
        const std::string json = "{\n    \"code\": 2,\n    \"error\": \"" +
                                 problem.substr(0, problem.size() - 1) + "\"\n}\n";
        EXPECT_EQ(result.Out, c.Args.contains("--json") ? json : "");
    }
    EXPECT_EQ(RunCli({"read", "--port", "a"}).Err,
              "velor-cli read: no output file (-o FILE.ksc|-)\n" + kReadUsage);
    EXPECT_EQ(RunCli({"info", "--port=a", "--port", "b"}).Err,
              "velor-cli info: --port is given more than once\n" + kInfoUsage);
}

// "--opt=value" and "--opt value" mean the same; options may follow the arguments.
TEST(CommandLine, OptionFormsAreEquivalent) {
    LoadLanguage(kEnglish);
    const std::string noPort = Text(sNoSuchPort) + "\n";
    for (const QStringList& args :
         {QStringList{"info", "--port", "/nonexistent/port"}, QStringList{"info", "--port=/nonexistent/port"},
          QStringList{"info", "--retry=0", "--port=/nonexistent/port", "--lang=en"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, noPort);
    }
}

}  // namespace
}  // namespace velor
