// Turns tools/places/places.tsv and zones.tsv into the C++ table of app/PlaceTable.h.
//   velor_place_table_gen places.tsv zones.tsv PlaceTable.cpp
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
    TTexts() { Add(""); }
    uint32_t Add(const std::string& text) {
        const auto found = FOffsets.find(text);
        if (found != FOffsets.end()) return found->second;
        const auto offset = static_cast<uint32_t>(FSize);
        FOffsets.emplace(text, offset);
        FList.push_back(text);
        FSize += text.size() + 1;
        return offset;
    }
    const std::vector<std::string>& List() const { return FList; }

private:
    std::map<std::string, uint32_t> FOffsets;
    std::vector<std::string> FList;
    std::size_t FSize = 0;
};

std::string Literal(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '?') quoted += '\\';  // '?': no trigraphs
        quoted += c;
    }
    return quoted + "\\0\"";
}

int32_t Fixed(const std::string& text, double limit, const std::string& file, int line) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(std::fabs(value) <= limit))
        Fail(file, line, "bad coordinate " + text);
    return static_cast<int32_t>(std::lround(value * 1e5));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: velor_place_table_gen places.tsv zones.tsv PlaceTable.cpp\n";
        return 2;
    }
    TTexts texts;
    struct TZone {
        uint32_t Name;
        int Offset;
    };
    std::vector<TZone> zones;
    std::map<std::string, uint16_t> zoneIndex;  // "PL\t*" -> zone
    std::map<std::string, uint32_t> countryName;
    std::ifstream zoneFile(argv[2]);
    if (!zoneFile) Fail(argv[2], 0, "cannot be read");
    int lineNo = 0;
    for (std::string line; std::getline(zoneFile, line);) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        if (f.size() != 5) Fail(argv[2], lineNo, "5 fields expected");
        zones.push_back({texts.Add(f[3]), std::atoi(f[4].c_str())});
        zoneIndex[f[0] + "\t" + f[1]] = static_cast<uint16_t>(zones.size() - 1);
        countryName[f[0]] = texts.Add(f[2]);
    }

    struct TRegion {
        uint32_t Name, Country;
        uint16_t Zone;
    };
    std::vector<TRegion> regions;
    std::map<std::string, uint16_t> regionIndex;
    std::vector<uint32_t> aliases{0};
    std::ostringstream records;
    std::size_t count = 0;
    std::ifstream placeFile(argv[1]);
    if (!placeFile) Fail(argv[1], 0, "cannot be read");
    lineNo = 0;
    for (std::string line; std::getline(placeFile, line);) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);  // country, division, name, alias, region, latitude, longitude
        if (f.size() != 7 || f[2].empty()) Fail(argv[1], lineNo, "7 fields and a name expected");
        const std::string key = f[0] + "\t" + f[1] + "\t" + f[4];
        auto region = regionIndex.find(key);
        if (region == regionIndex.end()) {
            auto zone = zoneIndex.find(f[0] + "\t" + f[1]);
            if (zone == zoneIndex.end()) zone = zoneIndex.find(f[0] + "\t*");
            if (zone == zoneIndex.end()) Fail(argv[1], lineNo, "no time zone for " + f[0] + " " + f[1]);
            regions.push_back({texts.Add(f[4]), countryName[f[0]], zone->second});
            region = regionIndex.emplace(key, static_cast<uint16_t>(regions.size() - 1)).first;
        }
        uint16_t alias = 0;
        if (!f[3].empty()) {
            aliases.push_back(texts.Add(f[3]));
            alias = static_cast<uint16_t>(aliases.size() - 1);
        }
        records << "{" << texts.Add(f[2]) << "u," << Fixed(f[5], 90, argv[1], lineNo) << ","
                << Fixed(f[6], 180, argv[1], lineNo) << "," << region->second << "," << alias << "},\n";
        ++count;
    }
    if (regions.size() > 0xFFFF || aliases.size() > 0xFFFF)
        Fail(argv[1], lineNo, "too many regions or aliases");

    std::ofstream out(argv[3], std::ios::binary);
    out << "// Generated by velor_place_table_gen from tools/places/; GeoNames data, CC-BY 4.0.\n"
        << "#include \"app/PlaceTable.h\"\n\nnamespace velor {\n\nconst char kPlaceText[] =\n";
    for (const std::string& text : texts.List()) out << Literal(text) << "\n";
    out << ";\n\nconst TPlaceZone kPlaceZones[] = {\n";
    for (const TZone& zone : zones) out << "{" << zone.Name << "u," << zone.Offset << "},\n";
    out << "};\n\nconst TPlaceRegion kPlaceRegions[] = {\n";
    for (const TRegion& region : regions)
        out << "{" << region.Name << "u," << region.Country << "u," << region.Zone << "},\n";
    out << "};\n\nconst uint32_t kPlaceAliases[] = {\n";
    for (const uint32_t alias : aliases) out << alias << "u,\n";
    out << "};\n\nconst TPlaceRecord kPlaces[] = {\n"
        << records.str() << "};\n\nconst std::size_t kPlaceCount = " << count
        << ";\n\n}  // namespace velor\n";
    out.close();
    if (!out) Fail(argv[3], 0, "cannot be written");
    return 0;
}
