// One configuration written to three devices at once at 115200 baud against
// the same write to one, and the same with --verify (the read-backs run at once
// too): the devices share nothing but the event loop, so each ratio (counter
// "ratio") should stay under 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchPrograms.h"

namespace {

using namespace velor::bench;

// Seconds for one velor-cli write to `devices` paced simulators; negative when it failed.
double PacedWriteSeconds(int devices, bool verify) {
    std::vector<std::unique_ptr<Simulator>> sims;
    std::vector<std::string> args{kBinDir + "/velor-cli", "write", ImageFile()};
    if (verify) args.insert(args.end(), {"--verify", "--confirm-wait", "0"});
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

// range(0): 1 with --verify.
void BM_PacedWriteToThree(benchmark::State& state) {
    const bool verify = state.range(0) != 0;
    for (auto _ : state) {
        const double one = PacedWriteSeconds(1, verify);
        const double three = PacedWriteSeconds(3, verify);
        if (one <= 0 || three <= 0) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(three);
        state.counters["one_s"] = one;
        state.counters["ratio"] = three / one;
    }
}

BENCHMARK(BM_PacedWriteToThree)
    ->ArgName("verify")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
