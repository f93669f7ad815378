// velor-cli against zk400-sim over a pseudo-terminal: the real programs, the
// real serial transport, the real line.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

#include "core/Common.h"
#include "core/DateTime.h"
#include "i18n/Languages.h"
#include "serial/SerialTransport.h"
#include "support/CliRun.h"
#include "support/Simulator.h"

namespace velor {
namespace {

using test::CliResult;
using test::HasPseudoTerminals;
using test::kBinDir;
using test::ReadFile;
using test::RunCli;
using test::RunProgram;
using test::Simulator;
using test::WriteFile;

// Needs all six fields of "YYYY-MM-DD hh:mm:ss", or it returns nullopt. Text after the seconds,
// such as the trailing newline of the clock output, is ignored. Whether the date itself exists is
// left to TryEncodeDateTime.
std::optional<TDateTime> ParseTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return std::nullopt;
    return TryEncodeDateTime(y, mo, d, h, mi, s);
}

std::string Line(TextId id) {
    // The CLI prints each message as its own line on standard error, so the expected output is the
    // loaded-language text plus "\n".
    return Text(id) + "\n";
}

// After a write: how to check the device once the configuration is confirmed on it.
std::string VerifyHint(const QString& port, const QString& file) {
    // The hint text takes one argument, the full verify command for this port and file, and the
    // whole hint ends with a newline.
    return FormatText(Text(sVerifyHint),
                      {"velor-cli verify --port " + port.toStdString() + " " + file.toStdString()}) +
           "\n";
}

class DeviceCli : public ::testing::Test {
protected:
    void SetUp() override {
        // Pseudo-terminals stand in for the serial line. Without them the test is skipped rather
        // than failed.
        if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
        ASSERT_TRUE(QFile::exists(kBinDir + "/zk400-sim")) << "zk400-sim was not built";
        ASSERT_TRUE(FDir.isValid());
        // With English loaded, Text() in the test gives the same strings the CLI prints.
        LoadLanguage(kEnglish);
    }
    QString File(const char* name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};

// Where one firmware's file keeps the bytes the write test changes, together with the file's
// expected length.
struct TFirmwareCase {
    const char* Firmware;
    qsizetype FileSize;
    qsizetype ScheduleByte;  // first packed minute byte of relay 1 in the file
    qsizetype ModeByte;      // relay 1's mode in the file
};

TEST_F(DeviceCli, ReadWriteReadGivesIdenticalFiles) {
    const TFirmwareCase cases[] = {
        {"1.00", 53122, 1282, 1234}, {"01.01", 53179, 1312, 1264}, {"1.04", 53184, 1312, 1264}};
    for (const TFirmwareCase& c : cases) {
        SCOPED_TRACE(c.Firmware);
        const QString saved = File("saved.ksc");
        // The --save file holds what the simulator stored after a write. It is compared with the
        // written bytes and removed after each case.
        Simulator sim({"--firmware", c.Firmware, "--save", saved});
        ASSERT_FALSE(sim.Path().isEmpty());

        CliResult read = RunCli({"read", "--port", sim.Path(), "-o", File("first.ksc")});
        ASSERT_EQ(read.ExitCode, 0) << read.Err;
        EXPECT_EQ(read.Err, Line(sReadConfigOk));
        QByteArray first = ReadFile(File("first.ksc"));
        ASSERT_EQ(first.size(), c.FileSize);

        // Change one schedule byte so that the write is seen to land; a yearly relay
        // keeps it (a tariff relay's days would follow the tariff again).
        QByteArray changed = first;
        changed[c.ModeByte] = char(velor::rmYearly);
        // Inverting every bit makes the byte differ from the one read, whatever its value was.
        changed[c.ScheduleByte] = char(~changed[c.ScheduleByte]);
        ASSERT_TRUE(WriteFile(File("changed.ksc"), changed));
        CliResult write = RunCli({"write", "--port", sim.Path(), File("changed.ksc")});
        ASSERT_EQ(write.ExitCode, 0) << write.Err;
        // A successful write reports three things in order: the write succeeded, the new
        // configuration should be confirmed, and the verify command to run afterwards.
        EXPECT_EQ(write.Err, Text(sWriteConfigOk) + "\n" + Line(sConfirmNewConfig) +
                                 VerifyHint(sim.Path(), File("changed.ksc")));
        EXPECT_EQ(ReadFile(saved), changed);

        read = RunCli({"read", "--port", sim.Path(), "-o", File("second.ksc")});
        ASSERT_EQ(read.ExitCode, 0) << read.Err;
        EXPECT_EQ(ReadFile(File("second.ksc")), changed);
        // Removing the saved file keeps the next firmware's check from seeing this case's image.
        QFile::remove(saved);
    }
}

TEST_F(DeviceCli, InfoNamesTheDevice) {
    Simulator sim({"--firmware", "1.01", "--name", "ZK400-B", "--fwdate", "03.04.2016"});
    CliResult info = RunCli({"info", "--port", sim.Path()});
    EXPECT_EQ(info.ExitCode, 0) << info.Err;
    // The identification line is built from the simulator's --name, firmware and --fwdate options.
    EXPECT_EQ(info.Out, "ZK400-B v1.01 03.04.2016\n");
}

// "01.04", "1.04" and "1.0" name one version to the command line and to the simulator;
// "1.4" is firmware 01.40, which both refuse with the same words.
TEST_F(DeviceCli, FirmwareTextsMeanTheSameToTheCliAndTheSimulator) {
    struct Case {
        const char* Text;
        // A null identification marks a refused text; FileSize is then unused.
        const char* Identification;  // nullptr: refused
        qsizetype FileSize;
        const char* Refusal;
    };
    const Case cases[] = {
        {"01.04", "ZK400 v1.04 11.07.2019\n", 53184, nullptr},
        {"1.04", "ZK400 v1.04 11.07.2019\n", 53184, nullptr},
        {"1.0", "ZK400 v1.00 11.07.2019\n", 53122, nullptr},
        {"01.01", "ZK400 v1.01 11.07.2019\n", 53179, nullptr},
        {"1.4", nullptr, 0, "firmware \"1.4\" is version 01.40; the supported versions are 01.00 to 01.04\n"},
        {"1.05", nullptr, 0,
         "firmware \"1.05\" is version 01.05; the supported versions are 01.00 to 01.04\n"},
        {"1,04", nullptr, 0,
         "\"1,04\" is not a firmware version; the supported versions are 01.00 to 01.04\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString file = File("new.ksc");
        // Removing the file first means the existence check below sees only what this case's `new`
        // did.
        QFile::remove(file);
        const CliResult made = RunCli({"new", "--firmware", c.Text, "-o", file});
        if (!c.Identification) {
            EXPECT_EQ(made.ExitCode, 2);
            // The CLI's message only has to begin with the refusal, while the simulator's standard
            // error must match it exactly.
            EXPECT_TRUE(made.Err.starts_with(std::string("velor-cli new: ") + c.Refusal)) << made.Err;
            EXPECT_FALSE(QFile::exists(file));
            // The simulator is started directly with the same text and must refuse it with the
            // same words, printing nothing on standard output.
            const CliResult sim = RunProgram("zk400-sim", {"--firmware", c.Text});
            EXPECT_EQ(sim.ExitCode, 2);
            EXPECT_EQ(sim.Err, std::string("zk400-sim: ") + c.Refusal);
            EXPECT_EQ(sim.Out, "");
            continue;
        }
        EXPECT_EQ(made.ExitCode, 0) << made.Err;
        EXPECT_EQ(ReadFile(file).size(), c.FileSize);
        Simulator sim({"--firmware", c.Text});
        const CliResult info = RunCli({"info", "--port", sim.Path()});
        EXPECT_EQ(info.ExitCode, 0) << info.Err;
        EXPECT_EQ(info.Out, c.Identification);
        CliResult read = RunCli({"read", "--port", sim.Path(), "-o", File("read.ksc")});
        EXPECT_EQ(read.ExitCode, 0) << read.Err;
        // The image read from a simulator started with this text equals the file `new` made from
        // it, so both programs build the same default image.
        EXPECT_EQ(ReadFile(File("read.ksc")), ReadFile(file));
    }
}

// The device's own text is read by the same rule: "v1.4" is firmware 01.40.
TEST_F(DeviceCli, IdentifiedVersionFollowsTheSameRule) {
    struct Case {
        const char* Reported;
        std::string InfoOut;
        std::string InfoErr;
        int ExitCode;
    };
    // "1.040" is still 01.04. "1.4" is identified, printed as v1.40 and refused as incompatible
    // with exit 1. "1,04" prints no identification at all.
    const Case cases[] = {
        {"01.04", "ZK400 v1.04 11.07.2019\n", "", 0},
        {"1.040", "ZK400 v1.04 11.07.2019\n", "", 0},
        {"1.4", "ZK400 v1.40 11.07.2019\n", Line(sIncompatibleVersion), 1},
        {"1,04", "", Line(sBadDeviceInfo), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reported);
        Simulator sim({"--report-version", c.Reported});
        const CliResult info = RunCli({"info", "--port", sim.Path()});
        EXPECT_EQ(info.ExitCode, c.ExitCode);
        EXPECT_EQ(info.Out, c.InfoOut);
        EXPECT_EQ(info.Err, c.InfoErr);
    }
    // With --json every failure is the error object; a device not supported is named inside it.
    {
        Simulator unsupported({"--report-version", "1.4"});
        const CliResult info = RunCli({"info", "--port", unsupported.Path(), "--json"});
        EXPECT_EQ(info.ExitCode, 1);
        const QJsonObject failure = QJsonDocument::fromJson(QByteArray::fromStdString(info.Out)).object();
        // QJsonObject::keys() comes back sorted, so the list is exactly these three keys and no
        // others.
        EXPECT_EQ(failure.keys(), (QStringList{"code", "device", "error"})) << info.Out;
        EXPECT_EQ(failure["error"].toString().toStdString(), Text(sIncompatibleVersion));
        EXPECT_EQ(failure["code"].toInt(), 1);
        const QJsonObject device = failure["device"].toObject();
        EXPECT_EQ(device["identification"].toString(), "ZK400 v1.40 11.07.2019");
        EXPECT_EQ(device["firmware"].toString(), "01.40");
        // Passing true as the default means a missing "supported" field also fails the check.
        EXPECT_FALSE(device["supported"].toBool(true));
        Simulator garbled({"--report-version", "1,04"});
        const CliResult bad = RunCli({"info", "--port", garbled.Path(), "--json"});
        EXPECT_EQ(bad.ExitCode, 1);
        const QJsonObject badFailure = QJsonDocument::fromJson(QByteArray::fromStdString(bad.Out)).object();
        EXPECT_EQ(badFailure["error"].toString().toStdString(), Text(sBadDeviceInfo));
        EXPECT_EQ(badFailure["code"].toInt(), 1);
    }
    Simulator sim({"--report-version", "1.4"});
    const CliResult read = RunCli({"read", "--port", sim.Path(), "-o", File("never.ksc")});
    EXPECT_EQ(read.ExitCode, 1);
    // Read names the device's version "01.40" in the incompatibility message, and no output file
    // is created.
    EXPECT_EQ(read.Err, Text(sReadConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
                            FormatText(Text(sDeviceVersionOnly), {"01.40"}) + "\n");
    EXPECT_FALSE(QFile::exists(File("never.ksc")));
}

// A file with a value the pages cannot show is refused with the field named.
TEST_F(DeviceCli, ShowRefusesAValueOutOfRange) {
    // `new` without --firmware writes a 53184-byte file, the 01.04 size.
    ASSERT_EQ(RunCli({"new", "-o", File("good.ksc")}).ExitCode, 0);
    QByteArray bytes = ReadFile(File("good.ksc"));
    ASSERT_EQ(bytes.size(), 53184);
    CliResult shown = RunCli({"show", File("good.ksc")});
    EXPECT_EQ(shown.ExitCode, 0) << shown.Err;

    // 1264 is relay 1's mode byte in a file of this size, so the next byte is relay 2's. 17 is not
    // a mode.
    bytes[1264 + 1] = 17;  // relay 2's mode
    ASSERT_TRUE(WriteFile(File("bad.ksc"), bytes));
    shown = RunCli({"show", File("bad.ksc")});
    EXPECT_EQ(shown.ExitCode, 2);
    EXPECT_EQ(shown.Err, "Unable to load configuration file!\nRelay 2: mode 17\n");
    EXPECT_EQ(shown.Out, "");
}

TEST_F(DeviceCli, ClockSetThenGet) {
    Simulator sim({});
    CliResult set = RunCli({"clock", "set", "--port", sim.Path(), "--time", "2031-05-06 07:08:09"});
    ASSERT_EQ(set.ExitCode, 0) << set.Err;
    EXPECT_EQ(set.Err, Line(sWriteDTOk));

    CliResult get = RunCli({"clock", "get", "--port", sim.Path()});
    ASSERT_EQ(get.ExitCode, 0) << get.Err;
    EXPECT_EQ(get.Err, Line(sReadDTOk));
    // The device clock runs on between the two commands.
    ASSERT_EQ(get.Out.size(), 20u) << get.Out;
    auto read = ParseTime(get.Out);
    auto setTo = ParseTime("2031-05-06 07:08:09");
    ASSERT_TRUE(read.has_value()) << get.Out;
    EXPECT_GE(*read, *setTo);
    // 30.0 / 86400 is 30 seconds as a fraction of a day, the time the device clock may run on
    // between set and get.
    EXPECT_LT(*read, *setTo + 30.0 / 86400);
}

TEST_F(DeviceCli, ClockSetDefaultsToNow) {
    Simulator sim({});
    ASSERT_EQ(RunCli({"clock", "set", "--port", sim.Path()}).ExitCode, 0);
    // 30 February does not exist, so --time is refused as bad input with exit 2.
    EXPECT_EQ(RunCli({"clock", "set", "--port", sim.Path(), "--time", "2031-02-30 00:00:00"}).ExitCode, 2);
}

TEST_F(DeviceCli, ClockOutOfRangeAsksAndFails) {
    Simulator sim({});
    CliResult set = RunCli({"clock", "set", "--port", sim.Path(), "--time", "2100-01-01 00:00:00"});
    EXPECT_EQ(set.ExitCode, 1);
    // In English throughout: the window's one Polish line is English here.
    EXPECT_EQ(set.Err, Text(sWriteDTFailed) + "\nDate out of range!\n\n" + Line(sTryAgain) +
                           Line(sAnsweredNoWithoutTerminal));
}

TEST_F(DeviceCli, DeviceErrorReports) {
    struct Case {
        QStringList SimOptions;
        QStringList TCommand;
        std::string Err;
    };
    // Each simulator fault is matched to its report: a locked configuration on clock set (with the
    // unlock hint and the retry question), an unknown clock error code, an invalid date, a
    // malformed firmware date in the identification, and an unsupported version on read.
    const Case cases[] = {
        {{"--locked"},
         {"clock", "set"},
         Text(sWriteDTFailed) + "\n" + Text(sConfigLocked) + "\n" + Text(sUnlockConfig) + "\n\n" +
             Line(sTryAgain) + Line(sAnsweredNoWithoutTerminal)},
        {{"--edt-error", "07"}, {"clock", "get"}, Text(sUnknownDTError) + "\n" + Text(sErrorCode) + "07\n"},
        {{"--invalid-date"}, {"clock", "get"}, Line(sBadDTFormat)},
        {{"--fwdate", "11-07-2019"}, {"info"}, Line(sBadDeviceInfo)},
        {{"--report-version", "1.05"},
         {"read", "-o", "never.ksc"},
         Text(sReadConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
             FormatText(Text(sDeviceVersionOnly), {"01.05"}) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SimOptions.join(' ').toStdString());
        Simulator sim(c.SimOptions);
        // --port and the simulator's path are appended after the command words of each case.
        CliResult result = RunCli(c.TCommand + QStringList{"--port", sim.Path()});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
    }
    // "never.ksc" was passed relative to the working directory, so that is where its absence is
    // checked.
    EXPECT_FALSE(QFile::exists("never.ksc"));
}

TEST_F(DeviceCli, SimulatorStartsWithGivenImage) {
    {
        Simulator sim({"--firmware", "1.01"});
        ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("default.ksc")}).ExitCode, 0);
    }
    QByteArray image = ReadFile(File("default.ksc"));
    // One changed byte shows the read returned the given image and not the simulator's default.
    image[2000] = char(0x5A);
    ASSERT_TRUE(WriteFile(File("given.ksc"), image));
    Simulator sim({"--firmware", "1.01", "--image", File("given.ksc")});
    ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("back.ksc")}).ExitCode, 0);
    EXPECT_EQ(ReadFile(File("back.ksc")), image);

    // An image of another firmware's size is refused.
    Simulator refused({"--firmware", "1.04", "--image", File("given.ksc")});
    // given.ksc has the 01.01 size (53179), not 01.04's (53184). The simulator refuses to start,
    // and its path stays empty.
    EXPECT_TRUE(refused.Path().isEmpty());
}

