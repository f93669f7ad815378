// The command table of velor-cli: each command lives in its own file and
// registers itself with a static TCommandRegistration.
//
// A command declares its syntax once: its positional arguments and its options,
// with their value names, which are required and which may be repeated. The
// parser, the help, the usage line, the usage errors and the bash completion are
// all made from that declaration. A new command:
//
//   const TCommandRegistration kPlace{{"place", sCliPlaceSummary, RunPlace,
//       TSyntax{{{{"o", "output"}, "FILE.ksc", sCliPlaceOutput, {.Required = true}},
//                {{"city"}, "NAME", sCliPlaceCity}},
//               {{"FILE.ksc", sCliPlaceFile}}}}};
//
// Value names drive the completion: "a|b|c" offers those words, "FILE.ksc" (or
// "FILE.csv|FILE.json") files with that ending, FILE or PREFIX any file, P a port.
// Every description is an entry of the text table, so that help is in the
// language of --lang.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "i18n/Languages.h"

namespace velor::cli {

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct TOptionRules {
    bool Required = false;    // the command does not run without it
    bool Repeatable = false;  // a value option that may be given more than once
};

struct TOption {
    std::vector<std::string> Names;  // {"o", "output"}: "-o" and "--output"
    std::string ValueName;           // empty for a switch
    TextId Description;
    TOptionRules Rules = {};
};

struct TArgument {
    std::string Name;  // "FILE.ksc"
    TextId Description;
    bool Optional = false;
};

struct TSyntax {
    std::vector<TOption> Options;
    std::vector<TArgument> Arguments;
};

// What the parser found: values by the option's first name, positional arguments in order.
struct TParsed {
    std::map<std::string, std::vector<std::string>> Values;  // a switch has one empty value
    std::vector<std::string> Positional;

    bool Has(const std::string& option) const { return Values.contains(option); }
    // The option's value, or `fallback` when it was not given.
    std::string Value(const std::string& option, const std::string& fallback = {}) const {
        auto found = Values.find(option);
        return found == Values.end() || found->second.empty() ? fallback : found->second.back();
    }
};

struct TCommand;

struct TContext {
    std::vector<std::string> args;  // the command's own arguments (after the command name)
    int language = 0;               // 0 Polish, 1 English (from --lang or the locale)
    std::ostream& out;
    std::ostream& err;
    TParsed parsed = {};
    const TCommand* command = nullptr;  // the one running, for its usage line
};

struct TCommand {
    std::string name;
    TextId summary;  // what it does, in a few words
    std::function<int(TContext&)> run;
    TSyntax syntax;
};

std::vector<TCommand>& Commands();

// "Usage: velor-cli <usage line>" of the running command on the error stream; returns kExitUsage.
int ShowUsage(TContext& ctx);

// "velor-cli NAME: problem" and the usage line on the error stream; returns kExitUsage.
int UsageError(TContext& ctx, const std::string& problem);

struct TCommandRegistration {
    explicit TCommandRegistration(TCommand command) { Commands().push_back(std::move(command)); }
};

}  // namespace velor::cli
