// The bash completion script of velor-cli, made from the commands' declared
// syntax ("velor-cli --bash-completion"); the package installs its output.
#pragma once

#include <ostream>

namespace velor::cli {

void WriteBashCompletion(std::ostream& os);

}  // namespace velor::cli
