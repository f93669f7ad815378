// --place NAME of new and import: the locale of the best matching town.
#pragma once

#include <cstdint>
#include <string>

#include "cli/Command.h"
#include "core/Common.h"

namespace velor::cli {

TOption PlaceOption();

// Sets `locale` to the place --place names, when given, and the summer-time switch
// as the law of its zone says. Returns what is wrong (no such place, a firmware
// without a position), or an empty text.
std::string ApplyPlaceOption(const TParsed& parsed, int version, TLocale& locale, uint8_t& autoTimeChange);

// "50°04'", "-0°30'": a coordinate as the general page shows it.
std::string CoordinateText(const TCoordinate& coordinate);

}  // namespace velor::cli
