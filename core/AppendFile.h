// Appending a record to a file so that a failure leaves the file as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velor {

// Appends `bytes` to the file `path` (created when missing) and flushes them to disk.
// When the write fails part-way (a full disk, say) the file is cut back to its former
// length; false is returned and `error` (when given) receives the system's description.
bool AppendToFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace velor
