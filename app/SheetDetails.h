// The programming sheet's header fields: what the installer fills in for the
// customer, kept in the preferences between runs.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/IniFile.h"
#include "core/Common.h"

namespace velor {

// Each relay's load in watts, 0 where none is given: the hours become kWh beside it.
using TRelayWatts = std::array<int, kRelayCount>;
constexpr int kMaxWatts = 1000000;

// The header fields an installer fills in for the customer; empty ones are not printed.
struct TSheetDetails {
    std::string Site;
    std::string Customer;
    std::string Installer;
    TRelayWatts Watts{};
    bool operator==(const TSheetDetails&) const = default;
};
// At most this many characters (UTF-8 code points) in a field.
constexpr size_t kSheetDetailLength = 80;
// One line of at most kSheetDetailLength characters: control characters become
// blanks, blanks at either end go.
std::string SheetDetailText(std::string_view text);

inline constexpr char kSheetSection[] = "Sheet";

// Keys Site, Customer and Installer, each read as one line of limited length, and
// Watts1..Watts3, each a relay's load (anything but a whole number of watts in range
// reads as no load).
TSheetDetails ReadSheetDetails(const TIniFile& ini);
// Empty fields and loads of 0 remove their keys.
void WriteSheetDetails(TIniFile& ini, const TSheetDetails& details);

}  // namespace velor
