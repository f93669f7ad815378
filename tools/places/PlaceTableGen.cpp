// Turns tools/places/places.tsv, countries.tsv and zones.tsv into the C++ table of
// app/PlaceTable.h.
//   velor_place_table_gen places.tsv countries.tsv zones.tsv PlaceTable.cpp
// Runs at build time on the build machine (under the emulator when cross-building),
// so every build carries the same table.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits a line at tabs. std::getline gives no field after a final tab, so one empty field is
// added there: "a\tb\t" gives "a", "b", "" (three fields), and "a\t\tb" gives "a", "", "b".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& problem) {
    std::cerr << file << ":" << line << ": " << problem << "\n";
    std::exit(1);
}

// Texts are stored once each.
class TTexts {
public:
    // The empty text is added first, so it always has offset 0.
    TTexts() { Add(""); }
    // Returns the byte offset where the text starts in one block of NUL-terminated strings; a
    // repeated text gets its first offset back. Example: "" takes 0 (size 1), "PL" takes 1 (size
    // 4), "Poland" takes 4 (size 11).
    uint32_t Add(const std::string& text) {
        const auto found = FOffsets.find(text);
        if (found != FOffsets.end()) return found->second;
        const auto offset = static_cast<uint32_t>(FSize);
        FOffsets.emplace(text, offset);
        FList.push_back(text);
        FSize += text.size() + 1;
        return offset;
    }
    // Texts in the order they were added, which is the order of their offsets; writing them in
    // this order reproduces those offsets.
    const std::vector<std::string>& List() const { return FList; }

private:
    std::map<std::string, uint32_t> FOffsets;
    std::vector<std::string> FList;
    std::size_t FSize = 0;
};

// Each text becomes one C literal ending in an explicit \0, so adjacent literals join into one
// array with every text terminated; "a?b" becomes "a\?b\0".
std::string Literal(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '?') quoted += '\\';  // '?': no trigraphs
        if (c == '\t')
            quoted += "\\t";
        else
            quoted += c;
    }
    return quoted + "\\0\"";
}

// Parses decimal degrees into units of 1e-5 degree, rounded: "50.06143" gives 5006143. An empty
// text, trailing characters or a magnitude above the limit fail; the negated comparison also
// rejects NaN.
int32_t Fixed(const std::string& text, double limit, const std::string& file, int line) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(std::fabs(value) <= limit))
        Fail(file, line, "bad coordinate " + text);
    return static_cast<int32_t>(std::lround(value * 1e5));
}

// The rows of a table file, each with `count` fields; `#` starts a comment line.
std::vector<std::vector<std::string>> Rows(const char* file, std::size_t count) {
    // A file that cannot be opened stops the tool at once.
    std::ifstream in(file);
    if (!in) Fail(file, 0, "cannot be read");
    std::vector<std::vector<std::string>> rows;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // Skipped lines are still counted, so the line numbers in errors match the file.
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(Fields(line));
        // Every kept row must have exactly `count` fields, empty ones included.
        if (rows.back().size() != count) Fail(file, lineNo, std::to_string(count) + " fields expected");
    }
    return rows;
}

// Maps the file's summer time word to the TSummerTime enumerator name written into the output; any
// other word stops the tool.
const char* SummerTimeName(const std::string& rule, const char* file) {
    if (rule == "none") return "None";
    if (rule == "eu") return "Europe";
    if (rule == "other") return "Other";
    Fail(file, 0, "unknown summer time " + rule);
}

// "Krakow|Cracovia" -> "Krakow\tCracovia"
std::string TabSeparated(std::string names) {
    // Each '|' is replaced in place, so the other names of one place become a single tab-separated
    // text.
    for (char& c : names)
        if (c == '|') c = '\t';
    return names;
}

}  // namespace

