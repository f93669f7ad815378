// The journal of device transfers: every configuration that went to or came from a
// device, kept in a folder. Each entry's image is written atomically as a file of its
// own, then its line is appended to the index, so a crash or a full disk costs at most
// the entry being added. A damaged end of the index is read up to the damage, and
// the next entry cuts the damage away before it is appended.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/JournalEntry.h"

namespace velor {

inline constexpr char kJournalIndexName[] = "index.txt";

struct TJournalLimits {
    uint64_t MaxBytes = 500ull * 1024 * 1024;  // the images and the index together
    size_t MaxEntries = 10'000;
    bool operator==(const TJournalLimits&) const = default;
};

struct TJournalAddResult {
    bool Ok = false;
    uint64_t Number = 0;  // the new entry's
    size_t Dropped = 0;   // the oldest entries removed to stay within the limits
    std::string Problem;  // why it failed, in the loaded language
};

struct TJournalImage {
    bool Ok = false;
    std::vector<uint8_t> Bytes;  // the .ksc image as it was journaled
    std::string Problem;
};

class TJournal {
public:
    explicit TJournal(std::string folder, TJournalLimits limits = {});

    // Reads the index again (when another program may have appended to it).
    void Reload();
    // Newest last.
    const std::vector<TJournalEntry>& Entries() const { return FEntries; }
    const TJournalEntry* Find(uint64_t number) const;
    // Why some of the index could not be read (damage at its end, not a journal); empty when all was read.
    const std::string& ReadProblem() const { return FReadProblem; }

    // Adds `entry` (its number, image size and checksum are set here) with the .ksc image
    // `image` (empty for none), then drops the oldest entries beyond the limits.
    TJournalAddResult Add(TJournalEntry entry, std::span<const uint8_t> image);
    // The entry's image, checked against the size and checksum the index holds.
    TJournalImage Image(const TJournalEntry& entry) const;

    const std::string& Folder() const { return FFolder; }
    std::string IndexPath() const;
    std::string ImagePath(uint64_t number) const;

private:
    void RefreshIfChanged();
    bool DropBeyondLimits(size_t& dropped, std::string& problem);
    uint64_t StoredBytes() const;

    std::string FFolder;
    TJournalLimits FLimits;
    std::vector<TJournalEntry> FEntries;
    std::string FReadProblem;
    bool FKnown = true;        // the index is a journal's (or absent)
    uint64_t FGoodLength = 0;  // the index's bytes up to the last good line
    uint64_t FFileLength = 0;  // the index's size when it was read
    uint64_t FImageBytes = 0;  // the sum of the entries' image sizes
};

}  // namespace velor
