// velor-cli's side of the journal: where it is, and the entry each device operation adds.
#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/DeviceOptions.h"

namespace velor::cli {

class TCliLinkHost;

// VELOR_JOURNAL_DIR, else beside the program or in the user's data folder.
std::string CliJournalFolder();

// Adds the entry of the operation `host` has just run, when one was begun and --no-journal
// was not given. A journal that cannot be written is told on standard error and changes
// nothing else.
void JournalTransfer(TContext& ctx, const TDeviceOptions& options, TCliLinkHost& host);

}  // namespace velor::cli
