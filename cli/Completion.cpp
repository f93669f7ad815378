/*
 * Writes a bash completion script: a fixed header with helper functions, a branch for when no
 * command is typed yet, one for "help", one per registered command, and a closing footer. A
 * command's branch first completes the value of the option just typed ($prev). Next it offers
 * option names when the word starts with '-'. Otherwise it completes the positional argument at
 * the index that _velor_cli_position counts. Each completion comes from the declared value name
 * through ValueCompletion.
 */
#include "cli/Completion.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace velor::cli {
namespace {

// clang-format off
constexpr const char* kHeader = R"sh(# bash completion for velor-cli, made by "velor-cli --bash-completion" from
# the syntax each command declares.
_velor_cli_ports() {
    COMPREPLY=($(compgen -W "$(velor-cli ports 2>/dev/null)" -- "$cur"))
}
# How many arguments stand between the command at $1 and the word completed;
# options and the values of those in $2 do not count.
_velor_cli_position() {
    local i n=0
    for ((i = $1 + 1; i < cword; i++)); do
        case " $2 " in
            *" ${words[i]} "*) ((i++)) ;;
            *) [[ ${words[i]} == -* ]] || ((n++)) ;;
        esac
    done
    echo $n
}
_velor_cli() {
    local cur prev words cword
    _init_completion || return
    local command="" at=0 i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --lang) ((i++)) ;;
            -*) ;;
            *) command="${words[i]}"; at=$i; break ;;
        esac
    done
    case "$command" in
)sh";

constexpr const char* kFooter = R"sh(    esac
}
complete -F _velor_cli velor-cli
)sh";
// clang-format on

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "a||b" gives {"a", "", "b"}.
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

std::string Words(const std::vector<std::string>& words) {
    return "COMPREPLY=($(compgen -W \"" + Join(words, " ") + "\" -- \"$cur\"))";
}

bool IsWord(const std::string& text) {
    // Only lowercase letters and '-' count, so "pl" is a word while "FILE.ksc" is not.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || c == '-';
    });
}

// The bash that completes a value or argument named `name`, or empty for none.
// "a|b": those words; "FILE.ksc", "A.ksc", "FILE.csv|FILE.json": files so named;
// FILE or PREFIX: any file; P: a port. N, S, dates and versions are typed.
std::string ValueCompletion(const std::string& name) {
    if (name == "P") return "_velor_cli_ports";
    std::vector<std::string> alternatives;
    for (const std::string& part : Split(name, '|'))
        if (part != "-") alternatives.push_back(part);
    if (std::all_of(alternatives.begin(), alternatives.end(), IsWord)) return Words(alternatives);
    std::vector<std::string> endings;
    bool anyFile = false;
    for (const std::string& part : alternatives) {
        const size_t dot = part.find('.');
        // A part is a file pattern when it starts with a capital and has a dot after its first
        // character; the ending is everything after the first dot, so "FILE.ksc" gives "ksc".
        if (dot != std::string::npos && dot > 0 && std::isupper(static_cast<unsigned char>(part[0])))
            endings.push_back(part.substr(dot + 1));
        else if (part.starts_with("FILE") || part.starts_with("PREFIX"))
            anyFile = true;
    }
    // Any FILE or PREFIX part wins and offers every file; with no ending either, as for "N" or a
    // date, nothing is offered. Two or more endings make an extglob: "FILE.csv|FILE.json" gives
    // _filedir '@(csv|json)'.
    if (anyFile || endings.empty()) return anyFile ? "_filedir" : "";
    return endings.size() == 1 ? "_filedir " + endings.front() : "_filedir '@(" + Join(endings, "|") + ")'";
}

void WriteCommand(std::ostream& os, const TCommand& command) {
    // The command's options followed by --lang and --help, the same list the argument parser uses.
    const std::vector<TOption> options = [&] {
        std::vector<TOption> all = command.syntax.Options;
        all.insert(all.end(), CommonOptions().begin(), CommonOptions().end());
        return all;
    }();
    std::vector<std::string> typed, withValue;
    os << "    " << command.name << ")\n        case \"$prev\" in\n";
    for (const TOption& option : options) {
        std::vector<std::string> names;
        for (const std::string& name : option.Names) names.push_back(OptionText(name));
        typed.insert(typed.end(), names.begin(), names.end());
        if (option.ValueName.empty()) continue;
        withValue.insert(withValue.end(), names.begin(), names.end());
        const std::string action = ValueCompletion(option.ValueName);
        // Each branch ends in return, so after an option that takes a value nothing else is
        // offered, even when that value has no completion.
        os << "            " << Join(names, "|") << ") " << (action.empty() ? "" : action + "; ")
           << "return ;;\n";
    }
    os << "        esac\n"
          "        if [[ $cur == -* ]]; then\n"
          "            "
       << Words(typed)
       << "\n"
          "            return\n"
          "        fi\n"
          "        case $(_velor_cli_position $at \""
       << Join(withValue, " ") << "\") in\n";
    const std::vector<TArgument>& arguments = command.syntax.Arguments;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string action = ValueCompletion(arguments[i].Name);
        // Positions count from 0, as the helper's count does; an argument whose name gives no
        // completion gets no branch.
        if (!action.empty()) os << "            " << i << ") " << action << " ;;\n";
    }
    os << "        esac ;;\n";
}

}  // namespace

void WriteBashCompletion(std::ostream& os) {
    std::vector<std::string> names;
    for (const TCommand& command : Commands()) names.push_back(command.name);
    // "help" is offered beside the registered commands, and its own branch completes to their
    // names.
    names.push_back("help");
    // The "" branch covers the case where no command word stands yet: after --lang it offers the
    // two languages, otherwise the command names and the program's own options.
    os << kHeader << "    \"\")\n        case \"$prev\" in\n"
       << "            --lang) " << Words({"pl", "en"}) << " ;;\n"
       << "            *) " << Words({Join(names, " "), "--lang --help --version"}) << " ;;\n"
       << "        esac ;;\n"
       << "    help) " << Words({Join(names, " ")}) << " ;;\n";
    for (const TCommand& command : Commands()) WriteCommand(os, command);
    os << kFooter;
}

}  // namespace velor::cli
