// --watts W1,W2,W3: each relay's load, for the commands that turn hours into kWh.
#pragma once

#include <optional>
#include <string>

#include "app/SheetDetails.h"

namespace velor::cli {

// Three whole numbers of watts separated by commas, an empty one meaning no load.
// nullopt with the reason, in the loaded language, in `problem`.
std::optional<TRelayWatts> ParseWattsOption(const std::string& text, std::string& problem);

}  // namespace velor::cli
