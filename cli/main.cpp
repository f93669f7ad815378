#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Completion.h"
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

// A stream buffer that passes everything on and keeps a copy, or only counts.
class TTeeBuffer : public std::streambuf {
public:
    TTeeBuffer(std::ostream& target, bool keep) : FTarget(target), FKeep(keep) {}
    const std::string& Kept() const { return FKept; }
    std::size_t Count() const { return FCount; }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char ch = char(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        FTarget.write(text, count);
        if (FKeep) FKept.append(text, std::size_t(count));
        FCount += std::size_t(count);
        return FTarget ? count : 0;
    }
    int sync() override { return FTarget.flush() ? 0 : -1; }

private:
    std::ostream& FTarget;
    bool FKeep;
    std::string FKept;
    std::size_t FCount = 0;
};

// With --json a failure is a JSON document too, when the command wrote none.
void WriteJsonFailure(int code, const std::string& told) {
    // What was told, without the usage that follows a usage error.
    std::string text;
    std::istringstream lines(told);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with(Text(sCliUsage) + " ")) text += (text.empty() ? "" : "\n") + line;
    const QJsonObject failure{{"error", QString::fromStdString(text)}, {"code", code}};
    std::cout << QJsonDocument(failure).toJson(QJsonDocument::Indented).toStdString() << std::flush;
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
    const TCommand* command = FindCommand(name);
    if (!command || rest.size() > 1)
        return ProgramError(FormatText(Text(sCliUnknownCommand), {rest.join(' ').toStdString()}));
    WriteCommandHelp(std::cout, *command);
    return kExitOk;
}

// Qt's warnings are for developers: the user never sees one. The tests have them shown.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    static const bool show = qEnvironmentVariableIsSet("VELOR_SHOW_QT_WARNINGS");
    if (type == QtFatalMsg || (show && type != QtDebugMsg && type != QtInfoMsg))
        std::cerr << "Qt warning: " << message.toStdString() << "\n";
}

// The arguments as typed. On Windows argv holds them in the ANSI code page, which has
// no room for many a file name.
QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Run(int argc, char** argv) {
    qInstallMessageHandler(QtMessage);
    TContext ctx{{}, DefaultLanguage(), std::cout, std::cerr};
    std::vector<std::string> all(argv + std::min(argc, 1), argv + argc);
    // Refusals of the program's own options are told in the language asked for too.
    if (!SetLanguage(ctx, LanguageArgument(all))) LoadLanguage(ctx.language);
    // The program's own options come before the command; everything after it is the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption lang(QStringLiteral("lang"), {}, QStringLiteral("pl|en"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption completion(QStringLiteral("bash-completion"));
    parser.addOptions({lang, help, version, completion});
    const QStringList arguments = ProgramArguments(argc, argv);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const std::string name = unknown.front().toStdString();
            return ProgramError(FormatText(Text(sCliUnknownOption), {OptionText(name)}));
        }
        return ProgramError(parser.errorText().toStdString());
    }
    if (parser.values(lang).size() > 1) return ProgramError(FormatText(Text(sCliGivenTwice), {"--lang"}));
    if (parser.isSet(lang) && !SetLanguage(ctx, parser.value(lang).toStdString()))
        return ProgramError(Text(sCliLangValue));
    if (parser.isSet(version)) {
        std::cout << "velor-cli " << kProgramVersion << "\n";
        return kExitOk;
    }
    if (parser.isSet(completion)) {
        WriteBashCompletion(std::cout);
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
    const TCommand* command = FindCommand(name);
    if (!command) return ProgramError(FormatText(Text(sCliUnknownCommand), {name}));
    for (const QString& arg : rest) ctx.args.push_back(arg.toStdString());
    const bool json = std::find(ctx.args.begin(), ctx.args.end(), "--json") != ctx.args.end();
    TTeeBuffer out(std::cout, false), err(std::cerr, true);
    std::ostream outStream(&out), errStream(&err);
    TContext commandCtx{ctx.args, ctx.language, outStream, errStream};
    std::optional<int> stop = ParseCommandArguments(*command, commandCtx);
    const int code = stop ? *stop : command->run(commandCtx);
    outStream.flush();
    errStream.flush();
    if (json && code != kExitOk && out.Count() == 0) WriteJsonFailure(code, err.Kept());
    return code;
}

}  // namespace
}  // namespace velor::cli

#ifdef Q_OS_WIN
// Bytes pass as they are, as on other systems: a configuration written to the standard
// output stays whole, lines end as on Linux, and the console shows the UTF-8 texts.
// The console's own code page is given back at the end.
class TWindowsConsole {
public:
    TWindowsConsole() : FCodePage(GetConsoleOutputCP()) {
        for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
        SetConsoleOutputCP(CP_UTF8);
    }
    ~TWindowsConsole() {
        if (FCodePage != 0) SetConsoleOutputCP(FCodePage);
    }

private:
    UINT FCodePage;
};
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    const TWindowsConsole console;
#endif
    return velor::cli::Run(argc, argv);
}
