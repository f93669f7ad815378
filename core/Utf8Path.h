// Paths travel through the program as UTF-8 text (what Qt's toStdString gives); the
// file system is asked with paths of its own kind, which on Windows are wide
// characters: a Polish file name reaches the disk as it is written.
#pragma once

#include <filesystem>
#include <string>

namespace velor {

inline std::filesystem::path Utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// With forward slashes, as Qt writes paths on every system.
inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace velor
