// The device operations of the main window against the simulator on a
// pseudo-terminal.
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstring>

#include "app/ConfigDocument.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "support/MainFormSupport.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/MainLinkHost.h"
#include "ui/widgets/TerminalView.h"

namespace velor::test {
namespace {

// The simulator is started as firmware 01.01 while the pages begin at 01.04. A read therefore
// switches the version, and a write is refused.
class DeviceTest : public SimulatorFormTest {
public:
    DeviceTest() { Arguments = {QStringLiteral("--firmware"), QStringLiteral("01.01")}; }
    // Waits up to 60 s for any message recorded by the test dialogs. It does not clear the list,
    // so callers clear it first when an earlier message may still be there.
    bool WaitForMessage() {
        return QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000);
    }

    // Waits for the engine to finish: the port closed and the controls unlocked.
    bool WaitForIdle() {
        return QTest::qWaitFor([this] { return Find("gbFunctions")->isEnabled(); }, 60000);
    }
};

TEST_F(DeviceTest, ReadingShowsTheDeviceConfiguration) {
    TMainForm& form = Start({}, Port);
    // Before any read, the pages work with 01.04 while the simulator runs 01.01.
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.04");
    form.btnReadDeviceClick();
    // Checked straight after the click: the controls lock at once, before the read finishes.
    EXPECT_FALSE(Find("gbFunctions")->isEnabled());
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
    // The caption names the program's version, which does not follow the device's version.
    EXPECT_EQ(Dialogs.messages[0].caption, "Velor v. 01.04.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
    // The simulator's firmware is now the one the pages work with.
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.01");
    // Held as 101, in the same way that 01.04 is held as 104 elsewhere in these tests.
    EXPECT_EQ(form.Document().Version(), 101);
    EXPECT_TRUE(Find("gbDisplay")->isHidden());
    // The status after the port has been closed.
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");
}

// A device holding values the pages cannot show: they are shown changed, and a
// warning after the success notice lists each of them.
class OutOfRangeDeviceTest : public DeviceTest {
public:
    // Stores a configuration with three values the pages cannot show and hands it to the simulator
    // as its image. The firmware is 01.04, so the versions match.
    OutOfRangeDeviceTest() {
        auto settings = MakeDefaultSettings(104);
        // Relay 2 gets mode 17, relay 1 a cyclic on-period of 0, and the time zone 20 minutes.
        settings->Mode[1] = 17;
        settings->Cyclic[0].PeriodOn = 0;
        settings->Locale.TimeZone.Minute = 20;
        auto image = std::make_unique<TDeviceSettings>();
        const QString path = AppPath() + QStringLiteral("device.ksc");
        EXPECT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
        Arguments = {QStringLiteral("--firmware"), QStringLiteral("01.04"), QStringLiteral("--image"), path};
    }
};

TEST_F(OutOfRangeDeviceTest, ReadingShowsTheChangedValuesAndWarns) {
    TMainForm& form = Start({}, Port);
    form.btnReadDeviceClick();
    // Waits for two messages: the success notice, then the warning.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Dialogs.messages.size() >= 2; }, 60000));
    ASSERT_TRUE(WaitForIdle());
    // Still exactly two once the engine is idle: no further notice follows the warning.
    ASSERT_EQ(Dialogs.messages.size(), 2);
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
    EXPECT_EQ(Dialogs.messages[1].caption, "Velor v. 01.04.1");
    EXPECT_EQ(Dialogs.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(Dialogs.messages[1].text,
              "Konfiguracja odczytana z urządzenia zawiera wartości poza dopuszczalnym zakresem. "
              "Aby je pokazać, zmieniono:\n"
              "Przekaźnik 1: cykliczny naprzemienny, czas włączenia 0\n"
              "Przekaźnik 2: tryb 17\n"
              "Strefa czasowa: min. 20");
    // Mode 17 is replaced: relay 2's radio lands on item 8, and the settings hold rmInactive.
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 8);
    // The on-period of 0 is raised to 1, both on the page and in the settings.
    EXPECT_EQ(Spin("spePeriodOn1")->Value(), 1);
    // The time zone minute 20 is shown as 15.
    EXPECT_EQ(Combo("cbTZMinute")->Text(), "15");
    EXPECT_EQ(form.Settings().Mode[1], rmInactive);
    EXPECT_EQ(int(form.Settings().Cyclic[0].PeriodOn), 1);
}

// Runs twice with a fresh form, each time with a different page in front when the read starts.
TEST_F(DeviceTest, ReadingUnlinksTheRelaysWhateverPageIsInFront) {
    for (int page : {3, 1}) {
        SCOPED_TRACE(page);
        TMainForm& form = Start({}, Port);
        // 7 has bits 0 to 2 set, so every relay starts linked to all three. After the read, relay
        // r keeps only its own bit, 1 << r; relay 2 (r = 1) gives 2.
        for (int r = 0; r < kRelayCount; ++r) ASSERT_EQ(form.Document().LinkMask(r), 7);
        form.SetActivePage(page);
        // Cleared, so the notice from the previous run cannot end this wait.
        Dialogs.messages.clear();
        form.btnReadDeviceClick();
        ASSERT_TRUE(WaitForMessage());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
        EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
        for (int r = 0; r < kRelayCount; ++r) EXPECT_EQ(form.Document().LinkMask(r), 1 << r) << r;
        // A mode chosen now stays on its own relay.
        form.SetActivePage(0);
        EXPECT_FALSE(Check("chbRelay2")->isChecked());
        const int second = Radio("rgMode2")->ItemIndex();
        // Chooses index 0 or 1, whichever differs from relay 2's current mode. Relay 2 must keep
        // its own mode.
        Radio("rgMode1")->SetItemIndex(second == 1 ? 0 : 1);
        EXPECT_EQ(Radio("rgMode2")->ItemIndex(), second);
    }
}

// Entering and leaving the preview during a read leaves everything locked, so no
// editor can be opened on the configuration the read replaces; the read copies into
// the working configuration, which keeps its address.
TEST_F(DeviceTest, PreviewDuringAReadKeepsTheControlsLocked) {
    TMainForm& form = Start({}, Port);
    const TSettings* working = &form.Settings();
    form.btnReadDeviceClick();
    // Enters and leaves page 4 twice while the read runs, checking the controls each time.
    for (int page : {4, 3, 4, 0}) {
        form.SetActivePage(page);
        // Checked before waiting for the read's notice. Each of these stays disabled whichever
        // page is in front.
        for (const char* name :
             {"gbFunctions", "btnCalendar", "btnDayEdit", "btnTariffEdit1", "gbConnection"})
            EXPECT_FALSE(Find(name)->isEnabled()) << page << ' ' << name;
    }
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
    EXPECT_EQ(&form.Settings(), working);
    // The calendar button is enabled again only once the engine is idle.
    EXPECT_TRUE(Find("btnCalendar")->isEnabled());
}

// The device reports 01.01 and the pages hold 01.04. The write is refused with both versions
// named, and the pages keep 01.04.
TEST_F(DeviceTest, WritingToADeviceOfAnotherVersionIsRefused) {
    TMainForm& form = Start({}, Port);
    form.btnWriteDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text,
              "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!\nNiezgodna wersja urządzenia! "
              "Urządzenie: 01.01, wybrana: 01.04.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
    EXPECT_EQ(form.Document().Version(), 104);  // the chosen version stays
}

// Page 3 holds the device's date and time label, which the read fills in.
TEST_F(DeviceTest, ClockReadRunsTheDeviceClock) {
    TMainForm& form = Start({}, Port);
    form.SetActivePage(3);
    form.btnReadDTDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt daty i czasu z urządzenia zakończony powodzeniem.");
    EXPECT_FALSE(Find<QLabel>("lblDevDateTime")->text().isEmpty());
}

TEST_F(DeviceTest, InDebugModeTheTerminalShowsTheFirstOperationsCharacters) {
    // The ini text passed to Start turns on WithDebug, which gives the progress window its
    // terminal.
    TMainForm& form = Start("[Main]\nWithDebug=1\n", Port);
    form.btnReadDTDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    TProgressForm* progress = form.Link().ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->TerminalActive());  // switched off when the port closed
    progress->Flush();
    const QString shown = progress->findChild<TTerminalView*>(QStringLiteral("adtMonitor"))->toPlainText();
    // The trace must begin with the RID request and its answer, and it must contain the RDT
    // request.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<SOH>RID<STX>ZK400"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<SOH>RDT<STX>"))) << shown.toStdString();
}

}  // namespace
}  // namespace velor::test

