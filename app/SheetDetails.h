// The programming sheet's header fields kept in the preferences between runs.
#pragma once

#include "app/IniFile.h"
#include "schedule/SheetWords.h"

namespace velor {

inline constexpr char kSheetSection[] = "Sheet";

// Keys Site, Customer and Installer, each read as one line of limited length, and
// Watts1..Watts3, each a relay's load (anything but a whole number of watts in range
// reads as no load).
TSheetDetails ReadSheetDetails(const TIniFile& ini);
// Empty fields and loads of 0 remove their keys.
void WriteSheetDetails(TIniFile& ini, const TSheetDetails& details);

}  // namespace velor
