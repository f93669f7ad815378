// The command table of velor-cli: each command lives in its own file and
// registers itself with a static CommandRegistration.
//
// Each command declares its syntax (options and positional arguments) and gets
// them parsed before it runs: --help, unknown or repeated options, missing
// values and wrong argument counts never reach it.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct TOption {
    std::vector<std::string> Names;  // {"o", "output"}: "-o" and "--output"
    std::string ValueName;           // empty for a switch
    std::string Description;
    bool Repeatable = false;  // a value option that may be given more than once
};

struct TArgument {
    std::string Name;  // "FILE.ksc"
    std::string Description;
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

struct Context {
    std::vector<std::string> args;  // the command's own arguments (after the command name)
    int language = 0;               // 0 Polish, 1 English (from --lang or the locale)
    std::ostream& out;
    std::ostream& err;
    TParsed parsed = {};
};

struct Command {
    std::string name;
    std::string usage;  // one line, shown by "velor-cli help"
    std::function<int(Context&)> run;
    TSyntax syntax;
};

std::vector<Command>& Commands();

// "Usage: velor-cli <usage>" on the error stream; returns kExitUsage.
inline int ShowUsage(Context& ctx, const std::string& usage) {
    ctx.err << "Usage: velor-cli " << usage << "\n";
    return kExitUsage;
}

// "velor-cli NAME: problem" and the usage on the error stream; returns kExitUsage.
inline int UsageError(Context& ctx, const std::string& name, const std::string& usage,
                      const std::string& problem) {
    ctx.err << "velor-cli " << name << ": " << problem << "\n";
    return ShowUsage(ctx, usage);
}

struct CommandRegistration {
    explicit CommandRegistration(Command command) { Commands().push_back(std::move(command)); }
};

}  // namespace velor::cli
