/*
 * Turns --place into a locale. The option is read only when it is given, and it is refused for
 * firmware without locale support. Otherwise the locale is set from the first place FindPlaces
 * returns, along with that place's summer-time switch. CoordinateText writes a degree and minute
 * pair for display.
 */
#include "cli/PlaceOption.h"

#include <cstdlib>

#include "app/PlaceSearch.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {

TOption PlaceOption() {
    return {{"place"}, "NAME", sCliPlaceOption};
}

std::string ApplyPlaceOption(const TParsed& parsed, int version, TLocale& locale, uint8_t& autoTimeChange) {
    if (!parsed.Has("place")) return {};
    const std::string name = parsed.Value("place");
    // The firmware is checked before the search, so it is refused even when the name would match
    // nothing.
    if (!FirmwareFeatures(version).HasLocale)
        return FormatText(Text(sCliPlaceNoPosition), {FirmwareVersionText(version)});
    const auto places = FindPlaces(name, 1);
    if (places.empty()) return "--place: " + FormatText(Text(sCliPlaceNoMatch), {name});
    SetLocaleToPlace(locale, places.front());
    autoTimeChange = AutoTimeChangeFor(places.front().SummerTime);
    return {};
}

std::string CoordinateText(const TCoordinate& coordinate) {
    // The sign may sit on either part, because a coordinate under one degree has Degree 0. For
    // example, Degree 0 and Minute -30 give "-0°30'".
    const bool negative = coordinate.Degree < 0 || coordinate.Minute < 0;
    const int minutes = std::abs(coordinate.Minute);
    // Minutes are padded to two digits, so 4 gives "04'".
    return (negative ? "-" : "") + std::to_string(std::abs(coordinate.Degree)) + "°" +
           (minutes < 10 ? "0" : "") + std::to_string(minutes) + "'";
}

}  // namespace velor::cli
