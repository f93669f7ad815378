// velor-cli's arguments: the program's own options, the command's declared
// syntax, and the help texts built from both.
#pragma once

#include <optional>
#include <ostream>

#include "cli/Command.h"

namespace velor::cli {

// The command by name, or nullptr.
const Command* FindCommand(const std::string& name);

// Parses ctx.args by the command's syntax into ctx.parsed. Nothing to go on with
// the command; otherwise the exit code, after its help or a named error.
std::optional<int> ParseCommandArguments(const Command& command, Context& ctx);

// "Usage: velor-cli ..." with every command, one a line.
void WriteProgramUsage(std::ostream& os);
// The command's usage line, its summary and what its arguments and options mean.
void WriteCommandHelp(std::ostream& os, const Command& command);

// Sets ctx.language from "pl" or "en"; false for anything else.
bool SetLanguage(Context& ctx, const std::string& language);

}  // namespace velor::cli
