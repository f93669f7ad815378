// The rules of the file dialogs that need no toolkit: the folder they open in, the
// filter they show and the extension a typed name gets.
#pragma once

#include <string>
#include <string_view>

#include "i18n/Languages.h"

namespace velor {

// The program folder's subfolder for one kind of file (a text entry such as
// "Taryfy\"), when that folder exists; otherwise the program folder itself. A dialog
// given a folder that does not exist takes its last part as the file name, and Enter
// would then save "TOU.tfa" beside the program.
std::string DialogFolder(const std::string& programFolder, TextId subfolder);

// "Desc|*.x|Desc2|*.y;*.z" as the dialog's filter: "Desc (*.x);;Desc2 (*.y *.z)"; a
// description that already names its patterns in parentheses is kept as it is.
std::string DialogFilter(std::string_view filter);

// `path` with "." + `extension` appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

}  // namespace velor
