// Whether a person sits at the standard input or error: questions are asked and the
// progress bar redrawn only then.
#pragma once

namespace velor::cli {

bool InputIsTerminal();
bool ErrorIsTerminal();

}  // namespace velor::cli
