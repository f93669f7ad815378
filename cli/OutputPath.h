// Output files of velor-cli: whether one can be written before time is spent on
// the device, and writing one whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/Command.h"

namespace velor::cli {

// "-": the standard output instead of a file.
constexpr const char* kStandardOutput = "-";

// Empty when `path` can be written as a whole file (created or replaced through
// its symbolic links), otherwise the system's reason why not.
std::string OutputPathProblem(const std::string& path);

// Writes `bytes` to `path` atomically and prints the path; on failure tells
// "velor-cli COMMAND: path: reason". The command's exit code.
int WriteOutputFile(Context& ctx, const char* command, const std::string& path,
                    std::span<const uint8_t> bytes);

}  // namespace velor::cli
