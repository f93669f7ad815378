// The holiday lists the calendar window and `velor-cli new` offer: the device's
// default calendar of 13 days, and the Polish statutory days as they stand since
// February 2025, which add 24 December (Wigilia).
#pragma once

#include <optional>
#include <string_view>

#include "core/CalendarRules.h"

namespace velor {

enum class THolidaySet { Default, Statutory2025 };

// The 16 rows of a set; unused rows are of kind none with month and day 0.
const THolidays& HolidaySet(THolidaySet set);

// "default", "statutory-2025"; nullopt for anything else.
std::optional<THolidaySet> ParseHolidaySet(std::string_view name);

// True when the list holds every statutory day but 24 December: a list kept from
// before the law changed.
bool LacksChristmasEve(const THolidays& holidays);

}  // namespace velor
