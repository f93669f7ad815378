// Packing and unpacking a whole configuration (414720 minutes each way), beside a
// plain copy of the unpacked minutes as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"

namespace {

// The floor for the two benchmarks below: the cost of only moving the unpacked minutes.
void BM_Memcpy414720(benchmark::State& state) {
    auto from = velor::MakeDefaultSettings(104);
    // On the heap, where the large relay array fits.
    auto to = std::make_unique<velor::TRelaysArray>();
    for (auto _ : state) {
        std::memcpy(to.get(), &from->Relays, sizeof(velor::TRelaysArray));
        benchmark::DoNotOptimize(to.get());
        // Makes the copy count as observable, so the memcpy cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(velor::TRelaysArray)));
}
BENCHMARK(BM_Memcpy414720);

void BM_PackSettings(benchmark::State& state) {
    auto settings = velor::MakeDefaultSettings(104);
    auto image = std::make_unique<velor::TDeviceSettings>();
    for (auto _ : state) {
        velor::PackSettings(*settings, 104, *image);
        // Reading one element of the result keeps the packing from being optimised away.
        benchmark::DoNotOptimize(image->Relays[2][11][7][179]);
        benchmark::ClobberMemory();
    }
    // Both pack and unpack count sizeof(TSettings), so their throughputs compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(velor::TSettings)));
}
BENCHMARK(BM_PackSettings);

void BM_UnpackSettings(benchmark::State& state) {
    auto settings = velor::MakeDefaultSettings(104);
    auto image = std::make_unique<velor::TDeviceSettings>();
    // Packed once before timing, so every unpack reads a valid image.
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
