/*
 * Turns each command's declared syntax into a parse of its arguments, a usage line and a help
 * page. ParseCommandArguments first sets ctx.command so that ShowUsage and UsageError can name the
 * running command, and it picks up --lang early. It then screens the words for two mistakes it
 * reports itself and gives the command's options, plus --lang and --help, to QCommandLineParser.
 * Whatever the parser accepts is copied into ctx.parsed under each option's first name, then
 * checked for required options, repeats and the count of positional arguments.
 */
#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace velor::cli {
namespace {

// Help entries pad the name so that descriptions start at this column; a name that reaches the
// column gets two spaces instead.
constexpr int kHelpColumn = 30;

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// "-o, --output FILE"
std::string OptionSynopsis(const TOption& option) {
    std::string text;
    for (const std::string& name : option.Names) text += (text.empty() ? "" : ", ") + OptionText(name);
    return option.ValueName.empty() ? text : text + " " + option.ValueName;
}

// "--port P" in a usage line: the option as typed, with its value.
std::string OptionUsage(const TOption& option) {
    // Only the first name is used: {"o", "output"} with FILE gives "-o FILE", while the help
    // synopsis shows "-o, --output FILE".
    const std::string text = OptionText(option.Names.front());
    return option.ValueName.empty() ? text : text + " " + option.ValueName;
}

void WriteEntry(std::ostream& os, const std::string& name, const std::string& description) {
    std::string line = "  " + name;
    // For example, "  -o, --output FILE" is 19 characters, so 11 spaces follow it.
    line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    os << line << description << "\n";
}

// Characters, not bytes, of UTF-8 text: "Użycie:" is seven wide.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes of "ż" count
    // once.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The options of the command and the common ones.
std::vector<TOption> AllOptions(const TCommand& command) {
    std::vector<TOption> options = command.syntax.Options;
    // The common options come after the command's own, so help lists them last, and FindOption,
    // which returns the first match, meets a command's option first.
    options.insert(options.end(), CommonOptions().begin(), CommonOptions().end());
    return options;
}

const TOption* FindOption(const std::vector<TOption>& options, const std::string& typed) {
    for (const TOption& option : options)
        for (const std::string& name : option.Names)
            if (typed == OptionText(name)) return &option;
    return nullptr;
}

// What the parser would say in its own words, said in ours; empty when all is well.
std::string ProblemBeforeParsing(const std::vector<TOption>& options, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        const size_t equals = arg.find('=');
        // Only "--name=value" words are checked here; a switch written that way, such as
        // "--help=x", is refused as taking no value.
        if (!arg.starts_with("--") || equals == std::string::npos) continue;
        const TOption* option = FindOption(options, arg.substr(0, equals));
        if (option && option->ValueName.empty())
            return FormatText(Text(sCliTakesNoValue), {arg.substr(0, equals)});
    }
    if (args.empty()) return {};
    // A value option that stands as the last word, as in "clock set --time", has nothing left to
    // take.
    const TOption* last = FindOption(options, args.back());
    if (last && !last->ValueName.empty()) return FormatText(Text(sCliNeedsValue), {args.back()});
    return {};
}

// How often a switch was typed: the parser does not count them.
std::size_t SwitchCount(const TOption& option, const std::vector<std::string>& args) {
    std::size_t given = 0;
    for (const std::string& arg : args) {
        if (arg == "--") break;
        // Only whole words equal to a name count, and only up to "--".
        for (const std::string& name : option.Names) given += arg == OptionText(name);
    }
    return given;
}

}  // namespace

std::vector<TCommand>& Commands() {
    // A function-local static is built on its first call, so registrations from other files'
    // static initialisers can push to it in any order.
    static std::vector<TCommand> commands;
    return commands;
}

int ShowUsage(TContext& ctx) {
    ctx.err << Text(sCliUsage) << " velor-cli " << (ctx.command ? UsageLine(*ctx.command) : "") << "\n";
    return kExitUsage;
}

int UsageError(TContext& ctx, const std::string& problem) {
    ctx.err << "velor-cli " << (ctx.command ? ctx.command->name + ": " : "") << problem << "\n";
    return ShowUsage(ctx);
}

