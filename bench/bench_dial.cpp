// Repainting the schedule editor's 536 x 512 dial after a segment change (the
// whole control is drawn again), and showing it unchanged (the cached picture).
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "bench/BenchApplication.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// The editor's dial with a busy day: every state in every ring.
std::unique_ptr<Tqel3CircleTimer> BusyDial() {
    auto dial = std::make_unique<Tqel3CircleTimer>();
    dial->resize(536, 512);
    dial->SetRingColor1(QColor(0x00, 0x00, 0xFF));
    dial->SetRingColor2(QColor(0x00, 0x70, 0x00));
    dial->SetRingColor3(QColor(0xFF, 0x00, 0x00));
    dial->SetRingPartialColor1(QColor(0x51, 0xC5, 0xFF));
    dial->SetRingPartialColor2(QColor(0x00, 0xAA, 0x00));
    dial->SetRingPartialColor3(QColor(0xFF, 0x96, 0x37));
    for (int ring = 1; ring <= 3; ++ring)
        for (int s = 0; s < dial->ItemCount(); ++s)
            dial->SetState(ring, s, TSegmentState((s + ring) % 3 - 1));
    return dial;
}

void BM_DialFullRepaint(benchmark::State& bench) {
    EnsureApplication();
    auto dial = BusyDial();
    QImage image(dial->size(), QImage::Format_ARGB32_Premultiplied);
    int segment = 0;
    for (auto _ : bench) {
        // A state change invalidates the cached picture: everything is drawn again.
        dial->SetState(2, segment, dial->State(2, segment) == segOn ? segOff : segOn);
        segment = (segment + 1) % dial->ItemCount();
        dial->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DialFullRepaint)->Unit(benchmark::kMillisecond);

void BM_DialCachedRepaint(benchmark::State& bench) {
    EnsureApplication();
    auto dial = BusyDial();
    QImage image(dial->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        dial->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DialCachedRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velor
