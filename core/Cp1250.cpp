/*
 * Converts between Windows-1250 bytes and UTF-8. Bytes below 0x80 are the same in both. The upper
 * half goes through kCp1250High, which maps each byte to a code point in the forward direction;
 * the reverse direction decodes each UTF-8 sequence and searches that table for it. Whatever the
 * table cannot express becomes '?'.
 */
#include "core/Cp1250.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace velor {

namespace {

// Unicode of the Windows-1250 bytes 0x80..0xFF; the five unassigned bytes map to
// the control characters of the same number, as the system's conversion does.
// clang-format off
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// clang-format on

void AppendUtf8(std::string& out, char32_t cp) {
    // Callers here only pass code points below 0x10000, so three bytes at most are needed. For
    // example 0x0123 encodes as 0xC4 0xA3.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos` and advances past it; nothing for a
// malformed sequence (then `pos` moves one byte on).
std::optional<char32_t> NextUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    // Bits of the lead byte give the sequence length. A stray continuation byte or a lead of 0xF8
    // or above gives 0, which counts as malformed.
    int length = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    // A sequence cut off by the end of the text also counts as malformed.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Only one byte is skipped, so the bytes that follow are read again as new leads. Each
            // bad byte costs one '?'.
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    return cp;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    // Upper-half bytes take two or three UTF-8 bytes, so doubling is only a reserve hint.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(kCp1250High[b - 0x80]));
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const std::optional<char32_t> cp = NextUtf8(text, pos);
        // ASCII is copied straight through.
        if (cp && *cp < 0x80) {
            out += static_cast<char>(*cp);
            continue;
        }
        // Linear search over the 128 entries; the entry's index plus 0x80 is the byte. Four-byte
        // code points never match and become '?', as do malformed sequences.
        const char16_t* found =
            cp ? std::find(std::begin(kCp1250High), std::end(kCp1250High), *cp) : std::end(kCp1250High);
        out += found == std::end(kCp1250High) ? '?'
                                              : static_cast<char>(0x80 + (found - std::begin(kCp1250High)));
    }
    return out;
}

}  // namespace velor
