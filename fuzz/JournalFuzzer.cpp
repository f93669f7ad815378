// The journal's index reader on arbitrary bytes: what it reads are whole entries with
// rising numbers, ending where it says the good part ends, and every entry read is
// written back as the same line.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/JournalFilter.h"
#include "app/JournalFormat.h"

using namespace velor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TJournalIndex index = ParseJournalIndex(text);
    FUZZ_CHECK(index.GoodLength <= size);
    FUZZ_CHECK(index.Damaged == (index.GoodLength < size));
    FUZZ_CHECK(index.Known || index.Entries.empty());
    for (size_t i = 1; i < index.Entries.size(); ++i)
        FUZZ_CHECK(index.Entries[i - 1].Number < index.Entries[i].Number);

    // The good part alone reads as a whole journal holding the same entries.
    const TJournalIndex good = ParseJournalIndex(text.substr(0, index.GoodLength));
    FUZZ_CHECK(good.Entries == index.Entries);
    FUZZ_CHECK(!good.Damaged || index.GoodLength == 0);

    // Entries written again read back as themselves.
    std::string written(kJournalHeader);
    for (const TJournalEntry& entry : index.Entries) written += JournalLine(entry);
    const TJournalIndex again = ParseJournalIndex(written);
    FUZZ_CHECK(!again.Damaged);
    FUZZ_CHECK(again.Entries == index.Entries);

    const std::string_view words = text.substr(0, std::min<size_t>(size, 20));
    const std::string_view site = text.substr(words.size(), std::min<size_t>(size - words.size(), 10));
    FilterJournal(index.Entries, {std::string(words), std::string(site), {}});
    return 0;
}
