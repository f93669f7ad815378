// Checksum and hex text at the sizes the link handles: the whole 53184-byte image
// (checked once per transfer) and one 256-byte packet (every request and answer).
#include <benchmark/benchmark.h>

#include <string>

#include "link/Frame.h"

namespace {

// Fixed bytes, the same every run: byte i is the low 8 bits of i*131+7, so 7, 138, ...
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    return bytes;
}

void BM_CalcCRC_Image(benchmark::State& state) {
    const std::string image = Pattern(53184);
    for (auto _ : state) benchmark::DoNotOptimize(velor::CalcCRC(image));
    // Tells the framework the bytes per iteration, so it reports throughput beside time.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_CalcCRC_Image)->Unit(benchmark::kMicrosecond);

void BM_BytesToHex_Packet(benchmark::State& state) {
    const std::string packet = Pattern(256);
    for (auto _ : state) benchmark::DoNotOptimize(velor::BytesToHex(packet));
}
BENCHMARK(BM_BytesToHex_Packet);

void BM_HexToBytes_Packet(benchmark::State& state) {
    const std::string hex = velor::BytesToHex(Pattern(256));
    for (auto _ : state) benchmark::DoNotOptimize(velor::HexToBytes(hex));
}
BENCHMARK(BM_HexToBytes_Packet);

void BM_ParseRCFAnswer_Packet(benchmark::State& state) {
    // Built once outside the loop, so only AnswerLength and ParseRCFAnswer are timed.
    const std::string frame = velor::BuildAnswer("RCF", "01D00100\003" + velor::BytesToHex(Pattern(256)));
    for (auto _ : state) {
        // Each iteration both finds the frame's length and parses that prefix, as the link does
        // per answer.
        const size_t length = velor::AnswerLength(frame);
        benchmark::DoNotOptimize(velor::ParseRCFAnswer(std::string_view(frame).substr(0, length)));
    }
}
BENCHMARK(BM_ParseRCFAnswer_Packet);

}  // namespace
