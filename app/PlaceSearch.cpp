/*
 * Searches the built-in place table by name and converts place data into device settings. On first
 * use, every place's name and other names are case- and accent-folded into one string with one
 * line per place, plus a sorted list of line starts. FindPlaces finds each occurrence of the
 * folded query, maps it to its place by binary search, keeps that place's best-rated occurrence,
 * then orders the hits by match kind, population and table order. Further helpers convert degrees
 * to degrees and minutes, convert zone offsets, and find the nearest place.
 */
#include "app/PlaceSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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
// One entry per code point from U+00C0 to U+017F, 192 in all, so a decoded code indexes the table
// directly.
static_assert(std::size(kLatinFolds) == 0x180 - kFirstFolded);

// Separates the fields of the search keys.
constexpr char kRecordEnd = '\n';
// FindPlaces rejects queries containing either separator, so a match can never span two names or
// two places.
constexpr char kAliasStart = '\x01';
// Separates a place's other names in the table.
constexpr char kOtherNameSeparator = '\t';

const char* TextAt(uint32_t offset) {
    return kPlaceText + offset;
}

// The length of the UTF-8 sequence that starts `text`; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // A stray continuation byte (0x80..0xBF) counts as one byte, as does ASCII.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A cut-off sequence or a missing continuation byte is treated as one byte and copied
    // unchanged.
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
            // Only ASCII A-Z is lowered here; other lone bytes are copied as they are.
            out += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        } else {
            char32_t code = 0;
            // Only two-byte sequences are decoded. Bytes C5 81 give (0x05 << 6) | 0x01 = 0x141.
            // Three- and four-byte sequences leave code 0, fail both tests and are copied
            // unchanged.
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

// The folded names of every place, one record a line: the name, then each other
// name after kAliasStart. Built on the first search.
struct TSearchKeys {
    std::string Keys;
    std::vector<uint32_t> Starts;  // where each record's line begins
};

const TSearchKeys& SearchKeys() {
    static const TSearchKeys keys = [] {
        TSearchKeys built;
        built.Keys.reserve(kPlaceCount * 16);
        built.Starts.reserve(kPlaceCount);
        for (std::size_t i = 0; i < kPlaceCount; ++i) {
            const TPlaceRecord& place = kPlaces[i];
            // Offsets are pushed in increasing order, which FindPlaces' upper_bound relies on.
            built.Starts.push_back(static_cast<uint32_t>(built.Keys.size()));
            AppendFolded(TextAt(place.Name), built.Keys);
            std::string_view others = TextAt(place.OtherNames);
            while (!others.empty()) {
                // The last other name has no tab after it, so find's npos is clamped to the
                // remaining size.
                const std::size_t end = std::min(others.find(kOtherNameSeparator), others.size());
                built.Keys += kAliasStart;
                AppendFolded(others.substr(0, end), built.Keys);
                others.remove_prefix(std::min(end + 1, others.size()));
            }
            built.Keys += kRecordEnd;
        }
        return built;
    }();
    return keys;
}

// The order is the ranking: a lower value is a better match.
enum TMatch { mWhole, mStart, mWordStart, mInside };

bool IsWordBreak(char c) {
    return c == ' ' || c == '-' || c == '(' || c == '\'' || c == '.' || c == '/' || c == kAliasStart;
}

struct THit {
    TMatch Match;
    uint32_t Population;
    uint32_t Index;
    uint16_t Field;  // 0 the name, n the n-th other name
};

// The table is sorted by country, region and name: its order settles the rest.
bool Better(const THit& a, const THit& b) {
    // Better match kind first, then larger population, then earlier table position.
    if (a.Match != b.Match) return a.Match < b.Match;
    if (a.Population != b.Population) return a.Population > b.Population;
    return a.Index < b.Index;
}

// The n-th (1-based) of a record's other names.
std::string OtherName(const TPlaceRecord& record, std::size_t n) {
    std::string_view others = TextAt(record.OtherNames);
    // Each step drops one name and its tab. When no tab is left, the clamp to size - 1 empties the
    // view.
    for (; n > 1 && !others.empty(); --n)
        others.remove_prefix(std::min(others.find(kOtherNameSeparator), others.size() - 1) + 1);
    return std::string(others.substr(0, others.find(kOtherNameSeparator)));
}

TPlace PlaceAt(std::size_t index, std::size_t field) {
    const TPlaceRecord& record = kPlaces[index];
    const TPlaceRegion& region = kPlaceRegions[record.Region];
    const TPlaceCountry& country = kPlaceCountries[region.Country];
    const TPlaceZone& zone = kPlaceZones[record.Zone];
    // Coordinates are stored as integers in units of 1e-5 degree. The matched name stays empty
    // when the primary name matched.
    return {TextAt(record.Name),   field == 0 ? std::string() : OtherName(record, field),
            TextAt(region.Name),   TextAt(country.Name),
            TextAt(country.Code),  record.Population,
            record.Latitude / 1e5, record.Longitude / 1e5,
            TextAt(zone.Name),     zone.OffsetMinutes,
            zone.SummerTime};
}

std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed; tabs and other whitespace stay.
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
    // The length is checked after folding and trimming, so surrounding spaces do not count toward
    // kPlaceQueryMinimum.
    if (wanted.size() < kPlaceQueryMinimum || limit == 0 ||
        wanted.find_first_of(std::string{kRecordEnd, kAliasStart}) != std::string::npos)
        return {};
    const TSearchKeys& keys = SearchKeys();
    const std::string_view all = keys.Keys;
    std::vector<THit> hits;
    hits.reserve(1024);
    std::size_t at = all.find(wanted);
    while (at != std::string_view::npos) {
        // upper_bound finds the first record starting after `at`; the one before it is the record
        // containing the match.
        const std::size_t index =
            std::size_t(std::upper_bound(keys.Starts.begin(), keys.Starts.end(), uint32_t(at)) -
                        keys.Starts.begin()) -
            1;
        const std::size_t start = keys.Starts[index];
        const std::size_t end = all.find(kRecordEnd, at);
        // The best match within the record: every name is judged alike.
        TMatch best = mInside;
        uint16_t bestField = 0;
        // Every occurrence inside the record is rated. The first always sets the field, and later
        // ones replace it only if strictly better, so ties keep the earliest name.
        for (std::size_t p = at; p != std::string_view::npos && p < end; p = all.find(wanted, p + 1)) {
            const bool fieldStart = p == start || all[p - 1] == kAliasStart;
            const char after = p + wanted.size() < all.size() ? all[p + wanted.size()] : kRecordEnd;
            const bool fieldEnd = after == kRecordEnd || after == kAliasStart;
            const TMatch match = fieldStart                ? (fieldEnd ? mWhole : mStart)
                                 : IsWordBreak(all[p - 1]) ? mWordStart
                                                           : mInside;
            if (match < best || p == at) {
                best = std::min(best, match);
                // The separators before the match count which name it lies in: 0 is the name, n
                // the n-th other name.
                bestField = static_cast<uint16_t>(std::count(all.begin() + std::ptrdiff_t(start),
                                                             all.begin() + std::ptrdiff_t(p), kAliasStart));
            }
        }
        hits.push_back({best, kPlaces[index].Population, uint32_t(index), bestField});
        // Searching resumes after the record's end, so each place is hit at most once.
        at = all.find(wanted, end);
    }
    const std::size_t count = std::min(limit, hits.size());
    // Only the first `count` hits are put in order; the rest stay unsorted.
    std::partial_sort(hits.begin(), hits.begin() + std::ptrdiff_t(count), hits.end(), Better);
    std::vector<TPlace> places;
    places.reserve(count);
    for (std::size_t i = 0; i < count; ++i) places.push_back(PlaceAt(hits[i].Index, hits[i].Field));
    return places;
}

