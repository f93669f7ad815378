// The table of places, generated at build time from tools/places/ (GeoNames data,
// CC-BY 4.0). Every text is an offset into kPlaceText, which holds them one after
// the other, each ended by a zero byte; offset 0 is the empty text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velor {

struct TPlaceZone {
    uint32_t Name;          // IANA name, "Europe/Warsaw"
    int16_t OffsetMinutes;  // standard time, east of UTC
};

struct TPlaceRegion {
    uint32_t Name;     // "Lesser Poland"
    uint32_t Country;  // "Poland"
    uint16_t Zone;     // index into kPlaceZones
};

struct TPlaceRecord {
    uint32_t Name;      // "Kraków"
    int32_t Latitude;   // 1e-5 degrees, north positive
    int32_t Longitude;  // 1e-5 degrees, east positive
    uint16_t Region;    // index into kPlaceRegions
    uint16_t Alias;     // index into kPlaceAliases; 0 for none
};

extern const char kPlaceText[];
extern const TPlaceZone kPlaceZones[];
extern const TPlaceRegion kPlaceRegions[];
extern const uint32_t kPlaceAliases[];  // text offsets; entry 0 is the empty text
extern const TPlaceRecord kPlaces[];
extern const std::size_t kPlaceCount;

}  // namespace velor
