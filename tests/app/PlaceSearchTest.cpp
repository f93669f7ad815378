// The place table and its search: names found with and without diacritics, the
// best match first, and the coordinates of known towns.
#include <gtest/gtest.h>

#include <cmath>

#include "app/PlaceSearch.h"

namespace velor {
namespace {

// Returns the name of the single best match, or an empty string when nothing is found, so the
// table below can write "no match" as "".
std::string FirstName(std::string_view query) {
    const auto places = FindPlaces(query, 1);
    return places.empty() ? "" : places.front().Name;
}

// Folding lowercases and drops diacritics to plain ASCII, with ß giving "ss" and Æ giving "ae".
// Bytes that do not form a whole UTF-8 character are kept as they are, and a character after them
// is still folded. Letters it has no plain form for, such as Cyrillic, pass through unchanged.
TEST(PlaceSearch, FoldsDiacriticsAndCase) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {{"Łódź", "lodz"},          {"KRAKÓW", "krakow"}, {"Gdańsk", "gdansk"},
                 {"Straße", "strasse"},     {"Brașov", "brasov"}, {"Ærøskøbing", "aeroskobing"},
                 {"Żółć", "zolc"},          {"Děčín", "decin"},   {"a\xC3", "a\xC3"},
                 {"\xFF\xC5\x81", "\xFFl"}, {"Київ", "Київ"}};
    // Streaming c.text names the failing input, because the loop hides which row failed.
    for (const auto& c : cases) EXPECT_EQ(FoldPlaceName(c.text), c.folded) << c.text;
}

// The query is trimmed and folded before matching, so case, spaces and diacritics do not matter.
// Other-language names such as "warsaw" or "monachium" lead to the same town. "krakow am" reaches
// "Krakow am See" and not Kraków, because Kraków's name does not start with the whole query.
TEST(PlaceSearch, DiacriticsAreOptional) {
    const struct {
        const char* query;
        const char* first;
    } cases[] = {
        {"krakow", "Kraków"},
        {"Kraków", "Kraków"},
        {"KRAKOW", "Kraków"},
        {"  krakow ", "Kraków"},
        {"lodz", "Łódź"},
        {"łódź", "Łódź"},
        {"gdansk", "Gdańsk"},
        {"Gdańsk", "Gdańsk"},
        {"zakopane", "Zakopane"},
        {"warszawa", "Warszawa"},
        {"warsaw", "Warszawa"},
        {"wroclaw", "Wrocław"},
        {"munich", "Munich"},
        {"monachium", "Munich"},
        {"berlin", "Berlin"},
        {"krakow am", "Krakow am See"},
        {"xqzv", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstName(c.query), c.first) << c.query;
}

// A whole name beats its start, which beats a word of a name, which beats the rest.
TEST(PlaceSearch, BestMatchFirst) {
    // The limit of 50 is high enough to take in every "krakow" hit, so the ordering check sees the
    // whole list.
    const auto places = FindPlaces("krakow", 50);
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places[0].Name, "Kraków");
    EXPECT_EQ(places[0].Country, "Poland");
    // The other towns starting so come before those that only hold the name.
    bool inside = false;
    for (const TPlace& place : places) {
        const std::string folded = FoldPlaceName(place.Name);
        const bool starts = folded.starts_with("krakow");
        EXPECT_FALSE(inside && starts) << place.Name;
        inside = inside || !starts;
    }
    // The limit caps the count: "ko" matches more than 5 places, so asking for 5 gives exactly 5.
    // With no limit it gives kPlaceResultsDefault, and a limit of 0 gives nothing.
    EXPECT_EQ(FindPlaces("ko", 5).size(), 5u);
    EXPECT_EQ(FindPlaces("ko").size(), kPlaceResultsDefault);
    EXPECT_TRUE(FindPlaces("krakow", 0).empty());
}

// The town people mean comes first: any of its names whole before a start of a
// name, the larger town among those alike; the name it was found by is named.
TEST(PlaceSearch, TheTownPeopleMean) {
    // Matched is empty when the query hits the place's own Name. Otherwise it holds the other name
    // in its stored spelling, and PlaceNameText shows "matched → name". Traced: "wieden" folds to
    // the same text as "Wiedeń", so Matched keeps the diacritics, and the text is "Wiedeń →
    // Vienna".
    const struct {
        const char* query;
        const char* name;
        const char* matched;
        const char* region;
        const char* country;
        const char* text;
    } cases[] = {
        {"Belgrade", "Belgrade", "", "Central Serbia", "Serbia", "Belgrade"},
        {"Frankfurt", "Frankfurt am Main", "", "Hesse", "Germany", "Frankfurt am Main"},
        {"Wien", "Vienna", "Wien", "Vienna", "Austria", "Wien \u2192 Vienna"},
        {"Wiedeń", "Vienna", "Wiedeń", "Vienna", "Austria", "Wiedeń \u2192 Vienna"},
        {"wieden", "Vienna", "Wiedeń", "Vienna", "Austria", "Wiedeń \u2192 Vienna"},
        {"München", "Munich", "München", "Bavaria", "Germany", "München \u2192 Munich"},
        {"Praha", "Prague", "Praha", "Prague", "Czechia", "Praha \u2192 Prague"},
        {"Roma", "Rome", "Roma", "Lazio", "Italy", "Roma \u2192 Rome"},
        {"Porto", "Porto", "", "Porto", "Portugal", "Porto"},
        {"Istanbul", "Istanbul", "", "Istanbul", "Turkey", "Istanbul"},
        {"Moscow", "Moscow", "", "Moscow", "Russia", "Moscow"},
        {"Moskwa", "Moscow", "Moskwa", "Moscow", "Russia", "Moskwa \u2192 Moscow"},
        {"București", "Bucharest", "București", "Bucharest", "Romania", "București \u2192 Bucharest"},
        {"Bucuresti", "Bucharest", "București", "Bucharest", "Romania", "București \u2192 Bucharest"},
        {"Seville", "Sevilla", "Seville", "Andalusia", "Spain", "Seville \u2192 Sevilla"},
        {"Warsaw", "Warszawa", "Warsaw", "Mazovia", "Poland", "Warsaw \u2192 Warszawa"},
        {"Lizbona", "Lisbon", "Lizbona", "Lisbon", "Portugal", "Lizbona \u2192 Lisbon"},
        {"Kraków", "Kraków", "", "Lesser Poland", "Poland", "Kraków"},
    };
    for (const auto& c : cases) {
        const auto places = FindPlaces(c.query, 1);
        // Exactly one result is required because FindPlaces was asked for one, and an empty result
        // would make front() invalid.
        ASSERT_EQ(places.size(), 1u) << c.query;
        const TPlace& place = places.front();
        EXPECT_EQ(place.Name, c.name) << c.query;
        EXPECT_EQ(place.Matched, c.matched) << c.query;
        EXPECT_EQ(place.Region, c.region) << c.query;
        EXPECT_EQ(place.Country, c.country) << c.query;
        EXPECT_EQ(PlaceNameText(place), c.text) << c.query;
    }
}

// Among towns found alike the larger comes first; a prefix of a larger town's
// name does not beat a smaller town's whole name.
TEST(PlaceSearch, LargerTownFirstAmongAlike) {
    // "Frankfurt" is a start of both names and a whole name of neither, so population alone orders
    // the two.
    const auto places = FindPlaces("Frankfurt", 5);
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0].Name, "Frankfurt am Main");
    EXPECT_EQ(places[1].Name, "Frankfurt (Oder)");
    EXPECT_GT(places[0].Population, places[1].Population);
    // The whole name "Belgrade" puts Serbia's capital first. A place in Belgium follows it.
    const auto belgrades = FindPlaces("Belgrade", 5);
    ASSERT_GE(belgrades.size(), 2u);
    EXPECT_EQ(belgrades[1].Country, "Belgium");
    // Each query is already lowercase ASCII, so comparing it with a folded name is exact. The kind
    // never falls along the list. Within kinds 0 and 1, population never rises. Kind 2 is only
    // checked for its place after the others.
    for (const char* query : {"pra", "mos", "ber", "wie", "kr"}) {
        const auto found = FindPlaces(query, 20);
        // 0 a whole name, 1 the start of one, 2 elsewhere in one.
        const auto kind = [query](const TPlace& place) {
            // A place found by another name is ranked by that name, so Matched is used in
            // preference to Name.
            const std::string name = FoldPlaceName(place.Matched.empty() ? place.Name : place.Matched);
            return name == query ? 0 : name.starts_with(query) ? 1 : 2;
        };
        for (std::size_t i = 1; i < found.size(); ++i) {
            EXPECT_LE(kind(found[i - 1]), kind(found[i])) << query << " " << i;
            if (kind(found[i - 1]) == kind(found[i]) && kind(found[i]) < 2) {
                EXPECT_GE(found[i - 1].Population, found[i].Population) << query << " " << i;
            }
        }
    }
}

