/*
 * Reads, edits and writes INI text while keeping every line it does not change. Parse splits the
 * text into sections, each a list of lines that hold their raw text, their own line ending and,
 * for key=value lines, the key and where its value begins; lines before the first header sit in an
 * unnamed first section that lookups skip. Reads and writes go through FindSection and FindKey,
 * which match names without regard to ASCII case and take the first match. Serialize joins the
 * lines back in order, so untouched lines come out as they went in.
 */
#include "app/IniFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Utf8Path.h"

namespace velor {
namespace {

// Case folding is ASCII only: bytes outside A to Z, including UTF-8 sequences, must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// One pair is removed only when both ends carry the same quote character, so a value opening with
// a double quote and closing with a single one keeps both.
std::string_view StripQuotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    // One sign is taken before the hexadecimal prefix, so "-$1F" reads as -31.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would itself accept a '-' here, so a second sign, as in "-$-5" or "$-5", is
    // rejected instead of read.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Trailing characters make the whole text invalid: "12abc" gives nullopt, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    // Parsing into long long lets out-of-range text fail instead of wrapping: "$80000000" is
    // 2147483648, above INT32_MAX, so nullopt.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (SameText(text, "true")) return true;
    if (SameText(text, "false")) return false;
    // Integer forms come first so "$0" and "0x10" count; the floating-point fallback then takes
    // decimal text such as "0.5" as true.
    if (const auto number = ParseInteger(text)) return *number != 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The emptiness check keeps blank text from counting as a number.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return value != 0;
    return std::nullopt;
}

// ValueStart indexes the raw Text just past the first '=', so the value's surrounding blanks are
// trimmed here, not stored.
std::string_view TIniFile::TLine::Value() const {
    return Trim(std::string_view(Text).substr(ValueStart));
}

TIniFile TIniFile::Parse(std::string_view text) {
    TIniFile ini;
    // Slot 0 is the unnamed section for lines before any header; it is present after every Parse.
    ini.FSections.push_back({});
    bool endingKnown = false;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        std::string_view ending;
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (eol != std::string_view::npos) {
            // Example: "a=1\r\n" gives raw "a=1\r" and ending "\r\n", and removing one byte leaves
            // "a=1"; with "\n" nothing is removed. A last line without '\n' keeps an empty ending.
            ending = !raw.empty() && raw.back() == '\r' ? "\r\n" : "\n";
            raw.remove_suffix(ending.size() - 1);
            // Only the first ending seen becomes the file's ending for lines added later.
            if (!endingKnown) ini.FLineEnding = ending;
            endingKnown = true;
        }
        const std::string_view line = Trim(raw);
        // The name is the trimmed text between '[' and the first ']'; whatever follows ']'
        // survives only in the stored header.
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
            ini.FSections.push_back({std::string(Trim(line.substr(1, line.find(']') - 1))),
                                     std::string(raw),
                                     std::string(ending),
                                     {}});
            continue;
        }
        TLine entry{std::string(raw), std::string(ending), {}, 0};
        const size_t equals = line.find('=');
        // Lines starting with ';' and lines whose trimmed text begins with '=' stay plain text
        // with an empty Key. Example: "  Port = COM3" gets Key "Port" and ValueStart 7.
        if (!line.empty() && line.front() != ';' && equals != std::string_view::npos && equals > 0) {
            entry.Key = std::string(Trim(line.substr(0, equals)));
            entry.ValueStart = raw.find('=') + 1;
        }
        ini.FSections.back().Lines.push_back(std::move(entry));
    }
    return ini;
}

std::string TIniFile::Serialize() const {
    std::string out;
    // A line that had no ending gets the file's own once something follows it.
    const std::string* ending = nullptr;
    // Each item writes the previous item's ending before its own text, so an empty ending (a last
    // line without one) becomes FLineEnding only when something now follows it.
    const auto emit = [&](const std::string& text, const std::string& itsEnding) {
        if (ending) out += ending->empty() ? FLineEnding : *ending;
        out += text;
        ending = &itsEnding;
    };
    for (size_t i = 0; i < FSections.size(); ++i) {
        const TSection& section = FSections[i];
        // Section 0 has no header line to write.
        if (i > 0) emit(section.Header, section.Ending);
        for (const TLine& line : section.Lines) emit(line.Text, line.Ending);
    }
    // The final item keeps its own ending, empty when the file ended without one.
    if (ending) out += *ending;
    return out;
}