TEST_F(DeviceCli, ChecksumFaultsAreRecovered) {
    // A corrupted identification answer is simply asked for again.
    {
        Simulator sim({"--corrupt-answer", "1"});
        CliResult info = RunCli({"info", "--port", sim.Path()});
        EXPECT_EQ(info.ExitCode, 0) << info.Err;
        EXPECT_EQ(info.Out, "ZK400 v1.04 11.07.2019\n");
    }
    // A corrupted write answer is answered with SCF.
    {
        Simulator sim({"--corrupt-answer", "10"});
        // This first simulator only supplies the image. The write uses a fresh simulator started
        // with the same fault.
        RunCli({"read", "--port", sim.Path(), "-o", File("image.ksc")});
        Simulator again({"--corrupt-answer", "10"});
        CliResult write = RunCli({"write", "--port", again.Path(), File("image.ksc")});
        EXPECT_EQ(write.ExitCode, 0) << write.Err;
    }
}

TEST_F(DeviceCli, BrokenPacketsAreRecovered) {
    {
        Simulator sim({});
        ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("plain.ksc")}).ExitCode, 0);
    }
    // Packet 2 arrives in two parts 300 ms apart; of packet 5 only the first half arrives.
    Simulator sim({"--split-answer", "3", "--half-answer", "6"});
    CliResult read = RunCli({"read", "--port", sim.Path(), "-o", File("broken.ksc")});
    ASSERT_EQ(read.ExitCode, 0) << read.Err;
    // Despite the split and half answers, the bytes read equal those of the undisturbed read.
    EXPECT_EQ(ReadFile(File("broken.ksc")), ReadFile(File("plain.ksc")));
}

