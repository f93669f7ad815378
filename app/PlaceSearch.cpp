#include "app/PlaceSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/PlaceTable.h"

namespace velor {
namespace {

// U+00C0..U+017F without their marks.
constexpr const char* kLatinFolds[] = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c",  "e",  "e", "e", "e", "i",  "i",  "i", "i", "d", "n",
    "o", "o", "o",  "o",  "o", "x", "o",  "u",  "u",  "u", "u", "y", "th", "ss", "a", "a", "a", "a",
    "a", "a", "ae", "c",  "e", "e", "e",  "e",  "i",  "i", "i", "i", "d",  "n",  "o", "o", "o", "o",
    "o", "/", "o",  "u",  "u", "u", "u",  "y",  "th", "y", "a", "a", "a",  "a",  "a", "a", "c", "c",
    "c", "c", "c",  "c",  "c", "c", "d",  "d",  "d",  "d", "e", "e", "e",  "e",  "e", "e", "e", "e",
    "e", "e", "g",  "g",  "g", "g", "g",  "g",  "g",  "g", "h", "h", "h",  "h",  "i", "i", "i", "i",
    "i", "i", "i",  "i",  "i", "i", "ij", "ij", "j",  "j", "k", "k", "k",  "l",  "l", "l", "l", "l",
    "l", "l", "l",  "l",  "l", "n", "n",  "n",  "n",  "n", "n", "n", "n",  "n",  "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r",  "r",  "r",  "r", "s", "s", "s",  "s",  "s", "s", "s", "s",
    "t", "t", "t",  "t",  "t", "t", "u",  "u",  "u",  "u", "u", "u", "u",  "u",  "u", "u", "u", "u",
    "w", "w", "y",  "y",  "y", "z", "z",  "z",  "z",  "z", "z", "s",
};
constexpr char32_t kFirstFolded = 0xC0;
static_assert(std::size(kLatinFolds) == 0x180 - kFirstFolded);

// Separates the fields of the search keys.
constexpr char kRecordEnd = '\n';
constexpr char kAliasStart = '\x01';

const char* TextAt(uint32_t offset) {
    return kPlaceText + offset;
}

// The length of the UTF-8 sequence that starts `text`; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    return length;
}

// Appends `text` folded to `out`: lower case, marks dropped.
void AppendFolded(std::string_view text, std::string& out) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 1) {
            const char c = text[0];
            out += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        } else {
            char32_t code = 0;
            if (length == 2) code = (char32_t(text[0] & 0x1F) << 6) | char32_t(text[1] & 0x3F);
            if (code >= kFirstFolded && code < kFirstFolded + std::size(kLatinFolds))
                out += kLatinFolds[code - kFirstFolded];
            else if (code >= 0x218 && code <= 0x21B)  // Romanian s and t with comma below
                out += code < 0x21A ? 's' : 't';
            else
                out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}

// The folded names of every place, one record a line: name, then the alias after
// kAliasStart; and what orders places found alike. Built on the first search.
struct TSearchKeys {
    std::string Keys;
    std::vector<uint32_t> Starts;  // where each record's line begins
    std::vector<bool> Polish;
    std::vector<uint16_t> NameLength;
};

const TSearchKeys& SearchKeys() {
    static const TSearchKeys keys = [] {
        TSearchKeys built;
        built.Keys.reserve(kPlaceCount * 14);
        built.Starts.reserve(kPlaceCount);
        built.Polish.reserve(kPlaceCount);
        built.NameLength.reserve(kPlaceCount);
        for (std::size_t i = 0; i < kPlaceCount; ++i) {
            const TPlaceRecord& place = kPlaces[i];
            built.Starts.push_back(static_cast<uint32_t>(built.Keys.size()));
            AppendFolded(TextAt(place.Name), built.Keys);
            if (place.Alias != 0) {
                built.Keys += kAliasStart;
                AppendFolded(TextAt(kPlaceAliases[place.Alias]), built.Keys);
            }
            built.Keys += kRecordEnd;
            built.Polish.push_back(std::strcmp(TextAt(kPlaceRegions[place.Region].Country), "Poland") == 0);
            built.NameLength.push_back(static_cast<uint16_t>(std::strlen(TextAt(place.Name))));
        }
        return built;
    }();
    return keys;
}

enum TMatch { mWhole, mStart, mWordStart, mInside };

bool IsWordBreak(char c) {
    return c == ' ' || c == '-' || c == '(' || c == '\'' || c == '.' || c == '/' || c == kAliasStart;
}

struct THit {
    TMatch Match;
    bool Polish;
    uint16_t NameLength;
    uint32_t Index;
};

