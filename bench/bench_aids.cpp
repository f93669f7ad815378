// The installer aids: a year of closed hours for three relays (under 5 ms), and the
// place search as the user types, one keystroke at a time (under 5 ms each), and the
// nearest place that gives the check the law at a position.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PlaceSearch.h"
#include "app/YearlyHours.h"
#include "core/DefaultSettings.h"

namespace velor {
namespace {

void BM_YearlyHours(benchmark::State& bench) {
    auto settings = MakeDefaultSettings(104);
    settings->Mode = {rmTariff, rmWeekly, rmSun};
    settings->SunRiseSet[2] = {0, -15, 20};
    int year = 2020;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ComputeYearlyHours(*settings, 104, year));
        year = year < 2030 ? year + 1 : 2020;
    }
}
BENCHMARK(BM_YearlyHours)->Unit(benchmark::kMillisecond);

// Every prefix of a few names, as typed; the first search builds the keys.
void BM_PlaceSearchKeystroke(benchmark::State& bench) {
    std::vector<std::string> queries;
    for (const std::string name :
         {"krakow", "gdansk", "zielona gora", "berl", "wa", "sz", "wieden", "bucuresti", "frankfurt"})
        for (std::size_t length = kPlaceQueryMinimum; length <= name.size(); ++length)
            queries.push_back(name.substr(0, length));
    FindPlaces("kr");
    std::size_t next = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(FindPlaces(queries[next]));
        next = (next + 1) % queries.size();
    }
}
BENCHMARK(BM_PlaceSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The check's look-up of the law at a position: the nearest place of the table.
void BM_NearestPlace(benchmark::State& bench) {
    double longitude = -25;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(NearestPlace(50.06, longitude));
        longitude = longitude < 45 ? longitude + 7 : -25;
    }
}
BENCHMARK(BM_NearestPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velor