// One answer cut in half, at the first, a middle and the last packet: the device is asked
// to repeat it and the write goes on; the device stores exactly the file's bytes.
TEST_F(DeviceCli, AWriteSurvivesOneHalfAnswer) {
    {
        Simulator sim({});
        ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("image.ksc")}).ExitCode, 0);
    }
    for (const char* answer : {"2", "105", "209"}) {
        SCOPED_TRACE(answer);
        QFile::remove(File("saved.ksc"));
        Simulator sim({"--half-answer", answer, "--save", File("saved.ksc")});
        CliResult write = RunCli({"write", "--port", sim.Path(), File("image.ksc")});
        EXPECT_EQ(write.ExitCode, 0) << write.Err;
        // The stored image must equal the file exactly, so the repeated packet was neither lost
        // nor stored twice.
        EXPECT_EQ(ReadFile(File("saved.ksc")), ReadFile(File("image.ksc")));
    }
}

TEST_F(DeviceCli, ImageChecksumErrorRetriedOnRequest) {
    // The question the CLI asks when the device reports a checksum error on the written image.
    const std::string question = Text(sWriteConfigFailed) + "\n" + Text(sCrcError) + "\n" + Line(sTryAgain);
    {
        Simulator sim({});
        ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("image.ksc")}).ExitCode, 0);
    }
    {
        Simulator sim({"--wcf-status", "5:04", "--save", File("saved.ksc")});
        // --retry 1 answers the question yes once. The output shows the question, then the usual
        // success lines, and the stored image matches the file.
        CliResult write = RunCli({"write", "--port", sim.Path(), "--retry", "1", File("image.ksc")});
        EXPECT_EQ(write.ExitCode, 0) << write.Err;
        EXPECT_EQ(write.Err, question + Text(sWriteConfigOk) + "\n" + Line(sConfirmNewConfig) +
                                 VerifyHint(sim.Path(), File("image.ksc")));
        EXPECT_EQ(ReadFile(File("saved.ksc")), ReadFile(File("image.ksc")));
    }
    {
        Simulator sim({"--wcf-status", "5:04"});
        CliResult write = RunCli({"write", "--port", sim.Path(), File("image.ksc")});
        EXPECT_EQ(write.ExitCode, 1);
        // Without --retry and without a terminal, the question is answered no and the write fails
        // with exit 1.
        EXPECT_EQ(write.Err, question + Line(sAnsweredNoWithoutTerminal));
    }
}