namespace velor::test {
namespace {

// A device of the chosen version 01.04 that stores what is written to it.
class DeviceWriteTest : public DeviceTest {
public:
    // Replaces the arguments set by DeviceTest's constructor, which runs first. The simulator then
    // matches the pages' 01.04 and saves what it receives to SavePath.
    DeviceWriteTest() { Arguments = {QStringLiteral("--save"), SavePath()}; }
    QString SavePath() const { return Folder.filePath(QStringLiteral("written.img")); }
};

TEST_F(DeviceWriteTest, WrittenConfigurationReachesTheDeviceAndReadsBack) {
    TMainForm& form = Start({}, Port);
    // Page 3 holds the latitude spins, set to 47°13'.
    form.SetActivePage(3);
    Spin("speLatitDegree")->SetValue(47);
    Spin("speLatitMinute")->SetValue(13);
    form.btnWriteDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    // One message only: the success notice, with the verify question in it.
    ASSERT_EQ(Dialogs.messages.size(), 1);
    // The success notice offers to verify; answered No, nothing more happens.
    EXPECT_EQ(Dialogs.messages[0].text,
              "Zapis konfiguracji do urządzenia zakończony powodzeniem.\nZatwierdź nową konfigurację w "
              "urządzeniu.\n\n"
              "Po zatwierdzeniu konfiguracji w urządzeniu porównać ją z ustawieniami programu?");
    EXPECT_EQ(Dialogs.messages[0].caption, "Velor v. 01.04.1");
    // Answering No leaves no compare window.
    EXPECT_EQ(form.CompareForm(), nullptr);
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");

    // The device holds exactly the packed image of the pages.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(SavePath()); }, 10000));
    QFile saved(SavePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const auto packed = form.Document().Pack();
    // The pages packed and laid out for version 104. The sizes are compared first, so memcmp reads
    // within both buffers.
    const auto expected = ImageBytes(*packed, 104);
    ASSERT_EQ(size_t(bytes.size()), expected.size());
    EXPECT_EQ(std::memcmp(bytes.constData(), expected.data(), expected.size()), 0);
    auto image = std::make_unique<TDeviceSettings>();
    // The saved bytes are copied into a fresh TDeviceSettings through its version-104 layout, so
    // the latitude fields can be read.
    std::memcpy(ImageBytes(*image, 104).data(), bytes.constData(), expected.size());
    const TCoordinate latitude = image->Locale.Coordinates.Latitude;  // packed: copied out
    EXPECT_EQ(int(latitude.Degree), 47);
    EXPECT_EQ(int(latitude.Minute), 13);

    // Reading it back brings the written values to the pages again.
    Spin("speLatitDegree")->SetValue(10);
    Spin("speLatitMinute")->SetValue(0);
    Dialogs.messages.clear();
    form.btnReadDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
    EXPECT_EQ(Spin("speLatitDegree")->Value(), 47);
    EXPECT_EQ(Spin("speLatitMinute")->Value(), 13);
}

// F9 writes after a question answered No by default; the button writes at once.
TEST_F(DeviceWriteTest, TheWriteKeyAsksFirstAndTheButtonDoesNot) {
    TMainForm& form = Start({}, Port);
    ShowActive();
    QTest::keyClick(&form, Qt::Key_F9);  // answered No
    // One question, answered No: nothing is written, and the port stays closed.
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Zapisać konfigurację do urządzenia na porcie " + Port + "?");
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");

    Dialogs.answers << true << false;  // write; do not verify
    QTest::keyClick(&form, Qt::Key_F9);
    // Three messages: the question, its answer, then the success notice with the verify offer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Dialogs.messages.size() >= 3; }, 60000));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(
        Dialogs.messages[2].text.startsWith("Zapis konfiguracji do urządzenia zakończony powodzeniem."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(SavePath()); }, 10000));