// Zones and countries are read before places, because each place row looks up its country code and
// zone name in the indexes built from them; an index is the row's position in its file.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: velor_place_table_gen places.tsv countries.tsv zones.tsv PlaceTable.cpp\n";
        return 2;
    }
    TTexts texts;
    std::ostringstream zones;
    std::map<std::string, std::size_t> zoneIndex;
    // Each zone row writes its name's text offset, its standard offset (std::atoi gives 0 for text
    // that is not a number) and its summer time.
    for (const auto& f : Rows(argv[3], 3)) {  // zone, standard offset, summer time
        zones << "{" << texts.Add(f[0]) << "u," << std::atoi(f[1].c_str())
              << ",TSummerTime::" << SummerTimeName(f[2], argv[3]) << "},\n";
        zoneIndex.emplace(f[0], zoneIndex.size());
    }
    std::ostringstream countries;
    std::map<std::string, std::size_t> countryIndex;
    for (const auto& f : Rows(argv[2], 2)) {  // code, name
        countries << "{" << texts.Add(f[0]) << "u," << texts.Add(f[1]) << "u},\n";
        countryIndex.emplace(f[0], countryIndex.size());
    }

    std::ostringstream regions, records;
    std::map<std::string, std::size_t> regionIndex;
    // Counts data rows only, so "place N" in an error is the N-th place row, not a file line.
    std::size_t count = 0;
    // country, region, name, other names, population, latitude, longitude, zone
    for (const auto& f : Rows(argv[1], 8)) {
        ++count;
        const std::string where = "place " + std::to_string(count);
        const auto country = countryIndex.find(f[0]);
        const auto zone = zoneIndex.find(f[7]);
        // A place needs a non-empty name and a country and zone that appeared in their files.
        if (f[2].empty() || country == countryIndex.end() || zone == zoneIndex.end())
            Fail(argv[1], 0, where + ": a name, a known country and a known zone expected");
        // Regions are keyed by country and name, so one region name in two countries gives two
        // regions; a region is written when first seen, with its country's index, and takes the
        // next index.
        auto region = regionIndex.find(f[0] + "\t" + f[1]);
        if (region == regionIndex.end()) {
            regions << "{" << texts.Add(f[1]) << "u," << country->second << "},\n";
            region = regionIndex.emplace(f[0] + "\t" + f[1], regionIndex.size()).first;
        }
        // Writes name, other names, latitude (within 90), longitude (within 180), population
        // (std::strtoul gives 0 for non-digits), region index and zone index.
        records << "{" << texts.Add(f[2]) << "u," << texts.Add(TabSeparated(f[3])) << "u,"
                << Fixed(f[5], 90, argv[1], 0) << "," << Fixed(f[6], 180, argv[1], 0) << ","
                << std::strtoul(f[4].c_str(), nullptr, 10) << "u," << region->second << "," << zone->second
                << "},\n";
    }
    // Checked after all rows are read: more than 65535 regions or countries, or more than 255
    // zones, stop the tool before any output is written.
    if (regionIndex.size() > 0xFFFF || zoneIndex.size() > 0xFF || countryIndex.size() > 0xFFFF)
        Fail(argv[1], 0, "too many regions, zones or countries");

    // Binary mode keeps the written line ends as "\n" on every host.
    std::ofstream out(argv[4], std::ios::binary);
    out << "// Generated by velor_place_table_gen from tools/places/; GeoNames data, CC-BY 4.0.\n"
        << "#include \"app/PlaceTable.h\"\n\nnamespace velor {\n\nconst char kPlaceText[] =\n";
    // Texts in insertion order, so every offset written above points to the start of its text.
    for (const std::string& text : texts.List()) out << Literal(text) << "\n";
    out << ";\n\nconst TPlaceZone kPlaceZones[] = {\n"
        << zones.str() << "};\n\nconst std::size_t kPlaceZoneCount = " << zoneIndex.size()
        << ";\n\nconst TPlaceCountry kPlaceCountries[] = {\n"
        << countries.str() << "};\n\nconst TPlaceRegion kPlaceRegions[] = {\n"
        << regions.str() << "};\n\nconst TPlaceRecord kPlaces[] = {\n"
        << records.str() << "};\n\nconst std::size_t kPlaceCount = " << count
        << ";\n\n}  // namespace velor\n";
    // Closing first makes a failed final write show in the stream state checked next.
    out.close();
    if (!out) Fail(argv[4], 0, "cannot be written");
    return 0;
}
