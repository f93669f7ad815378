// The table of places, generated at build time from tools/places/ (GeoNames data,
// CC-BY 4.0; zones from timezone-boundary-builder, ODbL; their law from tzdata).
// Every text is an offset into kPlaceText, which holds them one after the other,
// each ended by a zero byte; offset 0 is the empty text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velor {

// How a zone's clocks change for summer.
enum class TSummerTime : uint8_t {
    None,    // they do not
    Europe,  // on the last Sundays of March and October, as the device does
    Other,
};

struct TPlaceZone {
    uint32_t Name;          // IANA name, "Europe/Warsaw"
    int16_t OffsetMinutes;  // standard time, east of UTC
    TSummerTime SummerTime;
};

struct TPlaceCountry {
    uint32_t Code;  // "PL"
    uint32_t Name;  // "Poland"
};

struct TPlaceRegion {
    uint32_t Name;     // "Lesser Poland"
    uint16_t Country;  // index into kPlaceCountries
};

struct TPlaceRecord {
    uint32_t Name;        // "Kraków"
    uint32_t OtherNames;  // "Krakow\tCracovia": its names in other languages, tab-separated
    int32_t Latitude;     // 1e-5 degrees, north positive
    int32_t Longitude;    // 1e-5 degrees, east positive
    uint32_t Population;  // 0 where not known
    uint16_t Region;      // index into kPlaceRegions
    uint8_t Zone;         // index into kPlaceZones
};

extern const char kPlaceText[];
extern const TPlaceZone kPlaceZones[];
extern const std::size_t kPlaceZoneCount;
extern const TPlaceCountry kPlaceCountries[];
extern const TPlaceRegion kPlaceRegions[];
extern const TPlaceRecord kPlaces[];
extern const std::size_t kPlaceCount;

}  // namespace velor
