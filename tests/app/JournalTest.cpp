/*
 * Tests the transfer journal. Each entry is one tab-separated line ending in a checksum, and
 * reading the index stops at the first damaged line. TJournal adds entries with numbered image
 * files, recovers from a damaged index, refuses damaged images and leaves foreign files alone. It
 * also drops its oldest entries under limits and sees entries appended by another writer. Further
 * tests cover filtering, limits read from the preferences, TJournalRecorder turning what an
 * operation showed into an entry, and the choice of the journal folder. The helpers build a fully
 * filled entry and repeatable images, and read or write files in binary.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "app/JournalFilter.h"
#include "app/JournalFormat.h"
#include "app/JournalRecorder.h"
#include "app/JournalSettings.h"
#include "i18n/Languages.h"
#include "support/TempFolder.h"

namespace velor {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Fills every column so that the format tests cover each field; the Polish texts carry non-ASCII
// bytes through the line format.
TJournalEntry Entry(const std::string& site, TDateTime time = EncodeDateTime(2026, 12, 14, 21, 50, 3)) {
    TJournalEntry entry;
    entry.Time = time;
    entry.Operation = TJournalOperation::Write;
    entry.Result = TJournalResult::Failed;
    entry.Packet = 17;
    entry.Packets = 105;
    entry.Port = "/dev/ttyUSB0";
    entry.DeviceName = "ZK400";
    entry.Firmware = 104;
    entry.FirmwareDate = EncodeDate(2021, 3, 9);
    entry.File = "/home/jan/zk.ksc";
    entry.Site = site;
    entry.Customer = "Gmina Dąbrowa";
    entry.Installer = "J. Nowak";
    entry.Detail = "Brak odpowiedzi";
    return entry;
}

// Byte i is seed + 7·i kept to 8 bits, so seed 1 gives 1, 8, 15, …. Different seeds give different
// images, so a wrong image file shows. The default size matches the ImageSize used in the format
// test.
std::vector<uint8_t> Image(uint8_t seed, size_t size = 53184) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = test::ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

// Binary and truncating, so the file holds exactly the given bytes.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Entry numbers in the order the journal holds them.
std::vector<uint64_t> Numbers(const TJournal& journal) {
    std::vector<uint64_t> numbers;
    for (const TJournalEntry& entry : journal.Entries()) numbers.push_back(entry.Number);
    return numbers;
}

TEST(JournalFormat, AnEntryIsOneLineClosedByItsChecksum) {
    TJournalEntry entry = Entry("Hala\tA\\B\nwejście");
    entry.Number = 42;
    entry.ImageSize = 53184;
    entry.ImageCrc = 0x1234abcd;
    const std::string body =
        "42\t2026-12-14 21:50:03\twrite\tfailed\t17\t105\t/dev/ttyUSB0\tZK400\t104\t2021-03-09\t"
        "/home/jan/zk.ksc\tHala\\tA\\\\B\\nwejście\tGmina Dąbrowa\tJ. Nowak\tBrak "
        "odpowiedzi\t53184\t1234abcd";
    char crc[9];
    // The checksum column is eight lowercase hex digits of JournalCrc over the body, and a newline
    // closes the line.
    std::snprintf(crc, sizeof crc, "%08x", JournalCrc(body));
    const std::string line = JournalLine(entry);
    EXPECT_EQ(line, body + "\t" + crc + "\n");

    // Parsing header plus line must give back an equal entry, so escaping round-trips.
    const TJournalIndex index = ParseJournalIndex(std::string(kJournalHeader) + line);
    ASSERT_EQ(index.Entries.size(), 1u);
    EXPECT_EQ(index.Entries[0], entry);
    EXPECT_FALSE(index.Damaged);
}

TEST(JournalFormat, CrcIsTheZlibOne) {
    // The standard CRC-32 check value of "123456789", and 0 for no input.
    EXPECT_EQ(JournalCrc("123456789"), 0xCBF43926u);
    EXPECT_EQ(JournalCrc(""), 0u);
}

// Reading stops at the first line that is not a whole, unchanged entry; what came before counts.
TEST(JournalFormat, ReadsUpToTheDamage) {
    TJournalEntry first = Entry("A"), second = Entry("B");
    first.Number = 1;
    second.Number = 2;
    const std::string header(kJournalHeader);
    const std::string one = JournalLine(first), two = JournalLine(second);
    std::string changed = two;
    // Turns site B into C without updating the checksum.
    changed[changed.find("B")] = 'C';
    struct Case {
        std::string name, text;
        size_t entries, goodLength;
        bool known, damaged;
    };
    // GoodLength is the byte count up to the end of the last whole entry. Empty text is a known,
    // undamaged journal, a cut header is known but damaged, and only foreign text is unknown.
    // After a failed checksum the good line that follows is not read either.
    const Case cases[] = {
        {"empty", "", 0, 0, true, false},
        {"whole", header + one + two, 2, header.size() + one.size() + two.size(), true, false},
        {"last line cut", header + one + two.substr(0, 30), 1, header.size() + one.size(), true, true},
        {"newline missing", header + one + two.substr(0, two.size() - 1), 1, header.size() + one.size(), true,
         true},
        {"checksum fails", header + one + changed + one, 1, header.size() + one.size(), true, true},
        {"number not rising", header + two + one, 1, header.size() + two.size(), true, true},
        {"header cut", header.substr(0, 5), 0, 0, true, true},
        {"not a journal", "[Main]\nComPort=COM 1\n", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        const TJournalIndex index = ParseJournalIndex(c.text);
        EXPECT_EQ(index.Entries.size(), c.entries) << c.name;
        EXPECT_EQ(index.GoodLength, c.goodLength) << c.name;
        EXPECT_EQ(index.Known, c.known) << c.name;
        EXPECT_EQ(index.Damaged, c.damaged) << c.name;
    }
}

// Numbers start at 1. An entry with an empty image records ImageSize 0 and gets no file, and image
// files are named by number in eight digits with .ksc.
TEST(Journal, AddsEntriesWithTheirImages) {
    TempFolder folder;
    const std::string path = folder.File("journal");
    TJournal journal(path);
    EXPECT_TRUE(journal.Entries().empty());
    const TJournalAddResult first = journal.Add(Entry("Hala A"), Image(1));
    const TJournalAddResult clock = journal.Add(Entry("Hala B"), {});
    ASSERT_TRUE(first.Ok) << first.Problem;
    ASSERT_TRUE(clock.Ok) << clock.Problem;
    EXPECT_EQ(first.Number, 1u);
    EXPECT_EQ(clock.Number, 2u);
    EXPECT_EQ(first.Dropped, 0u);

    // A second TJournal on the same path reads only what is on disk.
    TJournal again(path);
    ASSERT_EQ(Numbers(again), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(again.Entries()[0].Site, "Hala A");
    EXPECT_EQ(again.Entries()[0].ImageSize, 53184u);
    EXPECT_EQ(again.Image(again.Entries()[0]).Bytes, Image(1));
    EXPECT_EQ(again.Entries()[1].ImageSize, 0u);
    EXPECT_TRUE(fs::exists(fs::path(path) / "00000001.ksc"));
    EXPECT_FALSE(fs::exists(fs::path(path) / "00000002.ksc"));
    EXPECT_TRUE(ReadText(journal.IndexPath()).starts_with(kJournalHeader));
    EXPECT_TRUE(again.ReadProblem().empty());
}

// A crash or a full disk while the index was appended to: the entries before the damage
// are read, and the next entry cuts the damage away and is appended after them.
TEST(Journal, DamagedIndexReadUpToTheDamageAndStillAppends) {
    // Problem texts are compared in English.
    LoadLanguage(kEnglish);
    TempFolder folder;
    const std::string path = folder.File("journal");
    {
        TJournal journal(path);
        // Seeding with the site's letter gives each entry its own image.
        for (const char* site : {"A", "B", "C"}) ASSERT_TRUE(journal.Add(Entry(site), Image(site[0])).Ok);
    }
    const std::string index = (fs::path(path) / kJournalIndexName).string();
    const std::string text = ReadText(index);
    // The last line starts after the newline before the final one; size - 2 skips the closing
    // newline. Cutting 20 bytes damages only the third entry.
    const size_t goodLength = text.rfind('\n', text.size() - 2) + 1;
    WriteText(index, text.substr(0, text.size() - 20));

    TJournal journal(path);
    EXPECT_EQ(Numbers(journal), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(journal.ReadProblem(), "The journal " + journal.IndexPath() + " is damaged from byte " +
                                         std::to_string(goodLength) +
                                         "; the entries before the damage were read.");
    // Gets 3 because 1 and 2 survived; the later clean reopen shows the damaged tail was gone
    // before the append.
    const TJournalAddResult added = journal.Add(Entry("D"), Image('D'));
    ASSERT_TRUE(added.Ok) << added.Problem;
    EXPECT_EQ(added.Number, 3u);

    TJournal again(path);
    EXPECT_TRUE(again.ReadProblem().empty());
    ASSERT_EQ(Numbers(again), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(again.Entries()[2].Site, "D");
    EXPECT_EQ(again.Image(again.Entries()[2]).Bytes, Image('D'));
}

// An image cut short (or changed) is refused when it is asked for; the rest of the journal is whole.
TEST(Journal, DamagedImageRefusedAndTheRestKept) {
    LoadLanguage(kEnglish);
    TempFolder folder;
    const std::string path = folder.File("journal");
    TJournal journal(path);
    ASSERT_TRUE(journal.Add(Entry("A"), Image(1)).Ok);
    ASSERT_TRUE(journal.Add(Entry("B"), Image(2)).Ok);
    const std::string image = journal.ImagePath(2);
    const std::vector<uint8_t> whole = Image(2);
    const std::vector<uint8_t> half(whole.begin(), whole.begin() + 1000);
    // Keeps only the first 1000 bytes of image 2.
    std::ofstream(image, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(half.data()), 1000);

    TJournal again(path);
    ASSERT_EQ(Numbers(again), (std::vector<uint64_t>{1, 2}));
    // A refused image is not Ok, has no bytes, and names the entry and the path.
    const TJournalImage damaged = again.Image(again.Entries()[1]);
    EXPECT_FALSE(damaged.Ok);
    EXPECT_TRUE(damaged.Bytes.empty());
    EXPECT_EQ(damaged.Problem, "The configuration of entry 2 is damaged (" + image + ").");
    EXPECT_EQ(again.Image(again.Entries()[0]).Bytes, Image(1));
    // Adding still works while another entry's image is damaged, and a fresh reader finds the new
    // image whole.
    ASSERT_TRUE(again.Add(Entry("C"), Image(3)).Ok);
    const TJournal fresh(path);
    EXPECT_EQ(fresh.Image(*fresh.Find(3)).Bytes, Image(3));

    // A deleted image is reported as missing rather than damaged, and other entries are
    // unaffected.
    fs::remove(journal.ImagePath(1));
    EXPECT_EQ(again.Image(again.Entries()[0]).Problem,
              "The configuration of entry 1 is missing (" + journal.ImagePath(1) + ").");
    EXPECT_EQ(again.Image(*again.Find(3)).Ok, true);
}

// A file that is not a journal's index is never changed.
TEST(Journal, ForeignIndexLeftAlone) {
    LoadLanguage(kEnglish);
    TempFolder folder;
    const std::string path = folder.File("journal");
    fs::create_directories(path);
    const std::string index = (fs::path(path) / kJournalIndexName).string();
    WriteText(index, "my notes\n");
    // Add must fail without touching the foreign file or creating an image file.
    TJournal journal(path);
    const TJournalAddResult added = journal.Add(Entry("A"), Image(1));
    EXPECT_FALSE(added.Ok);
    EXPECT_EQ(added.Problem,
              journal.IndexPath() + " is not a transfer journal index; the journal is not written.");
    EXPECT_TRUE(fs::equivalent(journal.IndexPath(), index));
    EXPECT_EQ(ReadText(index), "my notes\n");
    EXPECT_FALSE(fs::exists(journal.ImagePath(1)));
}

// Expected: with 3 entries allowed, the fourth and fifth adds each drop one. With room, adds past
// 100 entries end at 99, from number 3. Each image is 53184 bytes, so three fit under 170,000 and
// the fourth add drops entry 1. Under 1000 bytes the first entry is kept alone, and the second add
// drops it.
TEST(Journal, LimitDropsTheOldestFirst) {
    struct Case {
        std::string name;
        TJournalLimits limits;
        size_t adds;
        std::vector<uint64_t> kept;
        std::vector<size_t> dropped;  // per add
    };
    const Case cases[] = {
        {"entries", {.MaxBytes = 1ull << 30, .MaxEntries = 3}, 5, {3, 4, 5}, {0, 0, 0, 1, 1}},
        // One percent free below the limit: 100 entries become 99.
        {"entries with room", {.MaxBytes = 1ull << 30, .MaxEntries = 100}, 101, {}, {}},
        // Three images and their lines fit in 170,000 bytes; a fourth does not.
        {"bytes", {.MaxBytes = 170'000, .MaxEntries = 100}, 4, {2, 3, 4}, {0, 0, 0, 1}},
        // The newest entry stays even when it alone is over the limit.
        {"newest stays", {.MaxBytes = 1000, .MaxEntries = 100}, 2, {2}, {0, 1}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TJournal journal(folder.File("journal"), c.limits);
        std::vector<size_t> dropped;
        for (size_t i = 0; i < c.adds; ++i) {
            const TJournalAddResult added = journal.Add(Entry("S"), Image(uint8_t(i)));
            ASSERT_TRUE(added.Ok) << c.name << ": " << added.Problem;
            dropped.push_back(added.Dropped);
        }
        // This case leaves kept and dropped empty, so only the count and the oldest number are
        // checked.
        if (c.name == "entries with room") {
            EXPECT_EQ(journal.Entries().size(), 99u) << c.name;
            EXPECT_EQ(journal.Entries().front().Number, 3u) << c.name;
            continue;
        }
        EXPECT_EQ(Numbers(journal), c.kept) << c.name;
        EXPECT_EQ(dropped, c.dropped) << c.name;
        // What the journal says is what the folder holds.
        EXPECT_EQ(Numbers(TJournal(folder.File("journal"))), c.kept) << c.name;
        // Entry 1 is dropped in each case checked here, and its image file goes with it.
        EXPECT_FALSE(fs::exists(journal.ImagePath(1))) << c.name;
        // The newest image was seeded with adds - 1 because i counts from 0.
        EXPECT_EQ(journal.Image(journal.Entries().back()).Bytes, Image(uint8_t(c.adds - 1))) << c.name;
    }
}

// Another program appended meanwhile: the next entry follows its entries.
TEST(Journal, AnotherWritersEntriesSeenBeforeAdding) {
    TempFolder folder;
    // Two objects on one folder; window never reopens, yet its next entry is 3 and its list
    // includes 2, so Add first picks up what the other wrote.
    TJournal window(folder.File("journal"));
    TJournal commandLine(folder.File("journal"));
    ASSERT_TRUE(window.Add(Entry("A"), {}).Ok);
    ASSERT_TRUE(commandLine.Add(Entry("B"), {}).Ok);
    const TJournalAddResult added = window.Add(Entry("C"), {});
    EXPECT_EQ(added.Number, 3u);
    EXPECT_EQ(Numbers(window), (std::vector<uint64_t>{1, 2, 3}));
}

TEST(JournalFilter, WordsSiteAndSinceNewestFirst) {
    std::vector<TJournalEntry> entries;
    const struct {
        const char* site;
        const char* port;
        TDateTime time;
    } rows[] = {
        {"Hala A", "/dev/ttyUSB0", EncodeDateTime(2026, 1, 5, 8, 0, 0)},
        {"Szkoła", "/dev/ttyUSB1", EncodeDateTime(2026, 6, 1, 9, 30, 0)},
        {"Hala B", "/dev/ttyUSB1", EncodeDateTime(2026, 12, 1, 10, 0, 0)},
    };
    // Numbers and times both rise, so 3, 2, 1 is newest first.
    uint64_t number = 0;
    for (const auto& row : rows) {
        entries.push_back(Entry(row.site, row.time));
        entries.back().Number = ++number;
        entries.back().Port = row.port;
    }
    const auto numbers = [&](const TJournalFilter& filter) {
        std::vector<uint64_t> shown;
        // Keeps the order FilterJournal returns.
        for (const TJournalEntry* entry : FilterJournal(entries, filter)) shown.push_back(entry->Number);
        return shown;
    };
    struct Case {
        TJournalFilter filter;
        std::vector<uint64_t> shown;
    };
    const auto filter = [](std::string words, std::string site = {}, std::optional<TDateTime> since = {}) {
        return TJournalFilter{std::move(words), std::move(site), since};
    };
    // Words ignore case and extra blanks, and every word must match some field: site, port, time
    // text or customer. The customer is shared, so "dąbrowa" shows all. Site compares only the
    // site. Since is inclusive of its day, so entry 2 at 9:30 on June 1 stays.
    const Case cases[] = {
        {filter(""), {3, 2, 1}},
        {filter("hala"), {3, 1}},
        {filter("  HALA   usb1 "), {3}},
        {filter("2026-06"), {2}},
        {filter("dąbrowa"), {3, 2, 1}},
        {filter("nowhere"), {}},
        {filter("", "hala b"), {3}},
        {filter("", "Nowak"), {}},  // the installer is not the site
        {filter("", "", EncodeDate(2026, 6, 1)), {3, 2}},
        {filter("hala", "", EncodeDate(2026, 6, 1)), {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.shown) << c.filter.Words << "|" << c.filter.Site;
}

TEST(JournalSettings, LimitsAndKeepPreviousFromThePreferences) {
    struct Case {
        std::string ini;
        TJournalSettings settings;
    };
    // No section gives the defaults, and MaxMegabytes counts mebibytes (20 becomes 20 << 20
    // bytes). Zero megabytes, 100001 entries and an unreadable KeepPrevious all give the defaults.
    const Case cases[] = {
        {"", {}},
        {"[Journal]\nMaxMegabytes=20\nMaxEntries=300\nKeepPrevious=0\n", {{20ull << 20, 300}, false}},
        {"[journal]\nmaxmegabytes=0\nMaxEntries=100001\nKeepPrevious=maybe\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadJournalSettings(TIniFile::Parse(c.ini)), c.settings) << c.ini;
    TIniFile ini;
    const TJournalSettings changed{{7ull << 20, 9}, false};
    // Writing then reading must round-trip.
    WriteJournalSettings(ini, changed);
    EXPECT_EQ(ReadJournalSettings(ini), changed);
}

// What an operation showed decides its entry: its notice and no error is ok, a question
// answered No is the user's stop, anything else failed; a write counts the packets taken.
TEST(JournalRecorder, EntryFromWhatTheOperationShowed) {
    LoadLanguage(kEnglish);
    // The retry question's last line, whose answer decides between retried and cancelled.
    const std::string again = Text(sTryAgain);
    struct Case {
        std::string name;
        std::function<void(TJournalRecorder&)> run;
        TJournalResult result;
        int packet;
        std::string detail;
    };
    // Packet is 208 after success. It is one less than the packet being sent once progress was
    // shown (5 gives 4), and 0 when none was shown. A declined question's detail drops the
    // try-again line, and showing nothing counts as failed.
    const Case cases[] = {
        {"ok",
         [](TJournalRecorder& r) {
             r.Progress();
             r.Message(false, "done");
         },
         TJournalResult::Ok, 208, ""},
        {"error before any packet", [](TJournalRecorder& r) { r.Message(true, "Wrong firmware"); },
         TJournalResult::Failed, 0, "Wrong firmware"},
        {"declined retry",
         [&](TJournalRecorder& r) {
             r.Progress();
             r.Question("Write failed\nCRC error\n" + again, false);
         },
         TJournalResult::Cancelled, 4, "Write failed\nCRC error"},
        {"retried, then ok",
         [&](TJournalRecorder& r) {
             r.Question("CRC error\n" + again, true);
             r.Progress();
             r.Message(false, "done");
         },
         TJournalResult::Ok, 208, ""},
        {"nothing shown", [](TJournalRecorder&) {}, TJournalResult::Failed, 0, ""},
    };
    for (const Case& c : cases) {
        TJournalRecorder recorder;
        // End before any Begin gives no record.
        EXPECT_FALSE(recorder.End(0, "COM 1", 5, {}).has_value()) << "nothing begun";
        recorder.Begin(TJournalOperation::Write, "a.ksc", Image(1));
        recorder.Identified({"ZK400", 104, EncodeDate(2019, 7, 11)});
        c.run(recorder);
        // Packet 5 was being sent; after a success the engine stands one past the last.
        const int packetNo = c.result == TJournalResult::Ok ? 209 : 5;
        const std::optional<TJournalRecord> record =
            recorder.End(EncodeDate(2026, 1, 2), "COM 1", packetNo, {"Hala", "Gmina", "Jan"});
        ASSERT_TRUE(record) << c.name;
        const TJournalEntry& e = record->Entry;
        EXPECT_EQ(e.Result, c.result) << c.name;
        EXPECT_EQ(e.Packet, c.packet) << c.name;
        // 208 packets for this image whatever the outcome.
        EXPECT_EQ(e.Packets, 208) << c.name;
        EXPECT_EQ(e.Detail, c.detail) << c.name;
        EXPECT_EQ(e.File, "a.ksc") << c.name;
        EXPECT_EQ(e.Port, "COM 1") << c.name;
        EXPECT_EQ(e.DeviceName, "ZK400") << c.name;
        EXPECT_EQ(e.Firmware, 104) << c.name;
        EXPECT_EQ(e.Site, "Hala") << c.name;
        EXPECT_EQ(e.Installer, "Jan") << c.name;
        EXPECT_EQ(record->Image, Image(1)) << c.name;
        // End clears the recorder, so the next case begins afresh.
        EXPECT_FALSE(recorder.Active()) << c.name;
    }
}

// A read keeps what came from the device; a clock set keeps no image.
TEST(JournalRecorder, ImageOfAReadAndOfAClockSet) {
    TJournalRecorder recorder;
    auto image = std::make_unique<TDeviceSettings>();
    // Filling every byte lets the kept image be compared byte for byte.
    std::memset(image.get(), 0x21, sizeof(TDeviceSettings));
    recorder.Begin(TJournalOperation::Read, "");
    recorder.ConfigurationRead(*image, 101);
    recorder.Message(false, "read");
    const auto read = recorder.End(0, "COM 2", 0, {});
    ASSERT_TRUE(read);
    // The expected image is 53179 bytes of 0x21, and a read counts no packets.
    EXPECT_EQ(read->Image, std::vector<uint8_t>(53179, 0x21));
    EXPECT_EQ(read->Entry.Packets, 0);
    // A clock set begins with no file or image, and its notice alone makes it Ok.
    recorder.Begin(TJournalOperation::ClockSet, "");
    recorder.Message(false, "set");
    const auto clock = recorder.End(0, "COM 2", 0, {});
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->Image.empty());
    EXPECT_EQ(clock->Entry.Result, TJournalResult::Ok);
}

TEST(JournalSettings, FolderAsThePreferencesAre) {
    struct Case {
        std::string variable, program;
        bool writable;
        std::string folder;
    };
    // A set variable wins. Otherwise the folder is journal inside the program folder when that is
    // writable, with no doubled separator and backslashes kept. A read-only program folder, or
    // /usr/bin even when writable, gives journal in the data folder.
    const Case cases[] = {
        {"/tmp/j", "/home/jan/velor", true, "/tmp/j"},
        {"", "/home/jan/velor", true, "/home/jan/velor/journal"},
        {"", "/home/jan/velor/", true, "/home/jan/velor/journal"},
        {"", "/home/jan/velor", false, "/home/jan/.local/share/velor/journal"},
        {"", "/usr/bin", true, "/home/jan/.local/share/velor/journal"},
        {"", "C:\\Velor\\", true, "C:\\Velor\\journal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalFolder(c.variable, c.program, c.writable, "/home/jan/.local/share/velor"), c.folder)
            << c.program;
}

}  // namespace
}  // namespace velor
