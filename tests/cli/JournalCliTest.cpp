// velor-cli's journal against zk400-sim: each device operation adds its entry, the
// journal commands read them back, and an entry's configuration restores a device.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "core/Common.h"
#include "i18n/Languages.h"
#include "support/CliRun.h"
#include "support/Simulator.h"

namespace velor {
namespace {

using test::CliResult;
using test::HasPseudoTerminals;
using test::kBinDir;
using test::ReadFile;
using test::RunCli;
using test::Simulator;
using test::WriteFile;

// 53184 bytes in 256-byte packets make 207 full packets plus one of 192 bytes, so a full write
// counts 208.
constexpr int kPackets104 = 208;  // 53184 bytes in packets of 256

// Copies a journal image into a QByteArray so it can be compared with files read through ReadFile.
QByteArray Bytes(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

class JournalCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
        ASSERT_TRUE(QFile::exists(kBinDir + "/zk400-sim")) << "zk400-sim was not built";
        ASSERT_TRUE(FDir.isValid());
        // velor-cli processes started later inherit this variable, so their journal goes to a
        // journal folder inside the temporary directory. The folder is not created here, which
        // NoJournalAddsNothing relies on.
        qputenv("VELOR_JOURNAL_DIR", Folder().toUtf8());
        // English is loaded so that Text() returns the strings the CLI prints, which the Detail
        // and error comparisons need.
        LoadLanguage(kEnglish);
    }
    // Unsetting the variable keeps later tests from inheriting a folder that QTemporaryDir
    // removes.
    void TearDown() override { qunsetenv("VELOR_JOURNAL_DIR"); }
    QString Folder() const { return FDir.filePath("journal"); }
    QString File(const char* name) const { return FDir.filePath(name); }
    // Each call opens the journal folder anew, so it sees every entry the CLI processes have added
    // so far.
    std::vector<TJournalEntry> Entries() const { return TJournal(Folder().toStdString()).Entries(); }
    QByteArray Image(const TJournalEntry& entry) const {
        return Bytes(TJournal(Folder().toStdString()).Image(entry).Bytes);
    }
    // The simulator's default configuration with relay 1 yearly and one schedule byte changed, so
    // that a write is seen to land (a tariff relay's days would follow the tariff again).
    void MakeFiles() {
        // The read uses --no-journal, so this preparation adds no entry and the tests can count
        // entries from zero.
        Simulator sim({});
        ASSERT_EQ(RunCli({"read", "--no-journal", "--port", sim.Path(), "-o", File("default.ksc")}).ExitCode,
                  0);
        QByteArray changed = ReadFile(File("default.ksc"));
        changed[1264] = char(rmYearly);
        // Inverting every bit of the byte makes it differ from the original, whatever value it
        // held.
        changed[1312] = char(~changed[1312]);
        ASSERT_TRUE(WriteFile(File("changed.ksc"), changed));
    }

    QTemporaryDir FDir;
};

TEST_F(JournalCli, EachOperationAddsItsEntry) {
    MakeFiles();
    Simulator sim({"--save", File("saved.ksc")});
    ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("read.ksc")}).ExitCode, 0);
    ASSERT_EQ(RunCli({"write", "--port", sim.Path(), File("changed.ksc")}).ExitCode, 0);
    ASSERT_EQ(RunCli({"verify", "--port", sim.Path(), File("changed.ksc")}).ExitCode, 0);
    ASSERT_EQ(RunCli({"clock", "set", "--port", sim.Path()}).ExitCode, 0);
    ASSERT_EQ(RunCli({"clock", "get", "--port", sim.Path()}).ExitCode, 0);  // nothing to keep

    const std::vector<TJournalEntry> entries = Entries();
    // Five commands give four entries: read, write, verify and clock set.
    ASSERT_EQ(entries.size(), 4u);
    const struct {
        TJournalOperation operation;
        QString file;
        int packet, packets;
        QByteArray image;
    } expected[] = {
        {TJournalOperation::Read, File("read.ksc"), 0, 0, ReadFile(File("default.ksc"))},
        {TJournalOperation::Write, File("changed.ksc"), kPackets104, kPackets104,
         ReadFile(File("changed.ksc"))},
        {TJournalOperation::Verify, File("changed.ksc"), 0, 0, ReadFile(File("changed.ksc"))},
        {TJournalOperation::ClockSet, "", 0, 0, {}},
    };
    // Numbers start at 1 in command order. The full write reports 208 of 208 packets, while the
    // other operations report 0. The clock set keeps no image, so only its zero size is checked.
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const TJournalEntry& entry = entries[i];
        EXPECT_EQ(entry.Number, i + 1);
        EXPECT_EQ(entry.Operation, expected[i].operation);
        EXPECT_EQ(entry.Result, TJournalResult::Ok);
        EXPECT_EQ(entry.Port, sim.Path().toStdString());
        EXPECT_EQ(entry.DeviceName, "ZK400");
        EXPECT_EQ(entry.Firmware, 104);
        EXPECT_EQ(entry.FirmwareDate, EncodeDate(2019, 7, 11));
        EXPECT_EQ(entry.File, expected[i].file.toStdString());
        EXPECT_EQ(entry.Packet, expected[i].packet);
        EXPECT_EQ(entry.Packets, expected[i].packets);
        EXPECT_EQ(entry.Detail, "");
        EXPECT_EQ(entry.ImageSize, uint32_t(expected[i].image.size()));
        if (!expected[i].image.isEmpty()) EXPECT_EQ(Image(entry), expected[i].image);
    }
}