const TCommand* FindCommand(const std::string& name) {
    for (const TCommand& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<TOption>& CommonOptions() {
    static const std::vector<TOption> options{{{"lang"}, "pl|en", sCliLangOption},
                                              {{"h", "help"}, "", sCliHelpOption}};
    return options;
}

std::string OptionText(const std::string& name) {
    // A one-letter name takes one dash: "o" gives "-o", while "lang" gives "--lang".
    return (name.size() == 1 ? "-" : "--") + name;
}

std::string UsageLine(const TCommand& command) {
    std::string line = command.name;
    for (const TArgument& argument : command.syntax.Arguments)
        line += argument.Optional ? " [" + argument.Name + "]" : " " + argument.Name;
    // Makes two passes over the options, required ones first and then optional ones in brackets; a
    // repeatable option adds a bracketed "..." form after its first use.
    for (const bool required : {true, false}) {
        for (const TOption& option : command.syntax.Options) {
            if (option.Rules.Required != required) continue;
            const std::string text = OptionUsage(option);
            line += required ? " " + text : " [" + text + "]";
            if (option.Rules.Repeatable) line += " [" + text + " ...]";
        }
    }
    return line;
}

bool SetLanguage(TContext& ctx, const std::string& language) {
    // Any other value leaves ctx.language and the loaded texts as they were.
    if (language != "pl" && language != "en") return false;
    ctx.language = language == "pl" ? kPolish : kEnglish;
    LoadLanguage(ctx.language);
    return true;
}

std::string LanguageArgument(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (args[i].starts_with("--lang=")) return args[i].substr(7);
        if (args[i] == "--lang" && i + 1 < args.size()) return args[i + 1];
    }
    return {};
}

std::optional<int> ParseCommandArguments(const TCommand& command, TContext& ctx) {
    ctx.command = &command;
    // Usage errors are told in the language asked for, wherever --lang stands.
    SetLanguage(ctx, LanguageArgument(ctx.args));
    LoadLanguage(ctx.language);
    const TSyntax& syntax = command.syntax;
    auto fail = [&](const std::string& problem) { return UsageError(ctx, problem); };

    const std::vector<TOption> options = AllOptions(command);
    if (const std::string problem = ProblemBeforeParsing(options, ctx.args); !problem.empty())
        return fail(problem);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const TOption& option : options) {
        QStringList names;
        for (const std::string& name : option.Names) names << ToQt(name);
        // A non-empty value name makes Qt expect a value for the option; descriptions are not
        // passed to Qt because the help is written here.
        parser.addOption(QCommandLineOption(names, {}, ToQt(option.ValueName)));
    }
    // Qt takes the first word as the program name, so one is put in front.
    QStringList arguments{QStringLiteral("velor-cli")};
    for (const std::string& arg : ctx.args) arguments << ToQt(arg);
    if (!parser.parse(arguments)) {
        // Qt gives unknown names without dashes, so OptionText adds one or two back according to
        // length; only the first unknown name is reported.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(FormatText(Text(sCliUnknownOption), {OptionText(unknown.front().toStdString())}));
        return fail(parser.errorText().toStdString());
    }
    // Help is answered before required options are checked, so "--help" works on its own.
    if (parser.isSet(QStringLiteral("help"))) {
        WriteCommandHelp(ctx.out, command);
        return kExitOk;
    }

    ctx.parsed = {};
    for (const TOption& option : options) {
        const QString name = ToQt(option.Names.front());
        // Errors use the last name, "--output" for {"o", "output"}, while the values are kept
        // under the first name, "o".
        const std::string shown = OptionText(option.Names.back());
        if (!parser.isSet(name)) {
            if (option.Rules.Required) return fail(FormatText(Text(sCliOptionRequired), {shown}));
            continue;
        }
        std::vector<std::string>& values = ctx.parsed.Values[option.Names.front()];
        if (option.ValueName.empty()) {
            // Qt cannot tell whether a switch was repeated, so the words are counted; a switch is
            // stored as one empty value so that Has() finds it.
            if (SwitchCount(option, ctx.args) > 1) return fail(FormatText(Text(sCliGivenTwice), {shown}));
            values.emplace_back();
            continue;
        }
        for (const QString& value : parser.values(name)) values.push_back(value.toStdString());
        // A value option given twice fails unless it is Repeatable.
        if (values.size() > 1 && !option.Rules.Repeatable)
            return fail(FormatText(Text(sCliGivenTwice), {shown}));
    }
    // The early SetLanguage silently passed over a bad --lang value; here the same value is an
    // error.
    if (ctx.parsed.Has("lang") && !SetLanguage(ctx, ctx.parsed.Value("lang")))
        return fail(Text(sCliLangValue));

    for (const QString& arg : parser.positionalArguments())
        ctx.parsed.Positional.push_back(arg.toStdString());
    const std::vector<std::string>& positional = ctx.parsed.Positional;
    // If there are too many words, the first one past the declared arguments is named; any
    // argument from the given count onward that is not Optional is reported missing.
    if (positional.size() > syntax.Arguments.size())
        return fail(FormatText(Text(sCliUnexpectedArgument), {positional[syntax.Arguments.size()]}));
    for (size_t i = positional.size(); i < syntax.Arguments.size(); ++i)
        if (!syntax.Arguments[i].Optional)
            return fail(FormatText(Text(sCliArgumentMissing), {syntax.Arguments[i].Name}));
    return std::nullopt;
}

void WriteProgramUsage(std::ostream& os) {
    const std::string& usage = Text(sCliUsage);
    // The second synopsis line is indented by the width of the usage word in characters, so it
    // lines up in either language.
    os << usage << " " << Text(sCliProgramSynopsis) << "\n"
       << std::string(CharacterCount(usage), ' ') << " " << Text(sCliProgramHelpSynopsis) << "\n\n"
       << Text(sCliCommands) << "\n";
    // Each command gets its usage line and its summary, three spaces apart, with no column
    // alignment.
    for (const TCommand& c : Commands()) os << "  " << UsageLine(c) << "   " << Text(c.summary) << "\n";
}

void WriteCommandHelp(std::ostream& os, const TCommand& command) {
    os << Text(sCliUsage) << " velor-cli " << UsageLine(command) << "\n\n" << Text(command.summary) << "\n";
    if (!command.syntax.Arguments.empty()) {
        os << "\n" << Text(sCliArguments) << "\n";
        for (const TArgument& argument : command.syntax.Arguments)
            WriteEntry(os, argument.Name, Text(argument.Description));
    }
    os << "\n" << Text(sCliOptions) << "\n";
    for (const TOption& option : AllOptions(command))
        WriteEntry(os, OptionSynopsis(option), Text(option.Description));
}

}  // namespace velor::cli
