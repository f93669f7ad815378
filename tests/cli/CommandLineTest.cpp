// velor-cli's command line: help, version, option forms and the errors that name
// what was wrong. No device is needed: every case ends before a port is opened.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

#include "core/Version.h"
#include "i18n/Languages.h"
#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::RunCli;
using test::RunProgram;

// The usage line that follows each refusal on standard error; it is checked in full after the
// first line.
const std::string kReadUsage =
    "Usage: velor-cli read --port P -o FILE.ksc|- [--debug] [--retry N] [--no-journal]\n";
const std::string kInfoUsage =
    "Usage: velor-cli info --port P [--debug] [--retry N] [--no-journal] [--json]\n";

// The full help of read: its usage, its purpose and its option table, all on standard output.
const std::string kReadHelp =
    "Usage: velor-cli read --port P -o FILE.ksc|- [--debug] [--retry N] [--no-journal]\n"
    "\n"
    "read the configuration (-: to standard output)\n"
    "\n"
    "Options:\n"
    "  --port P                    the serial port of the device\n"
    "  --debug                     show every frame on standard error\n"
    "  --retry N                   answer yes to the first N questions, then no (default: ask on a "
    "terminal)\n"
    "  --no-journal                add nothing to the transfer journal\n"
    "  -o, --output FILE.ksc|-     the file to write; -: the standard output\n"
    "  --lang pl|en                the language of the messages\n"
    "  -h, --help                  this help\n";

// Help for read is asked for as a command, as an option and as -h after other options; each way
// must print the same text to standard output, nothing to standard error, and exit 0.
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
    // The program help begins with the global usage and lists each command at the start of an
    // indented line; help without a command prints the same text.
    EXPECT_TRUE(help.Out.starts_with("Usage: velor-cli [--lang pl|en] COMMAND [ARGS]\n")) << help.Out;
    for (const char* command :
         {"\n  clock get|set", "\n  info ", "\n  new ", "\n  ports ", "\n  read ", "\n  show ", "\n  write "})
        EXPECT_NE(help.Out.find(command), std::string::npos) << command;
    EXPECT_EQ(RunCli({"help"}).Out, help.Out);
}

TEST(CommandLine, EveryProgramNamesItsVersion) {
    const std::string version = kProgramVersion;
    // The desktop program and the simulator share the version check, so each must print its own
    // name, a space, kProgramVersion and a newline.
    for (const char* program : {"velor-cli", "zk400-sim", "velor"}) {
        SCOPED_TRACE(program);
        const CliResult result = RunProgram(program, {"--version"});
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Out, std::string(program) + " " + version + "\n");
    }
}

// A place where written configurations cannot be stored is found at the start.
TEST(CommandLine, SimulatorChecksItsSavePathAtTheStart) {
    // VELOR_BIN_DIR names a folder, so using it as the save path fails as a folder; the second
    // path fails because its parent folder is missing. Both end with exit code 2 and print nothing
    // on standard output.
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
    // --port=a and --port b count as the same option; a duplicate after the command is refused
    // with the command's name in the prefix, and a global one with the program's name alone.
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
        {{"read", "--port", "a"}, "velor-cli read: --output is required\n"},
        {{"show", "x.ksc", "--json=yes"}, "velor-cli show: --json takes no value\n"},
        {{"new"}, "velor-cli new: --output is required\n"},
        {{"read", "--port", "a", "-o", "x", "--output", "y"},
         "velor-cli read: --output is given more than once\n"},
        {{"write", "--port", "a"}, "velor-cli write: FILE.ksc is missing\n"},
        {{"clock", "--port", "a"}, "velor-cli clock: get|set is missing\n"},
        {{"clock", "now", "--port", "a"}, "velor-cli clock: get or set, not \"now\"\n"},
        {{"clock", "get", "--port", "a", "--time", "2030-01-01 00:00:00"},
         "velor-cli clock: --time is for clock set\n"},
        {{"show"}, "velor-cli show: FILE.ksc is missing\n"},
        {{"ports", "extra"}, "velor-cli ports: unexpected argument \"extra\"\n"},
        {{"info", "--port", "a", "--json", "--json"}, "velor-cli info: --json is given more than once\n"},
        {{"write", "--port", "a", "x.ksc", "--verify", "--verify"},
         "velor-cli write: --verify is given more than once\n"},
        {{"show", "x.ksc", "--json", "--lang", "en", "--json"},
         "velor-cli show: --json is given more than once\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        // The first line with its newline; if standard error had no newline, find returns npos and
        // npos + 1 wraps to 0, so problem is empty and the comparison fails.
        const std::string problem = result.Err.substr(0, result.Err.find('\n') + 1);
        EXPECT_EQ(problem, c.Err);
        // With --json the refusal is a JSON document on standard output as well.
        const std::string json =
            "{\n    \"code\": 2,\n    \"error\": \"" + problem.substr(0, problem.size() - 1) + "\"\n}\n";
        // contains matches whole arguments only, so --json=yes does not count as --json, and that
        // case expects nothing on standard output.
        EXPECT_EQ(result.Out, c.Args.contains("--json") ? json : "");
    }
    // Standard error in full: the problem line directly followed by the command's usage.
    EXPECT_EQ(RunCli({"read", "--port", "a"}).Err, "velor-cli read: --output is required\n" + kReadUsage);
    EXPECT_EQ(RunCli({"info", "--port=a", "--port", "b"}).Err,
              "velor-cli info: --port is given more than once\n" + kInfoUsage);
}

