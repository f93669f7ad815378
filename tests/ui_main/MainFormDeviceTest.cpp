// The device operations of the main window against the simulator on a
// pseudo-terminal.
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "MainFormSupport.h"

namespace velor::test {
namespace {

// Starts the simulator for each test. The test is skipped when the simulator is not built or
// prints no port. The first line the simulator prints is the port name that the form connects to.
class DeviceTest : public MainFormTest {
public:
    void SetUp() override {
        MainFormTest::SetUp();
        const QString program = QStringLiteral(VELOR_BIN_DIR "/zk400-sim");
        if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "zk400-sim not built";
        Simulator.start(program, Arguments);
        if (!Simulator.waitForStarted(5000) || !Simulator.waitForReadyRead(5000))
            GTEST_SKIP() << "no pseudo-terminal for the simulator";
        Port = QString::fromLocal8Bit(Simulator.readLine()).trimmed();
    }
    void TearDown() override {
        // The form is destroyed before the simulator is killed and reaped.
        Form.reset();
        Simulator.kill();
        Simulator.waitForFinished(5000);
    }
    bool WaitForMessage() {
        // Device operations finish asynchronously. A test may wait up to 60 s for the first
        // message dialog.
        return QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000);
    }

    // Firmware 01.01 differs from the form's 01.04, which the refusal test relies on.
    QStringList Arguments{QStringLiteral("--firmware"), QStringLiteral("01.01")};
    QProcess Simulator;
    QString Port;
};

TEST_F(DeviceTest, ReadingShowsTheDeviceConfiguration) {
    TMainForm& form = Start({}, Port);
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.04");
    form.btnReadDeviceClick();
    // The functions group is disabled while the read runs.
    EXPECT_FALSE(Find("gbFunctions")->isEnabled());
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
    EXPECT_EQ(Dialogs.messages[0].caption, "Velor v. 01.04.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
    // The simulator's firmware is now the one the pages work with.
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.01");
    // Firmware "01.01" is held as 101.
    EXPECT_EQ(form.DeviceInfo().Version, 101);
    EXPECT_TRUE(Find("gbDisplay")->isHidden());
    // The port is closed again once the read is done.
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");
}

TEST_F(DeviceTest, WritingToADeviceOfAnotherVersionIsRefused) {
    TMainForm& form = Start({}, Port);
    form.btnWriteDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text,
              "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiezgodna wersja urządzenia!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
    // A refused write leaves the chosen version, 104, unchanged.
    EXPECT_EQ(form.DeviceInfo().Version, 104);  // the chosen version stays
}

TEST_F(DeviceTest, ClockReadRunsTheDeviceClock) {
    TMainForm& form = Start({}, Port);
    // Page 3 holds the clock controls that btnReadDTDeviceClick fills.
    form.SetActivePage(3);
    form.btnReadDTDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt daty i czasu z urządzenia zakończony powodzeniem.");
    EXPECT_FALSE(Find<QLabel>("lblDevDateTime")->text().isEmpty());
}

}  // namespace
}  // namespace velor::test
