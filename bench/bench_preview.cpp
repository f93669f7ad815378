// Recomputing the preview for one date (a date change on the preview page),
// entering the page (spreading the schedules first), and a whole year's timeline.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DefaultSettings.h"
#include "schedule/Preview.h"
#include "schedule/Timeline.h"

namespace velor {
namespace {

std::unique_ptr<TSettings> MixedSettings() {
    auto settings = MakeDefaultSettings(104);
    settings->Mode = {rmTariff, rmDaily, rmSun};
    settings->SunRiseSet[2] = {0, -15, 20};
    for (int m = 480; m < 487; ++m) settings->Relays[1][0][0][m / 60][m % 60] = 1;
    return settings;
}

void BM_RecomputePreview(benchmark::State& bench) {
    const auto settings = MixedSettings();
    TPreviewState state;
    TDateTime date = EncodeDate(2019, 1, 1);
    for (auto _ : bench) {
        RecomputePreview(*settings, 104, date, state);
        benchmark::DoNotOptimize(state.Ring);
        date = date + 1 < EncodeDate(2020, 1, 1) ? date + 1 : EncodeDate(2019, 1, 1);
    }
}
BENCHMARK(BM_RecomputePreview)->Unit(benchmark::kMicrosecond);

// Spreading the schedules first, as the document does on every change.
void BM_SpreadThenPreview(benchmark::State& bench) {
    auto settings = MixedSettings();
    TPreviewState state;
    for (auto _ : bench) {
        SpreadSchedules(*settings);
        RecomputePreview(*settings, 104, EncodeDate(2019, 6, 20), state);
        benchmark::DoNotOptimize(state.Ring);
    }
}
BENCHMARK(BM_SpreadThenPreview)->Unit(benchmark::kMicrosecond);

// 365 days x 3 relays of the default configuration, relay 3 by the sun.
void BM_TimelineYear(benchmark::State& bench) {
    auto settings = MakeDefaultSettings(104);
    settings->Mode[2] = rmSun;
    settings->SunRiseSet[2] = {0, -15, 20};
    for (auto _ : bench) {
        const auto timeline = ComputeTimeline(*settings, 104, EncodeDate(2019, 1, 1), 365);
        benchmark::DoNotOptimize(timeline.data());
    }
}
BENCHMARK(BM_TimelineYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velor