    Dialogs.messages.clear();
    // The button writes at once, so the first message is already the success notice.
    Find<QPushButton>("btnWriteDevice")->click();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(
        Dialogs.messages[0].text.startsWith("Zapis konfiguracji do urządzenia zakończony powodzeniem."));

    // The question's text follows the interface language.
    Pick("cbProgramLanguage", "English");
    Dialogs.messages.clear();
    ShowActive();  // the progress window had the focus
    QTest::keyClick(&form, Qt::Key_F9);
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Write the configuration to the device on port " + Port + "?");
}

// At 100% the progress window is out of the way of the result and of the verify question.
TEST_F(DeviceWriteTest, NoMessageBoxOpensUnderTheProgressWindow) {
    TMainForm& form = Start({}, Port);
    form.show();
    QList<bool> progressInView;
    // For each message shown, records whether the progress window was visible at that moment.
    Dialogs.whenShown = [&] {
        const TProgressForm* progress = form.Link().ProgressWindow();
        progressInView << (progress && progress->isVisible());
    };
    form.btnReadDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    form.btnWriteDeviceClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Dialogs.messages.size() >= 2; }, 60000));
    ASSERT_TRUE(WaitForIdle());
    // Two messages, the read's notice and the write's notice, and neither opened with the progress
    // window in view.
    EXPECT_EQ(progressInView, (QList<bool>{false, false}));
    // Removed, because the hook refers to the form by reference.
    Dialogs.whenShown = nullptr;
}

