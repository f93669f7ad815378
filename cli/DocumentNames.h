// Words and shapes the JSON document of a configuration shares between
// export and import.
#pragma once

#include <array>

#include "cli/DocumentReader.h"
#include "core/DeviceImage.h"

namespace velor::cli {

inline constexpr const char* kDocumentFormat = "velor-config";

inline constexpr std::array<const char*, kMonthCount> kMonthKeys = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
inline constexpr std::array<const char*, kDayKindCount> kDayKindKeys = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "holiday"};

// Holiday kinds: an empty row is kept as 0 or as 255.
inline constexpr TName kHolidayKinds[] = {
    {hkNone, "none"}, {hkFixed, "fixed"}, {hkMoving, "moving"}, {0xFF, "unset"}};
// Moving feasts, days after Easter Sunday.
inline constexpr TName kFeasts[] = {
    {0, "easter-sunday"}, {1, "easter-monday"}, {49, "whit-sunday"}, {60, "corpus-christi"}};

using TRelaySchedule = std::array<std::array<TPackedDay, kDayKindCount>, kMonthCount>;
using TZoneRow = std::array<char, kHoursPerDay>;

}  // namespace velor::cli
