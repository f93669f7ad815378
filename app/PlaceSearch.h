// Finding a town by name for the sun settings: diacritics are optional ("krakow"
// finds Kraków), the best matches come first. The places are GeoNames' towns of
// Europe (CC-BY 4.0), see app/PlaceTable.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"

namespace velor {

struct TPlace {
    std::string Name;           // "Kraków"
    std::string Alias;          // another name it is known by ("Warsaw" for Warszawa), or empty
    std::string Region;         // "Lesser Poland"
    std::string Country;        // "Poland"
    double Latitude = 0;        // degrees, north positive
    double Longitude = 0;       // degrees, east positive
    std::string TimeZone;       // "Europe/Warsaw"
    int ZoneOffsetMinutes = 0;  // the zone's standard time, east of UTC
};

// A search needs this many characters.
constexpr std::size_t kPlaceQueryMinimum = 2;
constexpr std::size_t kPlaceResultsDefault = 20;

// Lower case without diacritics, "Łódź" -> "lodz"; characters it does not know
// pass unchanged.
std::string FoldPlaceName(std::string_view text);

// Whether a query is long enough: kPlaceQueryMinimum characters besides spaces at its ends.
bool IsPlaceQuery(std::string_view query);

// Places whose name (or alias) holds the query, at most `limit`: whole name
// first, then names starting with it, then a word starting with it, then the
// rest; Polish places before others alike, then shorter names, then by name.
// Fewer than kPlaceQueryMinimum characters find nothing.
std::vector<TPlace> FindPlaces(std::string_view query, std::size_t limit = kPlaceResultsDefault);

// The place as the general page takes it: latitude and longitude rounded to the
// nearest minute, the time zone of its standard time; other fields stay.
void SetLocaleToPlace(TLocale& locale, const TPlace& place);

// A coordinate in degrees as the device holds it, rounded to the nearest minute.
TCoordinate CoordinateOf(double degrees);

// A time zone held by the device in minutes east of UTC, and the other way round.
int ZoneOffsetMinutes(const TTimeZone& zone);
TTimeZone ZoneOfOffset(int minutes);
// "UTC+01:00", "UTC-03:30".
std::string ZoneOffsetText(int minutes);

}  // namespace velor
