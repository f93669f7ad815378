// Whole-file writes that either replace the file completely or leave it as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace velor {

// Writes `bytes` to a temporary file beside the file `path` finally names (a symbolic
// link is followed to its last target, which stays a link's target and is created
// when missing), flushes it to disk and renames it over that file, keeping the
// existing file's permission bits. On any failure the existing file is untouched,
// the temporary file is removed, false is returned and `error` (when given) receives
// the system's description.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// The file a chain of symbolic links from `path` ends at (it need not exist), so that
// saving replaces the data and leaves every link in place. Empty, with `code` set, for a
// link that cannot be read or a chain longer than the system allows.
std::filesystem::path FinalTarget(std::filesystem::path path, std::error_code& code);

}  // namespace velor