TEST_F(DeviceWriteTest, ClockWriteSetsTheDeviceClockToTheComputerClock) {
    // Fixed before Start, so the form takes this as the computer's time.
    Clock = QDateTime(QDate(2031, 7, 9), QTime(10, 20, 30));
    TMainForm& form = Start({}, Port);
    form.SetActivePage(3);
    form.btnWriteDTDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Zapis daty i czasu do urządzenia zakończony powodzeniem.");
    EXPECT_EQ(Dialogs.messages[0].caption, "Velor v. 01.04.1");
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Information);
    // Writing changes only the device.
    EXPECT_TRUE(Find<QLabel>("lblDevDateTime")->text().isEmpty());

    // The device now runs from the time that was sent.
    Dialogs.messages.clear();
    form.btnReadDTDeviceClick();
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt daty i czasu z urządzenia zakończony powodzeniem.");
    const QString shown = Find<QLabel>("lblDevDateTime")->text();
    QStringList near;
    // 61 texts, from Clock to Clock + 60 s. The device's shown time must match one of them, which
    // allows for the seconds the exchange takes.
    for (int s = 0; s <= 60; ++s) near << DateTimeText(Clock.addSecs(s));
    EXPECT_TRUE(near.contains(shown)) << shown.toStdString() << " is not " << near[0].toStdString();
}

