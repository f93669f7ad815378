/*
 * Selects journal entries for display: an optional since-time, site fragment and free words must
 * all match. Words are split on blanks and lowered once, then each is searched, ignoring ASCII
 * case, in the entry's text fields and its date text.
 */
#include "app/JournalFilter.h"

#include <algorithm>
#include <string_view>

namespace velor {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// `word` is lower-case already; letters beyond ASCII compare as they are.
bool Contains(std::string_view text, std::string_view word) {
    // Only the text side is lowered here, which is why the word must arrive lowered.
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return Lower(a) == b; }) != text.end();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t begin = 0;
    while ((begin = text.find_first_not_of(" \t", begin)) != std::string::npos) {
        // For the last word end is npos, and substr takes the rest.
        const size_t end = text.find_first_of(" \t", begin);
        words.push_back(Lowered(text.substr(begin, end - begin)));
        begin = end;
    }
    return words;
}

bool HasWord(const TJournalEntry& entry, const std::string& word) {
    for (const std::string* field :
         {&entry.Site, &entry.Customer, &entry.Installer, &entry.File, &entry.Port, &entry.DeviceName})
        if (Contains(*field, word)) return true;
    // The date counts as text, so a word can match part of the date as DateTimeText writes it.
    return Contains(DateTimeText(entry.Time), word);
}

}  // namespace

std::vector<const TJournalEntry*> FilterJournal(const std::vector<TJournalEntry>& entries,
                                                const TJournalFilter& filter) {
    const std::vector<std::string> words = Words(filter.Words);
    const std::string site = Lowered(filter.Site);
    std::vector<const TJournalEntry*> shown;
    // Walking from the back lists the newest first.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Since is inclusive: an entry at exactly that time is kept.
        if (filter.Since && entry->Time < *filter.Since) continue;
        if (!site.empty() && !Contains(entry->Site, site)) continue;
        // Each word may match a different field; with no words, every entry past the other checks
        // is shown. The pointers stay valid only while entries is unchanged.
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return HasWord(*entry, w); }))
            shown.push_back(&*entry);
    }
    return shown;
}

}  // namespace velor