TCoordinate CoordinateOf(double degrees) {
    // Rounding to whole minutes before splitting avoids a 60-minute remainder: 10.9999 degrees
    // becomes 660 minutes, which is 11 degrees and 0 minutes. -0.5 degrees becomes {0, -30} and
    // -1.5 becomes {-1, 30}.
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

std::string PlaceNameText(const TPlace& place) {
    // A place found by another name shows that name, an arrow and the main name.
    return place.Matched.empty() ? place.Name : place.Matched + " \u2192 " + place.Name;
}

uint8_t AutoTimeChangeFor(TSummerTime summerTime) {
    // Only European summer time turns on the automatic time change.
    return summerTime == TSummerTime::Europe ? 1 : 0;
}

std::optional<TPlace> NearestPlace(double latitude, double longitude) {
    // Degrees of longitude shrink toward the poles; distances this short need no more.
    constexpr double kKmPerDegree = 111.2;
    // The cosine is taken at the queried latitude, which is close enough for the short distances
    // accepted.
    const double shrink = std::cos(latitude * std::numbers::pi / 180);
    // The comparison uses squared distances. Starting at the squared limit means places beyond the
    // limit are never chosen, and `<=` lets a later place win a tie.
    double nearest = kNearestPlaceLimitKm * kNearestPlaceLimitKm;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < kPlaceCount; ++i) {
        const double north = (kPlaces[i].Latitude / 1e5 - latitude) * kKmPerDegree;
        double east = std::fabs(kPlaces[i].Longitude / 1e5 - longitude);
        // The longitude gap wraps across ±180 degrees: 179 and -179 differ by 358, taken as 2.
        east = std::min(east, 360 - east) * kKmPerDegree * shrink;
        const double distance = north * north + east * east;
        if (distance <= nearest) {
            nearest = distance;
            found = i;
        }
    }
    if (!found) return std::nullopt;
    return PlaceAt(*found, 0);
}

TTimeZone ZoneOfOffset(int minutes) {
    // -330 becomes {-5, 30} and 345 becomes {5, 45}; the minute part is always stored positive.
    return {int8_t(minutes / 60), uint8_t(std::abs(minutes % 60))};
}

int ZoneOffsetMinutes(const TTimeZone& zone) {
    // The hour's sign is applied to the minutes: {-5, 30} gives -300 - 30 = -330.
    return zone.Hour * 60 + (zone.Hour < 0 ? -zone.Minute : zone.Minute);
}

std::string ZoneOffsetText(int minutes) {
    const int whole = std::abs(minutes);
    const std::string hours = std::to_string(whole / 60), rest = std::to_string(whole % 60);
    // Both parts are padded to two digits: -330 gives "UTC-05:30" and 0 gives "UTC+00:00".
    return std::string("UTC") + (minutes < 0 ? "-" : "+") + (hours.size() < 2 ? "0" : "") + hours + ":" +
           (rest.size() < 2 ? "0" : "") + rest;
}

}  // namespace velor
