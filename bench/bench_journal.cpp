// The journal with 10,000 entries: reading and filtering its list (the dialog's and
// velor-cli journal's work, under 50 ms wanted), and adding an entry with its
// configuration image (under 5 ms wanted).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "app/JournalFilter.h"
#include "app/JournalFormat.h"

namespace {

namespace fs = std::filesystem;
using namespace velor;

constexpr size_t kEntries = 10'000;

class Folder {
public:
    Folder()
        : FPath(fs::temp_directory_path() /
                ("velor-bench-journal-" + std::to_string(std::random_device{}()))) {}
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    std::string Path() const { return FPath.string(); }

private:
    fs::path FPath;
};

TJournalEntry Entry(size_t i) {
    TJournalEntry entry;
    entry.Number = i + 1;
    entry.Time = EncodeDateTime(2020, 1, 1, 8, 0, 0) + double(i) / 24;
    entry.Operation = TJournalOperation(i % 4);
    entry.Port = "/dev/ttyUSB" + std::to_string(i % 4);
    entry.DeviceName = "ZK400";
    entry.Firmware = 104;
    entry.FirmwareDate = EncodeDate(2019, 7, 11);
    entry.File = "/home/instalator/konfiguracje/obiekt-" + std::to_string(i % 300) + ".ksc";
    entry.Site = "Hala magazynowa nr " + std::to_string(i % 500) + ", ul. Przemysłowa";
    entry.Customer = "Zakład Komunalny " + std::to_string(i % 50);
    entry.Installer = "J. Nowak";
    entry.ImageSize = 53184;
    entry.ImageCrc = uint32_t(i * 2654435761u);
    return entry;
}

// The index of 10,000 entries as the journal writes it; the images are not read by a listing.
void WriteIndex(const std::string& folder) {
    fs::create_directories(folder);
    std::string text(kJournalHeader);
    for (size_t i = 0; i < kEntries; ++i) text += JournalLine(Entry(i));
    std::ofstream(fs::path(folder) / kJournalIndexName, std::ios::binary) << text;
}

void BM_JournalListAndFilter10000(benchmark::State& state) {
    Folder folder;
    WriteIndex(folder.Path());
    size_t shown = 0;
    for (auto _ : state) {
        const TJournal journal(folder.Path());
        shown = FilterJournal(journal.Entries(), {"hala 42", "", {}}).size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(BM_JournalListAndFilter10000)->Unit(benchmark::kMillisecond);

// Adding to a journal of 10,000 entries, below its limits and at them (where each add
// over the limit drops the oldest, one percent at a time).
void BM_JournalAdd(benchmark::State& state) {
    Folder folder;
    WriteIndex(folder.Path());
    const TJournalLimits limits{500ull << 20, state.range(0) ? kEntries : 2 * kEntries};
    TJournal journal(folder.Path(), limits);
    const std::vector<uint8_t> image(53184, 0x5A);
    size_t i = kEntries;
    for (auto _ : state) {
        const TJournalAddResult added = journal.Add(Entry(i++), image);
        if (!added.Ok) state.SkipWithError(added.Problem.c_str());
    }
}
BENCHMARK(BM_JournalAdd)->Arg(0)->Arg(1)->ArgName("at_limit")->Unit(benchmark::kMillisecond);

}  // namespace
