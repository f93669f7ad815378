#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace velor::cli {
namespace {

constexpr int kHelpColumn = 30;

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string OptionText(const std::string& name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

// "-o, --output FILE"
std::string OptionSynopsis(const TOption& option) {
    std::string text;
    for (const std::string& name : option.Names) text += (text.empty() ? "" : ", ") + OptionText(name);
    return option.ValueName.empty() ? text : text + " " + option.ValueName;
}

void WriteEntry(std::ostream& os, const std::string& name, const std::string& description) {
    std::string line = "  " + name;
    line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    os << line << description << "\n";
}

// The usage line is the synopsis and, after a wide gap, the summary.
std::pair<std::string, std::string> SplitUsage(const std::string& usage) {
    const size_t gap = usage.find("  ");
    if (gap == std::string::npos) return {usage, ""};
    const size_t summary = usage.find_first_not_of(' ', gap);
    return {usage.substr(0, gap), summary == std::string::npos ? "" : usage.substr(summary)};
}

const TOption kLanguageOption{{"lang"}, "pl|en", "the language of the messages"};
const TOption kHelpOption{{"h", "help"}, "", "this help"};

}  // namespace

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

bool SetLanguage(Context& ctx, const std::string& language) {
    if (language != "pl" && language != "en") return false;
    ctx.language = language == "pl" ? 0 : 1;
    return true;
}

std::optional<int> ParseCommandArguments(const Command& command, Context& ctx) {
    const TSyntax& syntax = command.syntax;
    auto fail = [&](const std::string& problem) {
        return UsageError(ctx, command.name, command.usage, problem);
    };

    std::vector<TOption> options = syntax.Options;
    options.push_back(kLanguageOption);
    options.push_back(kHelpOption);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const TOption& option : options) {
        QStringList names;
        for (const std::string& name : option.Names) names << ToQt(name);
        parser.addOption(QCommandLineOption(names, ToQt(option.Description), ToQt(option.ValueName)));
    }
    // Said in our words rather than the parser's.
    for (const TOption& option : options) {
        if (option.ValueName.empty() || ctx.args.empty()) continue;
        for (const std::string& name : option.Names)
            if (ctx.args.back() == OptionText(name)) return fail(ctx.args.back() + " needs a value");
    }
    QStringList arguments{QStringLiteral("velor-cli")};
    for (const std::string& arg : ctx.args) arguments << ToQt(arg);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail("unknown option \"" + OptionText(unknown.front().toStdString()) + "\"");
        return fail(parser.errorText().toStdString());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        WriteCommandHelp(ctx.out, command);
        return kExitOk;
    }

    ctx.parsed = {};
    for (const TOption& option : options) {
        const QString name = ToQt(option.Names.front());
        if (!parser.isSet(name)) continue;
        std::vector<std::string>& values = ctx.parsed.Values[option.Names.front()];
        if (option.ValueName.empty()) {
            // The parser does not count switches: "--json --json" is counted here.
            std::size_t given = 0;
            for (const std::string& arg : ctx.args) {
                if (arg == "--") break;
                for (const std::string& name : option.Names) given += arg == OptionText(name);
            }
            if (given > 1) return fail(OptionText(option.Names.back()) + " is given more than once");
            values.emplace_back();
            continue;
        }
        for (const QString& value : parser.values(name)) values.push_back(value.toStdString());
        if (values.size() > 1 && !option.Repeatable)
            return fail(OptionText(option.Names.back()) + " is given more than once");
    }
    if (ctx.parsed.Has("lang") && !SetLanguage(ctx, ctx.parsed.Value("lang")))
        return fail("--lang takes pl or en");

    for (const QString& arg : parser.positionalArguments())
        ctx.parsed.Positional.push_back(arg.toStdString());
    const std::vector<std::string>& positional = ctx.parsed.Positional;
    if (positional.size() > syntax.Arguments.size())
        return fail("unexpected argument \"" + positional[syntax.Arguments.size()] + "\"");
    for (size_t i = positional.size(); i < syntax.Arguments.size(); ++i)
        if (!syntax.Arguments[i].Optional) return fail(syntax.Arguments[i].Name + " is missing");
    return std::nullopt;
}

void WriteProgramUsage(std::ostream& os) {
    os << "Usage: velor-cli [--lang pl|en] COMMAND [ARGS]\n"
          "       velor-cli help COMMAND | COMMAND --help | --version\n\nCommands:\n";
    for (const Command& c : Commands()) os << "  " << c.usage << "\n";
}

void WriteCommandHelp(std::ostream& os, const Command& command) {
    const auto [synopsis, summary] = SplitUsage(command.usage);
    os << "Usage: velor-cli " << synopsis << "\n";
    if (!summary.empty()) os << "\n" << summary << "\n";
    if (!command.syntax.Arguments.empty()) {
        os << "\nArguments:\n";
        for (const TArgument& argument : command.syntax.Arguments)
            WriteEntry(os, argument.Name, argument.Description);
    }
    os << "\nOptions:\n";
    for (const TOption& option : command.syntax.Options)
        WriteEntry(os, OptionSynopsis(option), option.Description);
    WriteEntry(os, OptionSynopsis(kLanguageOption), kLanguageOption.Description);
    WriteEntry(os, OptionSynopsis(kHelpOption), kHelpOption.Description);
}

}  // namespace velor::cli
