#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "core/Version.h"

namespace velor::cli {
namespace {

int DefaultLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::strncmp(value, "pl", 2) == 0 ? 0 : 1;
    }
    return 1;
}

int ProgramError(const std::string& problem) {
    std::cerr << "velor-cli: " << problem << "\n";
    WriteProgramUsage(std::cerr);
    return kExitUsage;
}

// "help [COMMAND]"
int RunHelp(const QStringList& rest) {
    if (rest.isEmpty()) {
        WriteProgramUsage(std::cout);
        return kExitOk;
    }
    const std::string name = rest.front().toStdString();
    const Command* command = FindCommand(name);
    if (!command || rest.size() > 1)
        return ProgramError("unknown command \"" + rest.join(' ').toStdString() + "\"");
    WriteCommandHelp(std::cout, *command);
    return kExitOk;
}

int Run(int argc, char** argv) {
    Context ctx{{}, DefaultLanguage(), std::cout, std::cerr};
    // The program's own options come before the command; everything after it is the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption lang(QStringLiteral("lang"), {}, QStringLiteral("pl|en"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({lang, help, version});
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const std::string name = unknown.front().toStdString();
            return ProgramError("unknown option \"" + std::string(name.size() == 1 ? "-" : "--") + name +
                                "\"");
        }
        return ProgramError(parser.errorText().toStdString());
    }
    if (parser.values(lang).size() > 1) return ProgramError("--lang is given more than once");
    if (parser.isSet(lang) && !SetLanguage(ctx, parser.value(lang).toStdString()))
        return ProgramError("--lang takes pl or en");
    if (parser.isSet(version)) {
        std::cout << "velor-cli " << kProgramVersion << "\n";
        return kExitOk;
    }
    QStringList rest = parser.positionalArguments();
    if (parser.isSet(help)) return RunHelp({});
    if (rest.isEmpty()) {
        WriteProgramUsage(std::cerr);
        return kExitUsage;
    }
    const std::string name = rest.takeFirst().toStdString();
    if (name == "help") return RunHelp(rest);
    const Command* command = FindCommand(name);
    if (!command) return ProgramError("unknown command \"" + name + "\"");
    for (const QString& arg : rest) ctx.args.push_back(arg.toStdString());
    if (const std::optional<int> stop = ParseCommandArguments(*command, ctx)) return *stop;
    return command->run(ctx);
}

}  // namespace
}  // namespace velor::cli

int main(int argc, char** argv) {
    return velor::cli::Run(argc, argv);
}
