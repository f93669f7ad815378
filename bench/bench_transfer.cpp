// Whole transfers with the real programs: velor-cli against zk400-sim on a
// pseudo-terminal. Paced at 115200 baud the time is compared with what the
// characters exchanged need on the wire (ratio, target at most 1.03); unpaced
// a write plus a read should stay well under half a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "BenchPrograms.h"

namespace {

using namespace velor::bench;

constexpr double kCharsPerSecond = 11520.0;  // 115200 baud, 10 bits a character

// Characters in the simulator's log, both directions ("\xNN" is one character).
long LoggedChars(const std::string& path) {
    std::ifstream log(path);
    long count = 0;
    for (std::string line; std::getline(log, line);) {
        for (std::size_t i = 3; i < line.size(); ++i, ++count)
            if (line[i] == '\\') i += 3;
    }
    return count;
}

void PacedTransfer(benchmark::State& state, bool write) {
    const std::string file = ImageFile();
    for (auto _ : state) {
        const std::string log = (WorkDir() / "paced.log").string();
        fs::remove(log);
        Simulator sim({"--line-rate", "115200", "--log", log});
        const auto start = std::chrono::steady_clock::now();
        const int code = write ? Cli({"write", "--port", sim.Path(), file})
                               : Cli({"read", "--port", sim.Path(), "-o", (WorkDir() / "read.ksc").string()});
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(elapsed);
        const double wire = double(LoggedChars(log)) / kCharsPerSecond;
        state.counters["wire_s"] = wire;
        state.counters["ratio"] = elapsed / wire;
    }
}

void BM_PacedWrite(benchmark::State& state) {
    PacedTransfer(state, true);
}
void BM_PacedRead(benchmark::State& state) {
    PacedTransfer(state, false);
}

void BM_UnpacedWriteRead(benchmark::State& state) {
    const std::string file = ImageFile();
    Simulator sim({});
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Cli({"write", "--port", sim.Path(), file}) == 0 &&
                        Cli({"read", "--port", sim.Path(), "-o", (WorkDir() / "read.ksc").string()}) == 0;
        if (!ok) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(BM_PacedWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PacedRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_UnpacedWriteRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
