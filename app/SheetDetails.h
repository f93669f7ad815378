// The programming sheet's header fields kept in the preferences between runs.
#pragma once

#include "app/IniFile.h"
#include "schedule/SheetWords.h"

namespace velor {

inline constexpr char kSheetSection[] = "Sheet";

// Keys Site, Customer and Installer; each read as one line of limited length.
TSheetDetails ReadSheetDetails(const TIniFile& ini);
// Empty fields remove their keys.
void WriteSheetDetails(TIniFile& ini, const TSheetDetails& details);

}  // namespace velor
