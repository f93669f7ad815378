// velor-cli's arguments: the program's own options, the command's declared
// syntax, and the usage lines and help texts made from both.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/Command.h"

namespace velor::cli {

// The command by name, or nullptr.
const TCommand* FindCommand(const std::string& name);

// The options every command takes besides its own: --lang and --help.
const std::vector<TOption>& CommonOptions();

// "-o" or "--output"
std::string OptionText(const std::string& name);

// "write FILE.ksc --port P [--port P ...] [--debug] ...": the command, its
// arguments, its required options, then the others.
std::string UsageLine(const TCommand& command);

// Parses ctx.args by the command's syntax into ctx.parsed. Nothing to go on with
// the command; otherwise the exit code, after its help or a named error.
std::optional<int> ParseCommandArguments(const TCommand& command, TContext& ctx);

// "Usage: velor-cli ..." with every command, one a line.
void WriteProgramUsage(std::ostream& os);
// The command's usage line, its summary and what its arguments and options mean.
void WriteCommandHelp(std::ostream& os, const TCommand& command);

// Sets ctx.language from "pl" or "en" and loads it; false for anything else.
bool SetLanguage(TContext& ctx, const std::string& language);
// The value of the first "--lang X" or "--lang=X" before "--", for texts needed before
// the arguments are parsed; empty without one.
std::string LanguageArgument(const std::vector<std::string>& args);

}  // namespace velor::cli
