// --place NAME of new and import: the locale of the best matching town.
#pragma once

#include <string>

#include "cli/Command.h"
#include "core/Common.h"

namespace velor::cli {

TOption PlaceOption();

// Sets `locale` to the place --place names, when given. Returns what is wrong (no
// such place, a firmware without a position), or an empty text.
std::string ApplyPlaceOption(const TParsed& parsed, int version, TLocale& locale);

// "50°04'", "-0°30'": a coordinate as the general page shows it.
std::string CoordinateText(const TCoordinate& coordinate);

}  // namespace velor::cli
