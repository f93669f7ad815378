// Finding a town by name for the sun settings: diacritics are optional ("krakow"
// finds Kraków), the best matches come first. The places are GeoNames' towns of
// Europe (CC-BY 4.0), see app/PlaceTable.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlaceTable.h"
#include "core/Common.h"

namespace velor {

struct TPlace {
    std::string Name;           // "Vienna"
    std::string Matched;        // the other name a search found it by ("Wien"), or empty
    std::string Region;         // "Vienna"
    std::string Country;        // "Austria"
    std::string CountryCode;    // "AT"
    uint32_t Population = 0;    // 0 where not known
    double Latitude = 0;        // degrees, north positive
    double Longitude = 0;       // degrees, east positive
    std::string TimeZone;       // "Europe/Vienna"
    int ZoneOffsetMinutes = 0;  // the zone's standard time, east of UTC
    TSummerTime SummerTime = TSummerTime::None;
};

// A search needs this many characters.
constexpr std::size_t kPlaceQueryMinimum = 2;
constexpr std::size_t kPlaceResultsDefault = 20;

// Lower case without diacritics, "Łódź" -> "lodz"; characters it does not know
// pass unchanged.
std::string FoldPlaceName(std::string_view text);

// Whether a query is long enough: kPlaceQueryMinimum characters besides spaces at its ends.
bool IsPlaceQuery(std::string_view query);

// Places one of whose names holds the query, at most `limit`: a whole name
// first, then a name starting with it, then a word starting with it, then the
// rest; among those alike the larger town first. Fewer than kPlaceQueryMinimum
// characters find nothing.
std::vector<TPlace> FindPlaces(std::string_view query, std::size_t limit = kPlaceResultsDefault);

// "Vienna", or "Wien → Vienna" for a place found by another name.
std::string PlaceNameText(const TPlace& place);

// The place as the general page takes it: latitude and longitude rounded to the
// nearest minute, the time zone of its standard time; other fields stay.
void SetLocaleToPlace(TLocale& locale, const TPlace& place);
// The device's summer-time switch as the law of the place's zone says: on where
// the clocks change as the device changes them.
uint8_t AutoTimeChangeFor(TSummerTime summerTime);

// The place of the table nearest to a position, when one lies within
// kNearestPlaceLimitKm: whose zone and country hold there.
constexpr double kNearestPlaceLimitKm = 100;
std::optional<TPlace> NearestPlace(double latitude, double longitude);

// A coordinate in degrees as the device holds it, rounded to the nearest minute.
TCoordinate CoordinateOf(double degrees);

// A time zone held by the device in minutes east of UTC, and the other way round.
int ZoneOffsetMinutes(const TTimeZone& zone);
TTimeZone ZoneOfOffset(int minutes);
// "UTC+01:00", "UTC-03:30".
std::string ZoneOffsetText(int minutes);

}  // namespace velor
