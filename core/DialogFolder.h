// The folder a file dialog opens in.
#pragma once

#include <string>

#include "i18n/Languages.h"

namespace velor {

// The program folder's subfolder for one kind of file (a text entry such as
// "Taryfy\"), when that folder exists; otherwise the program folder itself. A dialog
// given a folder that does not exist takes its last part as the file name, and Enter
// would then save "TOU.tfa" beside the program.
std::string DialogFolder(const std::string& programFolder, TextId subfolder);

}  // namespace velor
