/*
 * Serializes journal entries to index lines and reads an index back. JournalLine writes the 18
 * tab-separated fields of an entry and closes them with a CRC-32 of everything before the last
 * tab. ParseJournalIndex checks the header, then hands each newline-ended line to ParseLine, which
 * verifies that checksum before parsing any field. Reading stops at the first line that fails, and
 * GoodLength marks where the valid part ends. Text fields are clamped and escaped so that their
 * contents can never add a tab or a newline. The checksum uses four lookup tables built at compile
 * time.
 */
#include "app/JournalFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

namespace velor {
namespace {

// Number, time, operation, result, packet, packets, port, device name, firmware, firmware date,
// file, site, customer, installer, detail, image size, image CRC and the line's own CRC, in this
// order in both JournalLine and ParseLine.
constexpr size_t kFieldCount = 18;

// Four tables, so that four bytes are taken a step: reading a long index is mostly checksums.
using TCrcTables = std::array<std::array<uint32_t, 256>, 4>;
constexpr TCrcTables MakeCrcTables() {
    TCrcTables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // The reflected polynomial is applied once per bit, so that tables[0][n] is the CRC step
        // for the single byte n.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    // Table t gives the effect of a byte followed by t zero bytes, so JournalCrc can fold four
    // bytes with four lookups instead of four dependent steps.
    for (size_t t = 1; t < tables.size(); ++t)
        for (uint32_t n = 0; n < 256; ++n)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
    return tables;
}
constexpr TCrcTables kCrc = MakeCrcTables();

// Cut at a character's start, so that a cut field stays UTF-8.
std::string_view Clamp(std::string_view text) {
    // If byte 2000 is a continuation byte (10xxxxxx), its character began earlier, so the cut
    // steps back to that character's lead byte and drops the whole character.
    if (text.size() <= kJournalFieldLimit) return text;
    size_t end = kJournalFieldLimit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Clamping comes before escaping, so the limit counts raw bytes. An escaped field is at most 4000
// bytes, and seven of them stay below kJournalLineLimit. The backslash is escaped too, so a
// literal backslash followed by "t" is written as "\\t" and reads back unchanged.
void AppendText(std::string& line, std::string_view text) {
    for (const char c : Clamp(text)) {
        switch (c) {
            case '\\': line += "\\\\"; break;
            case '\t': line += "\\t"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            default: line += c;
        }
    }
}

std::optional<std::string> ParseText(std::string_view field) {
    // Fast path: a field with no backslash needs no decoding.
    if (field.find('\\') == std::string_view::npos) return std::string(field);
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        // A lone backslash at the end, or any escape that AppendText never writes, makes the whole
        // line unreadable rather than guessing at it.
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\': text += '\\'; break;
            case 't': text += '\t'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            default: return std::nullopt;
        }
    }
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view field, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    // from_chars stops at the first character it cannot use, so the end check rejects "12x". An
    // unsigned type rejects "-1", and the empty check rejects a missing value.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::string Hex(uint32_t value) {
    char text[9];
    // Eight lowercase digits, zero-padded; ParseLine insists on exactly eight for the line
    // checksum.
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string DateText(TDateTime value) {
    // A zero date means the device reported none; it is written as an empty field, which ParseDate
    // turns back into 0.
    if (value == 0) return {};
    return DateTimeText(value).substr(0, 10);
}

// Digits at fixed places, as the index writes them: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<TDateTime> ParseMoment(std::string_view field) {
    // The size test runs first, so the indexing below only happens on fields of 10 or 19
    // characters.
    const bool withTime = field.size() == 19;
    if ((field.size() != 10 && !withTime) || field[4] != '-' || field[7] != '-') return std::nullopt;
    if (withTime && (field[10] != ' ' || field[13] != ':' || field[16] != ':')) return std::nullopt;
    const auto year = Digits(field, 0, 4), month = Digits(field, 5, 2), day = Digits(field, 8, 2);
    // Each of these is an optional<int>. Without a time, 0 converts to an engaged optional, so the
    // check below tests only for presence and lets a real 00:00:00 through.
    const auto hour = withTime ? Digits(field, 11, 2) : 0, minute = withTime ? Digits(field, 14, 2) : 0,
               second = withTime ? Digits(field, 17, 2) : 0;
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    return TryEncodeDateTime(*year, *month, *day, *hour, *minute, *second);
}

std::optional<TDateTime> ParseDate(std::string_view field) {
    // An empty field is the "no date" value written by DateText; only a date-only form of 10
    // characters is accepted otherwise.
    if (field.empty()) return TDateTime{0};
    return field.size() == 10 ? ParseMoment(field) : std::nullopt;
}

std::optional<TJournalEntry> ParseLine(std::string_view line) {
    // The checksum covers everything before the last tab, which is exactly the text JournalLine
    // hashed before it appended its final field.
    const size_t lastTab = line.rfind('\t');
    if (lastTab == std::string_view::npos) return std::nullopt;
    const auto crc = ParseNumber<uint32_t>(line.substr(lastTab + 1), 16);
    // from_chars alone would accept "1a2b", so the width must also be exactly eight to match what
    // Hex writes.
    if (!crc || line.size() - lastTab - 1 != 8 || *crc != JournalCrc(line.substr(0, lastTab)))
        return std::nullopt;

    // The loop rejects a 19th field as soon as it appears; the count check below rejects fewer
    // than 18. The 18th field is the checksum that was already verified.
    std::array<std::string_view, kFieldCount> fields;
    size_t count = 0;
    for (size_t begin = 0;;) {
        if (count == kFieldCount) return std::nullopt;
        const size_t end = line.find('\t', begin);
        fields[count++] = line.substr(begin, end == std::string_view::npos ? end : end - begin);
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    if (count != kFieldCount) return std::nullopt;

    TJournalEntry entry;
    const auto number = ParseNumber<uint64_t>(fields[0]);
    // An entry's time must have the full date-and-time form; a date alone is rejected.
    const auto time = fields[1].size() == 19 ? ParseMoment(fields[1]) : std::nullopt;
    const auto operation = JournalOperationFromWord(fields[2]);
    const auto result = JournalResultFromWord(fields[3]);
    const auto packet = ParseNumber<int>(fields[4]);
    const auto packets = ParseNumber<int>(fields[5]);
    const auto firmware = ParseNumber<int>(fields[8]);
    const auto firmwareDate = ParseDate(fields[9]);
    const auto imageSize = ParseNumber<uint32_t>(fields[15]);
    const auto imageCrc = ParseNumber<uint32_t>(fields[16], 16);
    // Every field is validated before the entry is filled, so a rejected line leaves nothing
    // half-built. Negative counts and firmware numbers are treated as damage.
    if (!number || !time || !operation || !result || !packet || !packets || !firmware || !firmwareDate ||
        !imageSize || !imageCrc || *packet < 0 || *packets < 0 || *firmware < 0 ||
        *imageSize > kJournalImageLimit)
        return std::nullopt;
    std::array<std::string*, 7> texts{&entry.Port,     &entry.DeviceName, &entry.File,  &entry.Site,
                                      &entry.Customer, &entry.Installer,  &entry.Detail};
    // The column of each text field, in the same order as the pointers above.
    constexpr std::array<size_t, 7> kTextFields{6, 7, 10, 11, 12, 13, 14};
    for (size_t i = 0; i < texts.size(); ++i) {
        auto text = ParseText(fields[kTextFields[i]]);
        if (!text) return std::nullopt;
        *texts[i] = std::move(*text);
    }
    entry.Number = *number;
    entry.Time = *time;
    entry.Operation = *operation;
    entry.Result = *result;
    entry.Packet = *packet;
    entry.Packets = *packets;
    entry.Firmware = *firmware;
    entry.FirmwareDate = *firmwareDate;
    entry.ImageSize = *imageSize;
    entry.ImageCrc = *imageCrc;
    return entry;
}

}  // namespace

// Passing an earlier result as `crc` continues a running checksum over split input. The inversion
// before and after is the standard CRC-32 pre- and post-conditioning. Each four-byte step XORs a
// little-endian word into the state and looks up each byte in the table for its distance from the
// step's end; any remaining bytes go one at a time.
uint32_t JournalCrc(std::span<const uint8_t> bytes, uint32_t crc) {
    crc = ~crc;
    const uint8_t* p = bytes.data();
    size_t size = bytes.size();
    for (; size >= 4; size -= 4, p += 4) {
        crc ^= uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        crc = kCrc[3][crc & 0xFF] ^ kCrc[2][(crc >> 8) & 0xFF] ^ kCrc[1][(crc >> 16) & 0xFF] ^
              kCrc[0][crc >> 24];
    }
    for (; size > 0; --size, ++p) crc = kCrc[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t JournalCrc(std::string_view text) {
    return JournalCrc({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// The field order here must match the indices ParseLine reads. The checksum is taken before its
// own tab is added.
std::string JournalLine(const TJournalEntry& entry) {
    std::string line = std::to_string(entry.Number);
    const auto field = [&line](std::string_view value) {
        line += '\t';
        line += value;
    };
    const auto text = [&line](std::string_view value) {
        line += '\t';
        AppendText(line, value);
    };
    field(DateTimeText(entry.Time));
    field(JournalOperationWord(entry.Operation));
    field(JournalResultWord(entry.Result));
    field(std::to_string(entry.Packet));
    field(std::to_string(entry.Packets));
    text(entry.Port);
    text(entry.DeviceName);
    field(std::to_string(entry.Firmware));
    field(DateText(entry.FirmwareDate));
    text(entry.File);
    text(entry.Site);
    text(entry.Customer);
    text(entry.Installer);
    text(entry.Detail);
    field(std::to_string(entry.ImageSize));
    field(Hex(entry.ImageCrc));
    field(Hex(JournalCrc(line)));
    line += '\n';
    return line;
}

TJournalIndex ParseJournalIndex(std::string_view text) {
    TJournalIndex index;
    if (text.empty()) return index;
    // If the text is only a beginning of the header, such as "velor-jou", the file counts as a
    // journal cut short. Either way it holds no entries and is damaged.
    if (!text.starts_with(kJournalHeader)) {
        // A header cut short is the start of a journal; anything else is not ours.
        index.Known = kJournalHeader.starts_with(text);
        index.Damaged = true;
        return index;
    }
    size_t begin = kJournalHeader.size();
    index.GoodLength = begin;
    // Reserves by the newline count, capped at the read limit, so a huge file cannot force a huge
    // allocation.
    index.Entries.reserve(std::min<size_t>(std::count(text.begin(), text.end(), '\n'), kJournalReadLimit));
    while (begin < text.size()) {
        const size_t end = text.find('\n', begin);
        // Reading stops at a final line without a newline, at an over-long line, and at the read
        // limit. In each case the bytes left over count as damage.
        if (end == std::string_view::npos || end - begin > kJournalLineLimit ||
            index.Entries.size() == kJournalReadLimit)
            break;
        auto entry = ParseLine(text.substr(begin, end - begin));
        // Entry numbers must rise strictly, so a repeated or smaller number ends reading just like
        // a bad checksum.
        if (!entry || (!index.Entries.empty() && entry->Number <= index.Entries.back().Number)) break;
        index.Entries.push_back(std::move(*entry));
        begin = end + 1;
        index.GoodLength = begin;
    }
    // Damaged is set whenever anything follows the last good line, including a cut-off final line.
    index.Damaged = index.GoodLength < text.size();
    return index;
}

std::string JournalImageName(uint64_t number) {
    char name[32];
    // Numbers are zero-padded to eight digits; larger numbers simply grow wider, so 123456789
    // gives "123456789.ksc".
    std::snprintf(name, sizeof name, "%08llu.ksc", static_cast<unsigned long long>(number));
    return name;
}

}  // namespace velor
