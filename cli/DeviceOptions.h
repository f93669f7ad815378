// The options every device command shares: --port P, --debug, --retry N, --no-journal.
#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace velor::cli {

struct TDeviceOptions {
    std::string Port;
    bool Debug = false;
    bool NoJournal = false;         // the operation leaves no entry in the journal
    int Retry = -1;                 // Yes to the first N questions, then No; -1: ask on a terminal
    std::vector<std::string> Rest;  // arguments left for the command
};

// --port P, --debug, --retry N and --no-journal, for a command's syntax.
std::vector<TOption> DeviceOptionSyntax();
// The shared options from ctx.parsed; false after a usage message.
bool ReadDeviceOptions(TContext& ctx, TDeviceOptions& options);

}  // namespace velor::cli
