// Packing and unpacking a whole configuration (414720 minutes each way).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"

namespace {

void BM_PackSettings(benchmark::State& state) {
    auto settings = velor::MakeDefaultSettings(104);
    auto image = std::make_unique<velor::TDeviceSettings>();
    for (auto _ : state) {
        velor::PackSettings(*settings, 104, *image);
        benchmark::DoNotOptimize(image->Relays[2][11][7][179]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(velor::TSettings)));
}
BENCHMARK(BM_PackSettings);

void BM_UnpackSettings(benchmark::State& state) {
    auto settings = velor::MakeDefaultSettings(104);
    auto image = std::make_unique<velor::TDeviceSettings>();
    velor::PackSettings(*settings, 104, *image);
    for (auto _ : state) {
        velor::UnpackSettings(*image, 104, *settings);
        benchmark::DoNotOptimize(settings->Relays[2][11][7][23][59]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(velor::TSettings)));
}
BENCHMARK(BM_UnpackSettings);

}  // namespace