TEST_F(DeviceCli, SilentDeviceTimesOut) {
    ASSERT_TRUE(WriteFile(File("old.ksc"), "keep me"));
    Simulator sim({"--silent-after", "0"});
    // The simulator never answers. Read reports the lost connection with exit 1, and the existing
    // output file keeps its content.
    CliResult read = RunCli({"read", "--port", sim.Path(), "-o", File("old.ksc")});
    EXPECT_EQ(read.ExitCode, 1);
    EXPECT_EQ(read.Err, Line(sConnectionLost));
    EXPECT_EQ(ReadFile(File("old.ksc")), QByteArray("keep me"));
}

TEST_F(DeviceCli, FirmwareMismatchStopsWrite) {
    {
        Simulator sim({"--firmware", "1.04"});
        ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("v104.ksc")}).ExitCode, 0);
    }
    Simulator sim({"--firmware", "1.03", "--save", File("saved.ksc")});
    CliResult write = RunCli({"write", "--port", sim.Path(), File("v104.ksc")});
    EXPECT_EQ(write.ExitCode, 1);
    // A 01.04 file is refused by a 01.03 device, and both versions are named in the message.
    // Nothing is saved.
    EXPECT_EQ(write.Err, Text(sWriteConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
                             FormatText(Text(sVersionsDiffer), {"01.03", "01.04"}) + "\n");
    EXPECT_FALSE(QFile::exists(File("saved.ksc")));
}

