// Drawing the overview's year picture of one relay (the page's heaviest picture) and
// the week, from a timeline computed beforehand, and the whole sheet as a PDF.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>
#include <memory>

#include "bench/BenchApplication.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "overview/ProgrammingSheet.h"
#include "schedule/OverviewLayout.h"

namespace velor {
namespace {

// Builds the settings shared by the three benchmarks. The modes of the three relays are sun, daily
// and tariff, and the first relay gets sun offsets.
std::unique_ptr<TSettings> MixedSettings() {
    auto settings = MakeDefaultSettings(104);
    settings->Mode = {rmSun, rmDaily, rmTariff};
    settings->SunRiseSet[0] = {0, -15, 20};
    // Minutes 480 to 486 split into hour 8 and minutes 0 to 6 (480/60 = 8, 486%60 = 6). This sets
    // seven one-minute entries from 8:00 to 8:06 in Relays[1][0][0].
    for (int m = 480; m < 487; ++m) settings->Relays[1][0][0][m / 60][m % 60] = 1;
    return settings;
}

void BM_YearPicture(benchmark::State& bench) {
    EnsureApplication();
    LoadLanguage(kPolish);
    const auto settings = MixedSettings();
    // The year's timeline of 365 days is computed once, outside the timed loop, so each iteration
    // measures only the drawing.
    const auto year = ComputeTimeline(*settings, 104, EncodeDate(2019, 1, 1), 365);
    for (auto _ : bench) {
        // Relay 0 is drawn in rmSun, the mode MixedSettings gave it.
        QImage picture = RenderYearPicture(year, 0, rmSun);
        // Passing the pixel data to DoNotOptimize keeps the compiler from discarding the render as
        // unused.
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_YearPicture)->Unit(benchmark::kMillisecond);

void BM_WeekPicture(benchmark::State& bench) {
    EnsureApplication();
    LoadLanguage(kPolish);
    const auto settings = MixedSettings();
    // Only kWeekDays days are computed, starting from the week's first day.
    const auto week = ComputeTimeline(*settings, 104, EncodeDate(2019, 6, 17), kWeekDays);
    for (auto _ : bench) {
        QImage picture = RenderWeekPicture(week, settings->Holidays);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_WeekPicture)->Unit(benchmark::kMillisecond);

void BM_SheetPdf(benchmark::State& bench) {
    EnsureApplication();
    LoadLanguage(kPolish);
    const auto settings = MixedSettings();
    TSheetContent content;
    // The content holds a raw pointer, so `settings` must outlive the loop; it does, being owned
    // for the whole function.
    content.Settings = settings.get();
    content.Program = QStringLiteral("Velor");
    content.Week = QDate(2019, 6, 20);
    for (auto _ : bench) {
        // A fresh buffer and writer each iteration make every PDF start empty, so the timing
        // includes setting up the writer.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        benchmark::DoNotOptimize(PaintProgrammingSheet(writer, content));
    }
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velor
