// The serial transport on a real pseudo-terminal served by zk400-sim.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "link/Frame.h"
#include "link/PortList.h"
#include "serial/SerialPortLister.h"
#include "serial/SerialTransport.h"
#include "support/Simulator.h"

namespace velor {
namespace {

// Upper bound in milliseconds for every wait on a signal from the transport or the simulator.
constexpr int kWaitMs = 10000;

class SerialTransportTest : public ::testing::Test {
protected:
    // Each test starts its own simulator and uses the pseudo-terminal path it serves. The whole
    // fixture is skipped on systems without pseudo-terminals.
    void SetUp() override {
        if (!test::HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
        FSim = std::make_unique<test::Simulator>(QStringList{});
        FPath = FSim->Path();
        ASSERT_FALSE(FPath.isEmpty());
    }

    std::unique_ptr<test::Simulator> FSim;
    QString FPath;
};

// Collects arriving bytes until `expected` many are there.
QByteArray Collect(TSerialTransport& transport, QSignalSpy& arrived, int expected) {
    QByteArray bytes;
    while (bytes.size() < expected && arrived.wait(kWaitMs)) {
        for (const QList<QVariant>& args : arrived) bytes += args.at(0).toByteArray();
        arrived.clear();
    }
    (void)transport;
    return bytes;
}

TEST_F(SerialTransportTest, ExchangesBytesAndReopens) {
    const Bytes answer = BuildAnswer("RID", "ZK400 v1.04 11.07.2019");
    TSerialTransport transport;
    QSignalSpy opened(&transport, &TSerialTransport::opened);
    QSignalSpy arrived(&transport, &TSerialTransport::bytesArrived);
    QSignalSpy closed(&transport, &TSerialTransport::closed);
    // Three rounds show that the transport opens again after a close. isOpen holds as soon as open
    // returns, while the opened and closed signals arrive through the event loop, closed exactly
    // once per close.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(transport.open(FPath), TSerialTransport::OpenResult::Opened);
        EXPECT_TRUE(transport.isOpen());
        ASSERT_TRUE(opened.wait(kWaitMs));
        transport.write(BuildRID());
        EXPECT_EQ(Collect(transport, arrived, int(answer.size())).toStdString(), answer);
        transport.close();
        EXPECT_FALSE(transport.isOpen());
        ASSERT_TRUE(closed.wait(kWaitMs));
        EXPECT_EQ(closed.size(), 1);
        closed.clear();
    }
    transport.close();  // closing a closed port reports nothing
    EXPECT_FALSE(closed.wait(100));
}

TEST_F(SerialTransportTest, VanishedPortCloses) {
    TSerialTransport transport;
    QSignalSpy closed(&transport, &TSerialTransport::closed);
    ASSERT_EQ(transport.open(FPath), TSerialTransport::OpenResult::Opened);
    FSim.reset();  // the simulator ends and its pseudo-terminal goes
    ASSERT_TRUE(closed.wait(kWaitMs));
    EXPECT_FALSE(transport.isOpen());
}

// A path in an empty temporary directory names nothing, which gives NoSuchPort rather than
// OpenError.
TEST_F(SerialTransportTest, MissingPortIsDistinct) {
    QTemporaryDir dir;
    TSerialTransport transport;
    EXPECT_EQ(transport.open(dir.filePath("ttyNone")), TSerialTransport::OpenResult::NoSuchPort);
    EXPECT_FALSE(transport.isOpen());
}

// A plain file, a directory and a device that is not a terminal are all refused as NotSerialPort.
// Each failure keeps the given name and system text.
TEST_F(SerialTransportTest, FailedOpenSaysWhy) {
    QTemporaryDir dir;
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString Port;
        TPortFailureKind Kind;
    };
    const Case cases[] = {
        {dir.filePath("plain"), TPortFailureKind::NotSerialPort},
        {dir.path(), TPortFailureKind::NotSerialPort},
        {"/dev/null", TPortFailureKind::NotSerialPort},  // a device, but no terminal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Port.toStdString());
        TSerialTransport transport;
        EXPECT_EQ(transport.open(c.Port), TSerialTransport::OpenResult::OpenError);
        EXPECT_EQ(transport.openFailure().Kind, c.Kind);
        EXPECT_EQ(transport.openFailure().Port, c.Port.toStdString());
        EXPECT_FALSE(transport.openFailure().SystemText.empty());
    }
    // The failure is forgotten once the port opens.
    TSerialTransport transport;
    ASSERT_EQ(transport.open(dir.filePath("plain")), TSerialTransport::OpenResult::OpenError);
    ASSERT_EQ(transport.open(FPath), TSerialTransport::OpenResult::Opened);
    // After a successful open the failure falls back to Other with empty text.
    EXPECT_EQ(transport.openFailure().Kind, TPortFailureKind::Other);
    EXPECT_EQ(transport.openFailure().SystemText, "");
}

// While one transport holds the pseudo-terminal, a second open is refused as busy and names that
// path.
TEST_F(SerialTransportTest, PortHeldByAnotherIsBusy) {
    TSerialTransport holder;
    ASSERT_EQ(holder.open(FPath), TSerialTransport::OpenResult::Opened);
    TSerialTransport second;
    EXPECT_EQ(second.open(FPath), TSerialTransport::OpenResult::OpenError);
    EXPECT_EQ(second.openFailure().Kind, TPortFailureKind::Busy);
    EXPECT_EQ(second.openFailure().Port, FPath.toStdString());
}

// The expected group is empty for group id 0, otherwise the group's name, or its number when the
// system has no name for it.
TEST_F(SerialTransportTest, RefusedPermissionNamesTheOwningGroup) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: the system grants every permission";
    const QByteArray path = QFile::encodeName(FPath);
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    const group* owner = ::getgrgid(info.st_gid);
    const std::string group = info.st_gid == 0 ? "" : owner ? owner->gr_name : std::to_string(info.st_gid);
    struct Case {
        mode_t Mode;
        std::string Group;  // empty: joining the group would not help
    };
    // With read and write for the group only, the failure names the owning group. With no
    // permission at all, joining the group would not help, so no group is named.
    for (const Case& c : {Case{S_IRGRP | S_IWGRP, group}, Case{0, ""}}) {
        SCOPED_TRACE(c.Mode);
        ASSERT_EQ(::chmod(path.constData(), c.Mode), 0);
        TSerialTransport transport;
        EXPECT_EQ(transport.open(FPath), TSerialTransport::OpenResult::OpenError);
        EXPECT_EQ(transport.openFailure().Kind, TPortFailureKind::NoPermission);
        EXPECT_EQ(transport.openFailure().Group, c.Group);
    }
    ::chmod(path.constData(), info.st_mode & 07777);
}

// SystemPortName removes the space in a COM name and leaves device paths as they are. With false,
// ListSerialPorts returns the platform's fallback list.
TEST(SerialPortLister, NamesAndFallback) {
    EXPECT_EQ(SystemPortName("COM 3"), "COM3");
    EXPECT_EQ(SystemPortName("/dev/ttyUSB0"), "/dev/ttyUSB0");
#ifndef Q_OS_WIN
    EXPECT_EQ(ListSerialPorts(false), FallbackDevicePaths());
#else
    EXPECT_EQ(ListSerialPorts(false), FallbackComPorts());
#endif
}

}  // namespace
}  // namespace velor