// Fewer than two characters after trimming is not a query, and FindPlaces then returns nothing.
// "Ł" is rejected although it takes two bytes, while "kr" is accepted.
TEST(PlaceSearch, TooShortFindsNothing) {
    for (const char* query : {"", "k", " k ", "Ł", "     "}) {
        EXPECT_FALSE(IsPlaceQuery(query)) << query;
        EXPECT_TRUE(FindPlaces(query).empty()) << query;
    }
    EXPECT_TRUE(IsPlaceQuery("kr"));
    // A lone newline, or a letter followed by a control byte, finds nothing either.
    EXPECT_TRUE(FindPlaces("\n").empty());
    EXPECT_TRUE(FindPlaces("a\x01").empty());
}

// Known positions (degrees, from atlases) and zones: each town within a minute of arc.
TEST(PlaceSearch, KnownTowns) {
    // ZoneOffsetMinutes is compared as a signed minute count, for example 60 for Europe/Warsaw and
    // -60 for Atlantic/Azores. "las palmas de gran" shows that a multi-word start of a name is
    // enough.
    const struct {
        const char* query;
        const char* name;
        const char* country;
        double latitude, longitude;
        const char* zone;
        int offset;
    } cases[] = {
        {"krakow", "Kraków", "Poland", 50.0614, 19.9383, "Europe/Warsaw", 60},
        {"warszawa", "Warszawa", "Poland", 52.2322, 21.0083, "Europe/Warsaw", 60},
        {"gdansk", "Gdańsk", "Poland", 54.3475, 18.6453, "Europe/Warsaw", 60},
        {"zakopane", "Zakopane", "Poland", 49.3000, 19.9500, "Europe/Warsaw", 60},
        {"berlin", "Berlin", "Germany", 52.5200, 13.4050, "Europe/Berlin", 60},
        {"lisbon", "Lisbon", "Portugal", 38.7253, -9.1394, "Europe/Lisbon", 0},
        {"ponta delgada", "Ponta Delgada", "Portugal", 37.7333, -25.6667, "Atlantic/Azores", -60},
        {"vilnius", "Vilnius", "Lithuania", 54.6872, 25.2797, "Europe/Vilnius", 120},
        {"dhekelia", "Dhekelia", "United Kingdom", 34.9843, 33.7338, "Asia/Nicosia", 120},
        {"kaliningrad", "Kaliningrad", "Russia", 54.7065, 20.5110, "Europe/Kaliningrad", 120},
        {"reykjavik", "Reykjavík", "Iceland", 64.1355, -21.8954, "Atlantic/Reykjavik", 0},
        {"las palmas de gran", "Las Palmas de Gran Canaria", "Spain", 28.0997, -15.4134, "Atlantic/Canary",
         0},
        {"funchal", "Funchal", "Portugal", 32.6657, -16.9255, "Atlantic/Madeira", 0},
        {"tbilisi", "Tbilisi", "Georgia", 41.6941, 44.8337, "Asia/Tbilisi", 240},
        {"samara", "Samara", "Russia", 53.2001, 50.1500, "Europe/Samara", 240},
        {"ufa", "Ufa", "Russia", 54.7431, 55.9678, "Asia/Yekaterinburg", 300},
    };
    // One minute of arc is 1/60 degree, about 0.0167. Kraków at 50.0614 passes if the table holds
    // anything from 50.0447 to 50.0781.
    constexpr double kMinute = 1.0 / 60;
    for (const auto& c : cases) {
        const auto places = FindPlaces(c.query, 1);
        ASSERT_EQ(places.size(), 1u) << c.query;
        const TPlace& place = places.front();
        EXPECT_EQ(place.Name, c.name);
        EXPECT_EQ(place.Country, c.country) << c.name;
        EXPECT_LE(std::fabs(place.Latitude - c.latitude), kMinute) << c.name;
        EXPECT_LE(std::fabs(place.Longitude - c.longitude), kMinute) << c.name;
        EXPECT_EQ(place.TimeZone, c.zone) << c.name;
        EXPECT_EQ(place.ZoneOffsetMinutes, c.offset) << c.name;
    }
}

