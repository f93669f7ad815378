/*
 * Picks the folder a file dialog opens in: the translated subfolder name under the program folder,
 * or the program folder itself when that is not a directory.
 */
#include "core/DialogFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velor {

std::string DialogFolder(const std::string& programFolder, TextId subfolder) {
    std::string sub = Text(subfolder);
    std::replace(sub.begin(), sub.end(), '\\', '/');  // the texts carry the Windows separator
    while (!sub.empty() && sub.back() == '/') sub.pop_back();
    const std::filesystem::path folder = std::filesystem::path(programFolder) / sub;
    std::error_code error;
    // An error from is_directory counts as a missing folder.
    return std::filesystem::is_directory(folder, error) ? folder.string() : programFolder;
}

}  // namespace velor
