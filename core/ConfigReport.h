// A configuration as readable text in the loaded program language: the header,
// the general settings and every relay's mode with its parameters. Minute
// schedules appear as closed intervals grouped over identical days.
#pragma once

#include <iosfwd>

#include "core/Common.h"

namespace velor {

// `version` decides which groups exist (locale and control pulses from 01.01,
// display from 01.02).
void WriteConfigReport(std::ostream& out, const TSettings& settings, int version);

}  // namespace velor