// With --lang pl the help, the usage lines and the refusals are Polish, wherever --lang stands.
TEST(CommandLine, PolishHelpUsageAndRefusals) {
    const std::string readHelp =
        "Użycie: velor-cli read --port P -o FILE.ksc|- [--debug] [--retry N] [--no-journal]\n"
        "\n"
        "odczyt konfiguracji z urządzenia (-: na standardowe wyjście)\n"
        "\n"
        "Opcje:\n"
        "  --port P                    port szeregowy urządzenia\n"
        "  --debug                     każda ramka na standardowym wyjściu błędów\n"
        "  --retry N                   odpowiedź Tak na pierwsze N pytań, potem Nie (domyślnie: pytanie na "
        "terminalu)\n"
        "  --no-journal                nie dopisuj operacji do dziennika transmisji\n"
        "  -o, --output FILE.ksc|-     plik do zapisania; -: standardowe wyjście\n"
        "  --lang pl|en                język komunikatów\n"
        "  -h, --help                  ta pomoc\n";
    // --lang pl before the command, after --help, or as --lang=pl after the command all yield the
    // same Polish help.
    for (const QStringList& args :
         {QStringList{"--lang", "pl", "help", "read"}, QStringList{"read", "--help", "--lang", "pl"},
          QStringList{"read", "--lang=pl", "-h"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(RunProgram("velor-cli", args).Out, readHelp);
    }
    // The program's Polish help: its usage, a second usage line and the commands heading, then one
    // command's line found anywhere in the text.
    const CliResult program = RunProgram("velor-cli", {"--lang", "pl", "--help"});
    EXPECT_TRUE(
        program.Out.starts_with("Użycie: velor-cli [--lang pl|en] POLECENIE [ARGUMENTY]\n"
                                "        velor-cli help POLECENIE | POLECENIE --help | --version\n"
                                "\n"
                                "Polecenia:\n"))
        << program.Out;
    EXPECT_NE(program.Out.find("\n  ports [--json]   lista portów szeregowych\n"), std::string::npos);

    const struct {
        QStringList Args;
        std::string Err;
    } cases[] = {
        {{"--lang", "pl", "frobnicate"}, "velor-cli: nieznane polecenie \"frobnicate\"\n"},
        {{"info", "--lang", "pl"}, "velor-cli info: brak wymaganej opcji --port\n"},
        {{"info", "--bogus", "--lang", "pl"}, "velor-cli info: nieznana opcja \"--bogus\"\n"},
        {{"--lang", "pl", "info", "--port", "a", "--port", "b"},
         "velor-cli info: --port podano więcej niż raz\n"},
        {{"--lang", "pl", "info", "--port"}, "velor-cli info: --port wymaga wartości\n"},
        {{"--lang", "pl", "write", "--port", "a"}, "velor-cli write: brak argumentu FILE.ksc\n"},
        {{"--lang", "pl", "clock", "now", "--port", "a"}, "velor-cli clock: get lub set, nie \"now\"\n"},
        {{"--lang", "pl", "preview", "x.ksc", "--days", "0"},
         "velor-cli preview: --days wymaga liczby od 1 do 3660\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunProgram("velor-cli", c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        const size_t lineEnd = result.Err.find('\n') + 1;
        EXPECT_EQ(result.Err.substr(0, lineEnd), c.Err);
        // Each Polish refusal is followed by a Polish usage, whose start is checked.
        EXPECT_TRUE(result.Err.substr(lineEnd).starts_with("Użycie: velor-cli ")) << result.Err;
    }
    // The full standard error for one case: the problem, then the Polish usage of info.
    EXPECT_EQ(RunProgram("velor-cli", {"--lang", "pl", "info"}).Err,
              "velor-cli info: brak wymaganej opcji --port\n"
              "Użycie: velor-cli info --port P [--debug] [--retry N] [--no-journal] [--json]\n");
}

// With --lang en not a Polish word: every command's help and refusals.
TEST(CommandLine, EnglishHasNoPolishLine) {
    // These runs cover the program help, an unknown command, a refusal, an out-of-range value and
    // the help of three commands.
    const QStringList runs[] = {{"--help"},
                                {"frobnicate"},
                                {"info"},
                                {"clock", "x", "--port", "a"},
                                {"preview", "x.ksc", "--days", "0"},
                                {"write", "--help"},
                                {"preview", "--help"},
                                {"sheet", "--help"}};
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = RunCli(args);
        const std::string all = result.Out + result.Err;
        EXPECT_FALSE(all.empty());
        // Polish letters take bytes of 0x80 and above in UTF-8, so any such byte fails; unsigned
        // char keeps those bytes from reading as negative. The word check catches Polish written
        // without diacritics.
        for (const unsigned char c : all) EXPECT_LT(c, 0x80) << all;
        for (const char* word : {"Opcje", "Polecenia", "Argumenty", "brak ", "wymaga"})
            EXPECT_EQ(all.find(word), std::string::npos) << all;
    }
}

// What bash offers for `words`, the last being the word completed, with the script
// velor-cli makes; files and ports stand in as "files ENDING" and two port names.
std::string Completions(const std::string& script, const std::vector<std::string>& words) {
    // COMP_WORDS holds velor-cli as word 0 and each word single-quoted, so an empty last word
    // stays a word; COMP_CWORD, the count of words, is then the index of the last one. {"clock",
    // ""} gives COMP_WORDS=(velor-cli 'clock' ''); COMP_CWORD=2.
    std::string line = "COMP_WORDS=(velor-cli";
    for (const std::string& word : words) line += " '" + word + "'";
    line += "); COMP_CWORD=" + std::to_string(words.size()) + "\n";
    // _init_completion fills words, cword, cur and prev from COMP_WORDS; _filedir puts "files" and
    // its pattern, or "any", into COMPREPLY; a shell function named velor-cli prints two port
    // names instead of running the program. Then come the generated script, the word setup, the
    // call to _velor_cli and the replies one per line, and with no reply printf still prints one
    // empty line.
    const std::string program =
        "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; cur=${words[cword]}; "
        "prev=${words[cword-1]}; }\n"
        "_filedir() { COMPREPLY=(\"files ${1:-any}\"); }\n"
        "velor-cli() { printf '/dev/ttyS0\\n/dev/ttyUSB0\\n'; }\n" +
        script + line + "_velor_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    QProcess bash;
    // -s makes bash read the program from standard input; --norc and --noprofile keep the user's
    // startup files from changing the result.
    bash.start("bash", {"--norc", "--noprofile", "-s"});
    bash.write(QByteArray::fromStdString(program));
    // Closing the input gives bash end of file, so it runs the program and exits.
    bash.closeWriteChannel();
    // After ten seconds a marker text is returned, which matches no expected completion.
    if (!bash.waitForFinished(10000)) return "(bash did not finish)";
    // Standard error is appended, so a failing script shows its message in the test output.
    return bash.readAllStandardOutput().toStdString() + bash.readAllStandardError().toStdString();
}

// The completion comes from the commands' declared syntax.
TEST(CommandLine, BashCompletionFollowsTheSyntax) {
    // The program generates the script from its commands' syntax, and exit 0 is required before
    // any case runs.
    const CliResult made = RunProgram("velor-cli", {"--bash-completion"});
    ASSERT_EQ(made.ExitCode, 0) << made.Err;
    // Command names are offered by prefix, get and set for clock, port names after --port, and
    // _filedir's pattern for a file argument, such as "files ksc" for diff's second file; where
    // nothing is offered the single empty line remains.
    const struct {
        std::vector<std::string> Words;
        std::string Offered;
    } cases[] = {
        {{"clock", ""}, "get\nset\n"},
        {{"clock", "--port", "/dev/ttyS0", "s"}, "set\n"},
        {{"clock", "get", ""}, "\n"},
        {{"clock", "--port", ""}, "/dev/ttyS0\n/dev/ttyUSB0\n"},
        {{"clock", "get", "--j"}, "--json\n"},
        {{"cl"}, "clock\n"},
        {{"--lang", ""}, "pl\nen\n"},
        {{"--lang", "en", "sh"}, "sheet\nshow\n"},
        {{"help", "ex"}, "export\n"},
        {{"export", "x.ksc", "-o", ""}, "files json\n"},
        {{"import", ""}, "files json\n"},
        {{"diff", "a.ksc", ""}, "files ksc\n"},
        {{"write", "--report", ""}, "files @(csv|json)\n"},
        {{"write", "--ver"}, "--verify\n"},
        {{"preview", "--format", "c"}, "csv\n"},
        {{"sheet", "x.ksc", "--png", ""}, "files any\n"},
        {{"new", "--firmware", ""}, "\n"},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const std::string& word : c.Words) typed += word + " ";
        SCOPED_TRACE(typed);
        EXPECT_EQ(Completions(made.Out, c.Words), c.Offered);
    }
}

// "--opt=value" and "--opt value" mean the same; options may follow the arguments.
TEST(CommandLine, OptionFormsAreEquivalent) {
    // English is loaded in this process as well, so Text(sNoSuchPort) is the same sentence the
    // program prints.
    LoadLanguage(kEnglish);
    const std::string noPort = Text(sNoSuchPort) + "\n";
    for (const QStringList& args :
         {QStringList{"info", "--port", "/nonexistent/port"}, QStringList{"info", "--port=/nonexistent/port"},
          QStringList{"info", "--retry=0", "--port=/nonexistent/port", "--lang=en"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult result = RunCli(args);
        // Exit code 1 marks a failure at run time, after the arguments were accepted, unlike the 2
        // of a refusal; the same message for every form shows that the forms parse alike.
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, noPort);
    }
}

}  // namespace
}  // namespace velor
