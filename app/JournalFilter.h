// Which journal entries a list shows: the dialog's filter box and the command line's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/JournalEntry.h"

namespace velor {

struct TJournalFilter {
    // Each word must occur (letters' case aside) in the site, customer, installer, file, port,
    // device name or the date and time as shown.
    std::string Words;
    std::string Site;                // must occur in the site
    std::optional<TDateTime> Since;  // entries from this moment on
};

// The entries that pass, newest first.
std::vector<const TJournalEntry*> FilterJournal(const std::vector<TJournalEntry>& entries,
                                                const TJournalFilter& filter);

}  // namespace velor
