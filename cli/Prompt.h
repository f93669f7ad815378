// Questions on the terminal. Without a terminal on the standard input nothing is
// asked: the answer is No, and a line says so.
#pragma once

#include <optional>
#include <string>

#include "cli/Command.h"

namespace velor::cli {

// The answer to a Yes/No question whose text has been shown: by `retry` (Yes to the
// first N questions, -1 to ask), counting in `asked`. `note` tells a No given for
// want of a terminal.
bool AnswerQuestion(TContext& ctx, int retry, int& asked, std::string& note);

// Waits until the new configuration is confirmed on the device: the given seconds,
// or Enter on a terminal. False when nobody can confirm (no terminal, end of input).
bool WaitForConfirmation(TContext& ctx, std::optional<int> seconds);

}  // namespace velor::cli
