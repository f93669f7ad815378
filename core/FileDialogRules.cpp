/*
 * Holds the file dialog rules that need no toolkit. The start folder falls back to the program
 * folder when the subfolder is missing, the filter text is rewritten into Qt's form, and a typed
 * name gains an extension.
 */
#include "core/FileDialogRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Utf8Path.h"

namespace velor {

std::string DialogFolder(const std::string& programFolder, TextId subfolder) {
    std::string sub = Text(subfolder);
    std::replace(sub.begin(), sub.end(), '\\', '/');  // the texts carry the Windows separator
    while (!sub.empty() && sub.back() == '/') sub.pop_back();
    const std::filesystem::path folder = Utf8Path(programFolder) / Utf8Path(sub);
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? Utf8Text(folder) : programFolder;
}

std::string DialogFilter(std::string_view filter) {
    std::string result;
    while (!filter.empty()) {
        const size_t bar = filter.find('|');
        const std::string_view description = filter.substr(0, bar);
        std::string_view patterns;
        // A description with no '|' after it is the last entry and gets no patterns, so it passes
        // through unchanged.
        if (bar == std::string_view::npos) {
            filter = {};
        } else {
            filter.remove_prefix(bar + 1);
            const size_t next = filter.find('|');
            patterns = filter.substr(0, next);
            filter = next == std::string_view::npos ? std::string_view{} : filter.substr(next + 1);
        }
        // Qt reads the patterns from the parentheses, separated by spaces; add them
        // when the text has none.
        std::string qtPatterns(patterns);
        std::replace(qtPatterns.begin(), qtPatterns.end(), ';', ' ');
        if (!result.empty()) result += ";;";
        result += description;
        // "Desc (*.x)|*.x" keeps its description alone, while "Desc|*.x;*.y" becomes "Desc (*.x
        // *.y)".
        if (!qtPatterns.empty() && description.find("(" + qtPatterns + ")") == std::string_view::npos) {
            result += " (" + qtPatterns + ")";
        }
    }
    return result;
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
    // `extension` comes without its dot: "plan" with "tfa" becomes "plan.tfa", while "plan.old" is
    // kept.
    if (Utf8Path(path).has_extension()) return path;
    return path + "." + std::string(extension);
}

}  // namespace velor
