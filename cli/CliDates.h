// Dates and times as velor-cli reads and writes them.
#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"

namespace velor::cli {

// "YYYY-MM-DD HH:MM:SS"
std::string FormatDateTime(TDateTime value);
std::optional<TDateTime> ParseDateTime(const std::string& text);
// The computer's local date and time.
TDateTime LocalNow();

}  // namespace velor::cli
