// INI files with the semantics of the Windows profile functions: sections and keys
// compare without regard to case, surrounding quotes are stripped on reading, and
// writing keeps every other section, key, comment, blank line and line ending as it
// was, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

class TIniFile {
public:
    TIniFile() = default;
    static TIniFile Parse(std::string_view text);
    std::string Serialize() const;

    // False when the file cannot be read; the object is then empty.
    bool LoadFromFile(const std::string& path);
    // Replaces `path` atomically (see WriteFileAtomically).
    bool SaveToFile(const std::string& path) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // The value with surrounding blanks and one pair of matching quotes removed.
    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // `def` when the key is missing or its text is not an integer.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // nullopt when the key is missing or its text is neither a number nor a Boolean word.
    std::optional<bool> ReadBool(std::string_view section, std::string_view key) const;

    // Replaces the value in place (the line stays as it is when the value read back
    // would not change), or adds the key at the end of its section (the section at
    // the end of the file when it is new), in the file's line ending.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void DeleteKey(std::string_view section, std::string_view key);

private:
    // Lines keep their text and line ending as read, so whatever is not written
    // comes back byte for byte.
    struct TLine {
        std::string Text;    // without the line ending
        std::string Ending;  // "\n", "\r\n" or empty for a last line without one
        std::string Key;     // empty for lines that are not key=value
        size_t ValueStart = 0;
        std::string_view Value() const;
    };
    struct TSection {
        std::string Name;  // empty for lines before the first section
        std::string Header;
        std::string Ending;
        std::vector<TLine> Lines;
    };

    const TSection* FindSection(std::string_view name) const;
    TSection* FindSection(std::string_view name);
    const TLine* FindKey(std::string_view section, std::string_view key) const;

    std::vector<TSection> FSections;
    std::string FLineEnding = "\n";  // the first line's, for lines this object adds
};

// Text readings shared with the preferences: an integer in decimal (or "$"/"0x"
// hexadecimal) with an optional sign, and a Boolean word or number (0 is false).
std::optional<int> ParseInteger(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace velor
