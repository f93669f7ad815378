// A configuration as readable text in the loaded program language: the header,
// the general settings and every relay's mode with its parameters. Minute
// schedules appear as closed intervals grouped over identical days.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/Common.h"
#include "core/ConfigValues.h"  // ModeCaption, MovingHoliday

namespace velor {

// `version` decides which groups exist (locale and control pulses from 01.01,
// display from 01.02).
void WriteConfigReport(std::ostream& out, const TSettings& settings, int version);

// What a holiday row is called: the feast's name for a moving holiday, "Święto" for a
// fixed one; empty for a row that is no holiday.
std::string HolidayName(const THoliday& holiday);

}  // namespace velor