// The output is checked before the port is opened: the port here does not exist, and
// the file's problem is what is reported.
TEST_F(DeviceCli, ReadRefusesAnOutputItCannotWrite) {
    ASSERT_TRUE(WriteFile(File("plain"), "a file"));
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.ksc"));
    struct Case {
        QString Output;
        QString Path;  // as reported
        const char* Reason;
    };
    const Case cases[] = {
        {File("missing/new.ksc"), File("missing/new.ksc"), "No such file or directory"},
        {File("plain/new.ksc"), File("plain/new.ksc"), "Not a directory"},
        {File("folder"), File("folder.ksc"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Output.toStdString());
        const CliResult read = RunCli({"read", "--port", File("no-such-port"), "-o", c.Output});
        EXPECT_EQ(read.ExitCode, 2);
        EXPECT_EQ(read.Err, Text(sConfigSaveFailed) + " (" + c.Path.toStdString() + ": " + c.Reason + ")\n");
        EXPECT_EQ(read.Out, "");
    }
    EXPECT_EQ(ReadFile(File("plain")), QByteArray("a file"));
}

TEST_F(DeviceCli, ReadRefusesAnOutputWithoutPermission) {
    // Root bypasses file permissions, so these refusals could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions are not enforced";
    ASSERT_TRUE(QDir(FDir.path()).mkdir("locked"));
    ASSERT_TRUE(WriteFile(File("readonly.ksc"), "keep me"));
    ASSERT_TRUE(QFile::setPermissions(File("readonly.ksc"), QFileDevice::ReadOwner));
    // Owner read and execute only: files cannot be created inside "locked".
    ASSERT_TRUE(QFile::setPermissions(File("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    for (const QString& output : {File("locked/new.ksc"), File("readonly.ksc")}) {
        SCOPED_TRACE(output.toStdString());
        const CliResult read = RunCli({"read", "--port", File("no-such-port"), "-o", output});
        EXPECT_EQ(read.ExitCode, 2);
        EXPECT_EQ(read.Err, Text(sConfigSaveFailed) + " (" + output.toStdString() + ": Permission denied)\n");
    }
    EXPECT_EQ(ReadFile(File("readonly.ksc")), QByteArray("keep me"));
    // Gives the owner write permission on "locked" again once the checks are done.
    QFile::setPermissions(File("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// "-o -": the image and nothing else on the standard output, the texts on standard error.
TEST_F(DeviceCli, ReadToStandardOutput) {
    Simulator sim({"--firmware", "1.01"});
    ASSERT_EQ(RunCli({"read", "--port", sim.Path(), "-o", File("file.ksc")}).ExitCode, 0);
    const CliResult read = RunCli({"read", "--port", sim.Path(), "-o", "-"});
    EXPECT_EQ(read.ExitCode, 0) << read.Err;
    EXPECT_EQ(read.Err, Line(sReadConfigOk));
    EXPECT_EQ(QByteArray::fromStdString(read.Out), ReadFile(File("file.ksc")));
    // 53179 is the 01.01 file size. Standard output carries the image alone.
    EXPECT_EQ(read.Out.size(), 53179u);
    EXPECT_FALSE(QFile::exists("-.ksc"));
    // "-" names standard output, not a file, so neither "-" nor "-.ksc" may appear in the working
    // directory.
    EXPECT_FALSE(QFile::exists("-"));
}

// "Connection error!" is followed by the system's reason.
TEST_F(DeviceCli, PortErrorsSayWhy) {
    ASSERT_TRUE(WriteFile(File("plain"), "not a port"));
    CliResult info = RunCli({"info", "--port", File("plain")});
    EXPECT_EQ(info.ExitCode, 1);
    // A regular file given as the port is reported as not a serial port, after the connection
    // error line.
    EXPECT_EQ(info.Err,
              Text(sConnectionError) + "\n" + File("plain").toStdString() + " is not a serial port!\n");

    Simulator sim({});
    TSerialTransport holder;
    // While this transport holds the port open, velor-cli finds it in use. With --lang pl the same
    // report comes in Polish.
    ASSERT_EQ(holder.open(sim.Path()), TSerialTransport::OpenResult::Opened);
    info = RunProgram("velor-cli", {"--lang", "pl", "info", "--port", sim.Path()});
    EXPECT_EQ(info.ExitCode, 1);
    EXPECT_EQ(info.Err,
              "Błąd połączenia!\nPort " + sim.Path().toStdString() + " jest zajęty przez inny program!\n");
    EXPECT_EQ(info.Out, "");
}

TEST_F(DeviceCli, UsageAndMissingPort) {
    // Both fail as usage or input errors with 2. A port that does not exist gives exit 1 and the
    // no-such-port text.
    EXPECT_EQ(RunCli({"read", "--port", "/dev/null-port"}).ExitCode, 2);  // no -o
    EXPECT_EQ(RunCli({"write", "--port", "/dev/null-port", File("missing.ksc")}).ExitCode, 2);
    CliResult info = RunCli({"info", "--port", File("no-such-port")});
    EXPECT_EQ(info.ExitCode, 1);
    EXPECT_EQ(info.Err, Line(sNoSuchPort));
}

}  // namespace
}  // namespace velor