// A transfer is never ended silently: closing asks first (No by default), and Yes stops
// it, says what the device holds and then closes the window.
TEST_F(DeviceWriteTest, ClosingDuringAReadAsksFirstAndLeavesThePagesAsTheyWere) {
    Arguments << QStringLiteral("--line-rate") << QStringLiteral("9600");  // a read of about two minutes
    TMainForm& form = Start({}, Port);
    form.show();
    form.SetActivePage(3);
    Spin("speLatitDegree")->SetValue(47);
    form.btnReadDeviceClick();
    // Waits until the status shows that the read has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusText().startsWith("Odczyt konfiguracji "); }, 20000));
    EXPECT_FALSE(form.close());  // answered No: the read goes on
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Trwa komunikacja z urządzeniem. Przerwać?");
    // The read still runs after No.
    EXPECT_TRUE(form.Link().Engine().IsBusy());
    EXPECT_TRUE(form.isVisible());

    Dialogs.answers << true;
    EXPECT_FALSE(form.close());  // the port closes first
    // The window hides once the port has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
    EXPECT_FALSE(form.Link().PortOpen());
    EXPECT_FALSE(form.Link().Engine().IsBusy());
    EXPECT_EQ(Dialogs.messages.size(), 2);  // the two questions, no message
    EXPECT_EQ(form.StatusText(), "Przerwano.");
    // The read was stopped before it replaced the pages, so the edit survives.
    EXPECT_EQ(Spin("speLatitDegree")->Value(), 47);
    EXPECT_TRUE(QFileInfo::exists(IniPath()));  // the window closed normally
}

