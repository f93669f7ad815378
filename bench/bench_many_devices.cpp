// One configuration written to three devices at once at 115200 baud against
// the same write to one: the devices share nothing but the event loop, so the
// ratio (counter "ratio") should stay under 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchPrograms.h"

namespace {

using namespace velor::bench;

// Seconds for one velor-cli write to `devices` paced simulators; negative when it failed.
double PacedWriteSeconds(int devices) {
    std::vector<std::unique_ptr<Simulator>> sims;
    std::vector<std::string> args{kBinDir + "/velor-cli", "write", ImageFile()};
    for (int i = 0; i < devices; ++i) {
        sims.push_back(std::make_unique<Simulator>(std::vector<std::string>{"--line-rate", "115200"}));
        args.insert(args.end(), {"--port", sims.back()->Path()});
    }
    const auto start = std::chrono::steady_clock::now();
    // The table on standard output would run into the benchmark's own.
    const int quiet = open("/dev/null", O_WRONLY);
    const int code = Wait(Spawn(args, quiet));
    close(quiet);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return code == 0 ? elapsed : -1;
}

void BM_PacedWriteToThree(benchmark::State& state) {
    for (auto _ : state) {
        const double one = PacedWriteSeconds(1);
        const double three = PacedWriteSeconds(3);
        if (one <= 0 || three <= 0) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(three);
        state.counters["one_s"] = one;
        state.counters["ratio"] = three / one;
    }
}

BENCHMARK(BM_PacedWriteToThree)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