// A write that fails or that the user stops is journaled with the packet it reached and
// the configuration that was to be written.
TEST_F(JournalCli, FailedAndCancelledWrites) {
    MakeFiles();
    const std::string crcQuestion = Text(sWriteConfigFailed) + "\n" + Text(sCrcError);
    const struct {
        QStringList sim;
        TJournalResult result;
        int packet;
        std::string detail;
    } cases[] = {
        {{"--firmware", "1.03"},
         TJournalResult::Failed,
         0,
         Text(sWriteConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
             FormatText(Text(sVersionsDiffer), {"01.03", "01.04"})},
        {{"--wcf-status", "5:04"}, TJournalResult::Cancelled, 4, crcQuestion},
        // Asked three times to repeat its answer, then "try again?" answered No.
        {{"--silent-after", "11"},
         TJournalResult::Cancelled,
         10,
         Text(sWriteConfigFailed) + "\n" + Text(sNoWriteAnswer)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sim.join(' ').toStdString());
        // Entries pile up across the cases in one folder, so each case checks that exactly one
        // entry was added and then takes the last.
        const size_t before = Entries().size();
        Simulator sim(c.sim);
        // Every case exits 1. The entry keeps 208 as its packet total whatever packet the write
        // stopped at, and its image is the file that was to be written.
        EXPECT_EQ(RunCli({"write", "--port", sim.Path(), File("changed.ksc")}).ExitCode, 1);
        const std::vector<TJournalEntry> entries = Entries();
        ASSERT_EQ(entries.size(), before + 1);
        const TJournalEntry& entry = entries.back();
        EXPECT_EQ(entry.Operation, TJournalOperation::Write);
        EXPECT_EQ(entry.Result, c.result);
        EXPECT_EQ(entry.Packet, c.packet);
        EXPECT_EQ(entry.Packets, kPackets104);
        EXPECT_EQ(entry.Detail, c.detail);
        EXPECT_EQ(Image(entry), ReadFile(File("changed.ksc")));
    }
}

// --keep-previous journals what the device held; exported and written back, it restores
// the device byte for byte.
TEST_F(JournalCli, KeptConfigurationRestoresTheDevice) {
    MakeFiles();
    Simulator sim({"--save", File("saved.ksc")});
    // --keep-previous first reads the device, which gives entry 1, then writes, which gives entry
    // 2. The simulator saves its memory to saved.ksc, which then matches changed.ksc.
    ASSERT_EQ(RunCli({"write", "--keep-previous", "--port", sim.Path(), File("changed.ksc")}).ExitCode, 0);
    const std::vector<TJournalEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Operation, TJournalOperation::Read);
    EXPECT_EQ(entries[1].Operation, TJournalOperation::Write);
    EXPECT_EQ(ReadFile(File("saved.ksc")), ReadFile(File("changed.ksc")));

    // Given "restore" without an extension, export writes restore.ksc and prints that path.
    const CliResult exported = RunCli({"journal", "export", "1", "-o", File("restore")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    EXPECT_EQ(exported.Out, File("restore.ksc").toStdString() + "\n");
    // Writing entry 1's configuration back makes the saved memory equal both the default file and
    // the journaled image.
    ASSERT_EQ(RunCli({"write", "--port", sim.Path(), File("restore.ksc")}).ExitCode, 0);
    EXPECT_EQ(ReadFile(File("saved.ksc")), ReadFile(File("default.ksc")));
    EXPECT_EQ(ReadFile(File("saved.ksc")), Image(entries[0]));
}

TEST_F(JournalCli, NoJournalAddsNothing) {
    MakeFiles();
    Simulator sim({});
    const QStringList commands[] = {
        {"read", "-o", File("read.ksc")},
        {"write", File("changed.ksc")},
        {"verify", File("changed.ksc")},
        {"clock", "set"},
        {"write", "--port", sim.Path() + "-missing", File("changed.ksc")},
    };
    for (const QStringList& command : commands) {
        // --no-journal is appended to each command, and --port is added unless the command gives
        // its own. Results are ignored, since the last command names a port that does not exist,
        // and only the absent folder matters.
        QStringList args = command + QStringList{"--no-journal"};
        if (!args.contains("--port")) args += {"--port", sim.Path()};
        RunCli(args);
    }
    EXPECT_FALSE(QDir(Folder()).exists());
    // The two options together are refused as a usage error, with exit 2 and the message on the
    // first line of standard error.
    const CliResult both =
        RunCli({"write", "--keep-previous", "--no-journal", "--port", sim.Path(), File("changed.ksc")});
    EXPECT_EQ(both.ExitCode, 2);
    EXPECT_TRUE(both.Err.starts_with("velor-cli write: " + Text(sCliKeepPreviousNoJournal) + "\n"))
        << both.Err;
}

TEST_F(JournalCli, ListShowExportAndDiff) {
    MakeFiles();
    {
        // Entries are added through TJournal with chosen sites and times, and the block ends the
        // journal object before any velor-cli process reads the folder. Fields left at their
        // defaults list as "read ok", and Firmware 104 prints as 01.04.
        TJournal journal(Folder().toStdString());
        TJournalEntry entry;
        entry.Port = "/dev/ttyUSB0";
        entry.DeviceName = "ZK400";
        entry.Firmware = 104;
        const struct {
            const char* site;
            TDateTime time;
            const char* file;
        } rows[] = {
            {"Hala A", EncodeDateTime(2026, 1, 5, 8, 0, 0), "default.ksc"},
            {"Szkoła", EncodeDateTime(2026, 6, 1, 9, 30, 0), "changed.ksc"},
            {"Hala B", EncodeDateTime(2026, 12, 1, 10, 0, 0), "default.ksc"},
        };
        for (const auto& row : rows) {
            entry.Site = row.site;
            entry.Time = row.time;
            const QByteArray bytes = ReadFile(File(row.file));
            ASSERT_TRUE(
                journal.Add(entry, {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())})
                    .Ok);
        }
    }
    const std::string a = "1  2026-01-05 08:00:00  read ok  /dev/ttyUSB0  ZK400 01.04  Hala A\n";
    const std::string b = "2  2026-06-01 09:30:00  read ok  /dev/ttyUSB0  ZK400 01.04  Szkoła\n";
    const std::string c = "3  2026-12-01 10:00:00  read ok  /dev/ttyUSB0  ZK400 01.04  Hala B\n";
    // Listings run newest first. --site matches part of the site regardless of case, so "hala"
    // finds both halls. --since takes a date or a date with time, so 09:30:01 leaves out the entry
    // at 09:30:00.
    const struct {
        QStringList args;
        std::string out;
    } lists[] = {
        {{}, c + b + a},
        {{"list"}, c + b + a},
        {{"--site", "hala"}, c + a},
        {{"--since", "2026-06-01"}, c + b},
        {{"--since", "2026-06-01 09:30:01"}, c},
    };
    for (const auto& list : lists) {
        const CliResult result = RunCli(QStringList{"journal"} + list.args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out, list.out) << list.args.join(' ').toStdString();
    }
    // The lowercase query must match Szkoła through its ł and leave both Hala entries out.
    const CliResult json = RunCli({"journal", "--json", "--site", "szkoła"});
    EXPECT_NE(json.Out.find("\"site\": \"Szkoła\""), std::string::npos) << json.Out;
    EXPECT_EQ(json.Out.find("Hala"), std::string::npos) << json.Out;

    const CliResult show = RunCli({"journal", "show", "2"});
    EXPECT_EQ(show.ExitCode, 0);
    EXPECT_NE(show.Out.find("site: Szkoła\n"), std::string::npos) << show.Out;
    EXPECT_NE(show.Out.find("time: 2026-06-01 09:30:00\n"), std::string::npos) << show.Out;

    // "-" as output sends the stored configuration to standard output, byte for byte as
    // changed.ksc.
    const CliResult out = RunCli({"journal", "export", "2", "-o", "-"});
    EXPECT_EQ(out.ExitCode, 0);
    EXPECT_EQ(QByteArray::fromStdString(out.Out), ReadFile(File("changed.ksc")));

    // Entries 1 and 3 hold the same file, so diff exits 0. Entries 1 and 2 differ, so diff exits 1
    // and prints the differences.
    EXPECT_EQ(RunCli({"journal", "diff", "1", "3"}).ExitCode, 0);
    const CliResult differ = RunCli({"journal", "diff", "1", "2"});
    EXPECT_EQ(differ.ExitCode, 1);
    EXPECT_FALSE(differ.Out.empty());

    // A number with no entry exits 1, and the message names both the number and the journal
    // folder.
    const CliResult missing = RunCli({"journal", "show", "9"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err, "velor-cli journal: " +
                               FormatText(Text(sCliJournalNoEntry), {"9", Folder().toStdString()}) + "\n");
}

}  // namespace
}  // namespace velor
