// The command table of velor-cli: each command lives in its own file and
// registers itself with a static CommandRegistration.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct Context {
    std::vector<std::string> args;  // the command's own arguments (after the command name)
    int language = 0;               // 0 Polish, 1 English (from --lang or the locale)
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string name;
    std::string usage;  // one line, shown by "velor-cli help"
    std::function<int(Context&)> run;
};

std::vector<Command>& Commands();

// "Usage: velor-cli <usage>" on the error stream; returns kExitUsage.
inline int ShowUsage(Context& ctx, const std::string& usage) {
    ctx.err << "Usage: velor-cli " << usage << "\n";
    return kExitUsage;
}

struct CommandRegistration {
    explicit CommandRegistration(Command command) { Commands().push_back(std::move(command)); }
};

}  // namespace velor::cli