// At 9600 the write is slow enough to cancel partway through.
TEST_F(DeviceWriteTest, CancellingAWriteStopsAtAPacketAndSaysWhatTheDeviceHolds) {
    Arguments << QStringLiteral("--line-rate") << QStringLiteral("9600");
    TMainForm& form = Start({}, Port);
    form.show();
    form.btnWriteDeviceClick();
    // Waits until the status reaches packet 3, so some packets have already been accepted.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form.StatusText().startsWith("Zapis konfiguracji 3/"); }, 20000));
    TProgressForm* progress = form.Link().ProgressWindow();
    ASSERT_NE(progress, nullptr);
    QPushButton* cancel = progress->findChild<QPushButton*>("btnCancel");
    ASSERT_NE(cancel, nullptr);
    // Yes to the question the cancel button asks.
    Dialogs.answers << true;
    cancel->click();
    ASSERT_TRUE(WaitForIdle());
    // Two messages: the cancel question and the error saying how far the write got.
    ASSERT_EQ(Dialogs.messages.size(), 2);
    EXPECT_EQ(Dialogs.messages[0].text,
              "Trwa zapis do urządzenia. Przerwać? Urządzenie może zostać z niepełną konfiguracją.");
    const QRegularExpression stopped(
        "^Zapis przerwany: urządzenie przyjęło ([0-9]+) z 208 pakietów i ma niepełną konfigurację\\. "
        "Zapisz konfigurację ponownie\\.$");
    const QRegularExpressionMatch match = stopped.match(Dialogs.messages[1].text);
    ASSERT_TRUE(match.hasMatch()) << Dialogs.messages[1].text.toStdString();
    // The status had reached packet 3. The count must be at least 2 and fewer than all 208.
    EXPECT_GE(match.captured(1).toInt(), 2);
    EXPECT_LT(match.captured(1).toInt(), 208);
    EXPECT_EQ(Dialogs.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(form.StatusText(), "Przerwano.");
    EXPECT_FALSE(QFileInfo::exists(SavePath()));  // no complete image ever reached the device
    EXPECT_FALSE(form.Link().PortOpen());
}

// Without a port the device commands say so and change nothing: no question naming an
// empty port, no links unticked, no status left at "Otwieranie portu...".
TEST_F(MainFormTest, DeviceCommandsWithoutAPortSaySoAndChangeNothing) {
    // DetectCOM=1 with the port list cleared leaves no port to use.
    TMainForm& form = Start("[Main]\nDetectCOM=1\n");
    Combo("cbCOMPort")->clear();
    ShowActive();
    // Every device command, F9 included. Each must give the same single error.
    const std::function<void()> commands[] = {
        [&] { form.btnReadDeviceClick(); },    [&] { form.btnWriteDeviceClick(); },
        [&] { form.CompareWithDevice(); },     [&] { form.btnReadDTDeviceClick(); },
        [&] { form.btnWriteDTDeviceClick(); }, [&] { QTest::keyClick(&form, Qt::Key_F9); },
    };
    for (const auto& command : commands) {
        // Cleared for each command, so exactly one message is counted for it.
        Dialogs.messages.clear();
        command();
        ASSERT_EQ(Dialogs.messages.size(), 1);
        EXPECT_EQ(Dialogs.messages[0].text, "Nie znaleziono portu COM z urządzeniem.");
        EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(form.StatusText(), "Nie znaleziono portu COM z urządzeniem.");
        // Nothing has changed: the controls are enabled and every relay link is still ticked.
        EXPECT_TRUE(Find("gbFunctions")->isEnabled());
        for (const char* link : {"chbRelay1", "chbRelay2", "chbRelay3"})
            EXPECT_TRUE(Check(link)->isChecked());
    }
}

// Simulators whose configuration read fails: the pages stay as they were.
struct FailedRead {
    // Used as the test name's suffix by the instantiation below.
    const char* name;
    // Replaces the simulator arguments set by DeviceTest.
    QStringList arguments;
    // The error message the read must end with.
    const char* message;
    // The status of the request the device leaves unanswered; its time-outs are then
    // ticked through at once. Null when the device answers.
    const char* silentAt = nullptr;
};

// Runs the same read once for each FailedRead case.
class DeviceFailedReadTest : public DeviceTest, public ::testing::WithParamInterface<FailedRead> {
public:
    // GetParam is read in the constructor, before SetUp, so the simulator starts with the case's
    // arguments.
    DeviceFailedReadTest() { Arguments = GetParam().arguments; }
};

TEST_P(DeviceFailedReadTest, LeavesThePagesAsTheyWere) {
    TMainForm& form = Start({}, Port);
    form.SetActivePage(3);
    Spin("speLatitDegree")->SetValue(47);
    // A heap copy of the whole configuration, taken before the read and compared byte for byte at
    // the end.
    const auto before = std::make_unique<TSettings>(form.Settings());
    form.btnReadDeviceClick();
    if (GetParam().silentAt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusText() == GetParam().silentAt; }, 60000));
        // Runs the time-outs through at once, so the test does not wait for them in real time.
        form.findChild<TMainLinkHost*>()->RunOutTicks();
    }
    ASSERT_TRUE(WaitForMessage());
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, GetParam().message);
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(Spin("speLatitDegree")->Value(), 47);
    // A failed read changes neither the chosen version nor the document's version.
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.04");
    EXPECT_EQ(form.Document().Version(), 104);
    EXPECT_EQ(std::memcmp(&form.Settings(), before.get(), sizeof(TSettings)), 0);
}

// "NewerFirmware" reports 1.05, outside the supported 01.00..01.04. "SilentMidway" stops answering
// at packet 40 of 208, so its silentAt is the status for that packet. The last lambda names each
// case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Faults, DeviceFailedReadTest,
    ::testing::Values(
        FailedRead{
            "NewerFirmware",
            {QStringLiteral("--report-version"), QStringLiteral("1.05")},
            "Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\nNiezgodna wersja urządzenia! "
            "Urządzenie: 01.05, obsługiwane: 01.00..01.04."},
        FailedRead{"SilentMidway",
                   {QStringLiteral("--firmware"), QStringLiteral("01.01"), QStringLiteral("--silent-after"),
                    QStringLiteral("40")},
                   "Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!\n"
                   "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!\n"
                   "Przerwano na pakiecie 40/208.",
                   "Odczyt konfiguracji 40/208..."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velor::test
