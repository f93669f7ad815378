// The journal's index file: a header line, then one line per entry, each closed by
// its own checksum, so that a line cut short or changed is seen and the lines before
// it still count. docs/journal-format.md describes it for other tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/JournalEntry.h"

namespace velor {

inline constexpr std::string_view kJournalHeader = "velor-journal\t1\n";
// Longer lines are damage; the encoder cuts text fields so that no line comes near.
constexpr size_t kJournalLineLimit = 32 * 1024;
constexpr size_t kJournalFieldLimit = 2000;
// A larger image is damage: a .ksc image is far smaller.
constexpr uint32_t kJournalImageLimit = 1024 * 1024;
// More lines than this are not read, so that a huge index cannot take all memory.
constexpr size_t kJournalReadLimit = 1'000'000;

// CRC-32 (the zlib and PNG one).
uint32_t JournalCrc(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t JournalCrc(std::string_view text);

// One entry as its line, the newline included.
std::string JournalLine(const TJournalEntry& entry);

struct TJournalIndex {
    std::vector<TJournalEntry> Entries;  // numbers rising
    bool Known = true;                   // false: no journal header; the file is not to be changed
    size_t GoodLength = 0;               // the bytes up to the end of the last good line
    bool Damaged = false;                // bytes follow the good lines that are not an entry
};

// Reads the lines up to the first that is cut short, fails its checksum or is not
// an entry. An empty text is an empty journal.
TJournalIndex ParseJournalIndex(std::string_view text);

// The image file of an entry: "00000042.ksc".
std::string JournalImageName(uint64_t number);

}  // namespace velor