// The value is rounded to whole minutes with carry into the degree: 19.99999 is 1199.9994 minutes,
// which rounds to 1200, giving 20°0'. Negative values put the sign on the degree: -9.13333 is -548
// minutes, giving -9°8'. When the degree is 0, the minute carries the sign instead: -0.5 gives
// 0°-30', and -0.004 is -0.24 minutes, which rounds to 0°0'.
TEST(PlaceSearch, CoordinatesRoundToTheMinute) {
    const struct {
        double degrees;
        int degree, minute;
    } cases[] = {{50.06143, 50, 4}, {19.93658, 19, 56}, {19.99999, 20, 0}, {-9.13333, -9, 8},
                 {-0.5, 0, -30},    {0.25, 0, 15},      {-5.99, -5, 59},   {-0.004, 0, 0},
                 {90.0, 90, 0},     {-180.0, -180, 0}};
    for (const auto& c : cases) {
        const TCoordinate coordinate = CoordinateOf(c.degrees);
        EXPECT_EQ(int(coordinate.Degree), c.degree) << c.degrees;
        EXPECT_EQ(int(coordinate.Minute), c.minute) << c.degrees;
    }
}

// The starting time zone and coordinates are overwritten, while DeviceLanguage keeps its 1.
// Kraków's offset of 60 minutes becomes hour 1, minute 0. Its coordinates go through CoordinateOf,
// giving 50°4' and 19°56'.
TEST(PlaceSearch, SetsTheLocale) {
    TLocale locale{1, {5, 30}, {{1, 2}, {3, 4}}};
    SetLocaleToPlace(locale, FindPlaces("krakow", 1).front());
    EXPECT_EQ(int(locale.DeviceLanguage), 1);
    EXPECT_EQ(int(locale.TimeZone.Hour), 1);
    EXPECT_EQ(int(locale.TimeZone.Minute), 0);
    EXPECT_EQ(int(locale.Coordinates.Latitude.Degree), 50);
    EXPECT_EQ(int(locale.Coordinates.Latitude.Minute), 4);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Degree), 19);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Minute), 56);
    // Ponta Delgada's offset of -60 becomes hour -1. Its longitude of about -25.6667 is -1540
    // minutes, giving -25°40'.
    SetLocaleToPlace(locale, FindPlaces("ponta delgada", 1).front());
    EXPECT_EQ(int(locale.TimeZone.Hour), -1);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Degree), -25);
    EXPECT_EQ(int(locale.Coordinates.Longitude.Minute), 40);
}

// Zones as the device holds them (whole hours signed, minutes apart) and as texts.
TEST(PlaceSearch, ZoneOffsets) {
    const struct {
        int minutes;
        int hour, minute;
        const char* text;
    } cases[] = {{0, 0, 0, "UTC+00:00"},     {60, 1, 0, "UTC+01:00"},     {-60, -1, 0, "UTC-01:00"},
                 {330, 5, 30, "UTC+05:30"},  {-210, -3, 30, "UTC-03:30"}, {765, 12, 45, "UTC+12:45"},
                 {-720, -12, 0, "UTC-12:00"}};
    for (const auto& c : cases) {
        const TTimeZone zone = ZoneOfOffset(c.minutes);
        EXPECT_EQ(int(zone.Hour), c.hour) << c.minutes;
        EXPECT_EQ(int(zone.Minute), c.minute) << c.minutes;
        EXPECT_EQ(ZoneOffsetMinutes(zone), c.minutes);
        EXPECT_EQ(ZoneOffsetText(c.minutes), c.text);
    }
}

}  // namespace
}  // namespace velor
