// Whether velor-cli can write a file before it spends time on the device.
#pragma once

#include <string>

namespace velor::cli {

// "-": the standard output instead of a file.
constexpr const char* kStandardOutput = "-";

// Empty when `path` can be written as a whole file (created or replaced through
// its symbolic links), otherwise the system's reason why not.
std::string OutputPathProblem(const std::string& path);

}  // namespace velor::cli
