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

// Empty when `path`, the file that `name` (as given to -o) is saved as, can be written;
// otherwise "NAME: reason". A name that is an existing folder or device is refused
// before an extension is added to it.
std::string OutputNameProblem(const std::string& name, const std::string& path);

// Writes `bytes` to `path` atomically and prints the path, or to the standard output
// for "-"; on failure tells "velor-cli COMMAND: path: reason". The command's exit code
// (2 for an output that cannot be written).
int WriteOutputFile(TContext& ctx, const char* command, const std::string& path,
                    std::span<const uint8_t> bytes);

}  // namespace velor::cli