bool TIniFile::LoadFromFile(const std::string& path) {
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file) {
        *this = TIniFile();
        return false;
    }
    // Preferences files are small; anything huge is not ours to keep in memory. Read
    // in small pieces: a buffer of the largest size costs more than the file.
    constexpr size_t kMaxSize = 1 << 20;
    std::string text;
    char piece[4096];
    // gcount is read again because a final short piece still carries bytes while the stream
    // reports end of file; the min caps the total at kMaxSize and drops the rest of a larger file.
    while (text.size() < kMaxSize && file.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, std::min(static_cast<size_t>(file.gcount()), kMaxSize - text.size()));
    *this = Parse(text);
    return true;
}

bool TIniFile::SaveToFile(const std::string& path) const {
    const std::string text = Serialize();
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
    // Starting at 1 means the unnamed leading section is never matched, even by an empty name.
    for (size_t i = 1; i < FSections.size(); ++i)
        if (SameText(FSections[i].Name, name)) return &FSections[i];
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(std::string_view name) {
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(std::string_view section, std::string_view key) const {
    const TSection* s = FindSection(section);
    if (!s) return nullptr;
    for (const TLine& line : s->Lines)
        if (!line.Key.empty() && SameText(line.Key, key)) return &line;
    return nullptr;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(section, key) != nullptr;
}

std::optional<std::string> TIniFile::ReadValue(std::string_view section, std::string_view key) const {
    const TLine* line = FindKey(section, key);
    if (!line) return std::nullopt;
    return std::string(StripQuotes(line->Value()));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const auto value = ReadValue(section, key);
    return value ? *value : std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const auto value = ReadValue(section, key);
    if (!value) return def;
    return ParseInteger(*value).value_or(def);
}

std::optional<bool> TIniFile::ReadBool(std::string_view section, std::string_view key) const {
    const auto value = ReadValue(section, key);
    if (!value) return std::nullopt;
    return ParseBool(*value);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A default-constructed object has no sections; this keeps index 0 reserved for the unnamed
    // slot as Parse does.
    if (FSections.empty()) FSections.push_back({});
    if (TLine* line = const_cast<TLine*>(FindKey(section, key))) {
        // Compares what ReadValue returns before and after, so writing "\"x\"" over x leaves the
        // line alone.
        if (StripQuotes(line->Value()) == StripQuotes(Trim(value))) return;
        // Keep the key's spelling and the blanks around '=' as the user wrote them.
        const size_t blanks = line->Text.find_first_not_of(" \t", line->ValueStart);
        line->Text.resize(blanks == std::string::npos ? line->Text.size() : blanks);
        line->Text += value;
        return;
    }
    TSection* s = FindSection(section);
    if (!s) {
        // Keep a blank line between the last section and the new one.
        TSection& last = FSections.back();
        if (!last.Lines.empty() && !Trim(last.Lines.back().Text).empty())
            last.Lines.push_back({{}, FLineEnding, {}, 0});
        FSections.push_back({std::string(section), "[" + std::string(section) + "]", FLineEnding, {}});
        s = &FSections.back();
    }
    // New keys go after the section's last key, ahead of trailing blank lines.
    auto at = s->Lines.end();
    while (at != s->Lines.begin() && std::prev(at)->Key.empty() && Trim(std::prev(at)->Text).empty()) --at;
    s->Lines.insert(
        at, {std::string(key) + "=" + std::string(value), FLineEnding, std::string(key), key.size() + 1});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    TSection* s = FindSection(section);
    if (!s) return;
    // Unlike reads, every line with a matching key is removed.
    std::erase_if(s->Lines, [&](const TLine& line) { return !line.Key.empty() && SameText(line.Key, key); });
}

}  // namespace velor