// The table is sorted by country, division and name: its order settles the rest.
bool Better(const THit& a, const THit& b) {
    if (a.Match != b.Match) return a.Match < b.Match;
    if (a.Polish != b.Polish) return a.Polish;
    if (a.NameLength != b.NameLength) return a.NameLength < b.NameLength;
    return a.Index < b.Index;
}

TPlace PlaceAt(std::size_t index) {
    const TPlaceRecord& record = kPlaces[index];
    const TPlaceRegion& region = kPlaceRegions[record.Region];
    const TPlaceZone& zone = kPlaceZones[region.Zone];
    return {TextAt(record.Name),   TextAt(kPlaceAliases[record.Alias]),
            TextAt(region.Name),   TextAt(region.Country),
            record.Latitude / 1e5, record.Longitude / 1e5,
            TextAt(zone.Name),     zone.OffsetMinutes};
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string FoldPlaceName(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    AppendFolded(text, folded);
    return folded;
}

bool IsPlaceQuery(std::string_view query) {
    return Trimmed(FoldPlaceName(query)).size() >= kPlaceQueryMinimum;
}

std::vector<TPlace> FindPlaces(std::string_view query, std::size_t limit) {
    const std::string wanted = Trimmed(FoldPlaceName(query));
    if (wanted.size() < kPlaceQueryMinimum || limit == 0 ||
        wanted.find_first_of(std::string{kRecordEnd, kAliasStart}) != std::string::npos)
        return {};
    const TSearchKeys& keys = SearchKeys();
    const std::string_view all = keys.Keys;
    std::vector<THit> hits;
    hits.reserve(1024);
    std::size_t at = all.find(wanted);
    while (at != std::string_view::npos) {
        const std::size_t index =
            std::size_t(std::upper_bound(keys.Starts.begin(), keys.Starts.end(), uint32_t(at)) -
                        keys.Starts.begin()) -
            1;
        const std::size_t start = keys.Starts[index];
        const std::size_t end = all.find(kRecordEnd, at);
        // The best match within the record: name and alias are judged alike.
        TMatch best = mInside;
        for (std::size_t p = at; p != std::string_view::npos && p < end; p = all.find(wanted, p + 1)) {
            const bool fieldStart = p == start || all[p - 1] == kAliasStart;
            const char after = p + wanted.size() < all.size() ? all[p + wanted.size()] : kRecordEnd;
            const bool fieldEnd = after == kRecordEnd || after == kAliasStart;
            const TMatch match = fieldStart                ? (fieldEnd ? mWhole : mStart)
                                 : IsWordBreak(all[p - 1]) ? mWordStart
                                                           : mInside;
            best = std::min(best, match);
        }
        hits.push_back({best, keys.Polish[index], keys.NameLength[index], uint32_t(index)});
        at = all.find(wanted, end);
    }
    const std::size_t count = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + std::ptrdiff_t(count), hits.end(), Better);
    std::vector<TPlace> places;
    places.reserve(count);
    for (std::size_t i = 0; i < count; ++i) places.push_back(PlaceAt(hits[i].Index));
    return places;
}

TCoordinate CoordinateOf(double degrees) {
    const long minutes = std::lround(degrees * 60);
    const long whole = minutes / 60;  // toward zero
    const long rest = minutes % 60;
    // With no whole degree the minutes carry the sign; otherwise the degrees do.
    return {int16_t(whole), int8_t(whole == 0 ? rest : std::labs(rest))};
}

void SetLocaleToPlace(TLocale& locale, const TPlace& place) {
    locale.Coordinates.Latitude = CoordinateOf(place.Latitude);
    locale.Coordinates.Longitude = CoordinateOf(place.Longitude);
    locale.TimeZone = ZoneOfOffset(place.ZoneOffsetMinutes);
}

TTimeZone ZoneOfOffset(int minutes) {
    return {int8_t(minutes / 60), uint8_t(std::abs(minutes % 60))};
}

int ZoneOffsetMinutes(const TTimeZone& zone) {
    return zone.Hour * 60 + (zone.Hour < 0 ? -zone.Minute : zone.Minute);
}

std::string ZoneOffsetText(int minutes) {
    const int whole = std::abs(minutes);
    const std::string hours = std::to_string(whole / 60), rest = std::to_string(whole % 60);
    return std::string("UTC") + (minutes < 0 ? "-" : "+") + (hours.size() < 2 ? "0" : "") + hours + ":" +
           (rest.size() < 2 ? "0" : "") + rest;
}

}  // namespace velor
