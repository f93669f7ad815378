// The place search on whatever a user types: any bytes fold without reading past
// them, and every place found holds the folded query in the name it was found by.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/PlaceSearch.h"

using namespace velor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const std::string folded = FoldPlaceName(query);
    FUZZ_CHECK(folded.size() <= 2 * query.size());
    const auto places = FindPlaces(query, 5);
    FUZZ_CHECK(places.size() <= 5);
    FUZZ_CHECK(places.empty() || IsPlaceQuery(query));
    const auto first = folded.find_first_not_of(' ');
    const std::string wanted =
        first == std::string::npos ? "" : folded.substr(first, folded.find_last_not_of(' ') - first + 1);
    for (const TPlace& place : places) {
        FUZZ_CHECK(FoldPlaceName(place.Matched.empty() ? place.Name : place.Matched).find(wanted) !=
                   std::string::npos);
        FUZZ_CHECK(place.Latitude >= -90 && place.Latitude <= 90);
        FUZZ_CHECK(place.Longitude >= -180 && place.Longitude <= 180);
    }
    return 0;
}
