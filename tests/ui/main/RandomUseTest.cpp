// Random use of the main window and its editors with a fixed seed: clicks, drags,
// keys and page changes, a device read against the simulator in the middle (with
// the user still clicking), then a normal close. Under the sanitizers any use of
// freed memory or undefined behaviour fails the run; afterwards the configuration
// must still save, load back and pack to the same bytes.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <random>
#include <set>

#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "support/MainFormSupport.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/MainLinkHost.h"

namespace velor::test {
namespace {

// A user who does something random with whatever is visible and enabled.
class TRandomUser {
public:
    explicit TRandomUser(uint32_t seed) : FRandom(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    // One gesture on one control of `window`.
    void Act(QWidget* window) {
        const QList<QWidget*> controls = Controls(window);
        if (controls.isEmpty()) return;
        QPointer<QWidget> target = controls[Below(int(controls.size()))];
        const int gesture = Below(100);
        if (gesture < 40) {
            QTest::mouseClick(target, Qt::LeftButton, {}, Inside(target));
        } else if (gesture < 48) {
            QTest::mouseDClick(target, Qt::LeftButton, {}, Inside(target));
        } else if (gesture < 52) {
            QTest::mouseClick(target, Qt::RightButton, {}, Inside(target));
        } else if (gesture < 70) {
            Drag(target);
        } else {
            target->setFocus();
            for (int i = 1 + Below(4); i > 0 && target; --i) QTest::keyClick(target, RandomKey());
        }
        QCoreApplication::processEvents();
    }

private:
    static QList<QWidget*> Controls(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->window() == window && w->isVisible() && w->isEnabled() && w->width() > 0 &&
                w->height() > 0)
                controls.append(w);
        return controls;
    }
    QPoint Inside(const QWidget* w) { return {Below(w->width()), Below(w->height())}; }
    void Drag(QPointer<QWidget> target) {
        QTest::mousePress(target, Qt::LeftButton, {}, Inside(target));
        for (int step = 0; step < 3 && target; ++step) QTest::mouseMove(target, Inside(target));
        if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, Inside(target));
    }
    Qt::Key RandomKey() {
        static constexpr Qt::Key kKeys[] = {
            Qt::Key_0,      Qt::Key_1,      Qt::Key_5,      Qt::Key_9,         Qt::Key_Up,
            Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right,  Qt::Key_PageUp,    Qt::Key_PageDown,
            Qt::Key_Home,   Qt::Key_End,    Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Space,
            Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Minus,
            Qt::Key_A};
        return kKeys[Below(int(std::size(kKeys)))];
    }

    std::mt19937 FRandom;
};

// Drives every modal window that opens (a few hundred gestures, then closes it) and
// closes every pop-up menu, from a timer that also runs inside their event loops.
class TModalDriver {
public:
    TModalDriver(TRandomUser& user, int gestures) : FUser(user), FGestures(gestures) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start(5);
    }
    QStringList Driven;  // class names of the windows driven, in order

private:
    void Poll() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || FDriving.count(modal)) return;
        FDriving.insert(modal);
        Driven << QLatin1String(modal->metaObject()->className());
        QPointer<QWidget> window = modal;
        for (int i = 0; i < FGestures && window && window->isVisible(); ++i) FUser.Act(window);
        if (window && window->isVisible()) window->close();
        FDriving.erase(modal);
    }

    TRandomUser& FUser;
    int FGestures;
    QTimer FTimer;
    std::set<QWidget*> FDriving;
};

class RandomUseTest : public SimulatorFormTest {
public:
    // Opens an editor from its button as the user does; the driver works inside it.
    void OpenEditor(int page, int mode, const QString& button) {
        Form->SetActivePage(page);
        if (mode >= 0) Radio(QStringLiteral("rgMode%1").arg(page + 1))->SetItemIndex(mode);
        auto* open = Find<QPushButton>(button);
        ASSERT_TRUE(open->isVisible() && open->isEnabled()) << button.toStdString();
        open->click();
    }
};

TEST_F(RandomUseTest, SeededClicksKeysAndADeviceReadLeaveAWorkingConfiguration) {
    TMainForm& form = Start({}, Port);
    form.show();
    TRandomUser user(20261213);
    TModalDriver driver(user, 200);

    for (int i = 0; i < 300; ++i) {
        if (i % 25 == 0) form.SetActivePage(user.Below(5));
        user.Act(&form);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Link().Engine().IsBusy(); }, 60000));
    OpenEditor(0, 2, QStringLiteral("btnDayEdit"));
    OpenEditor(1, kModePositionTariff, QStringLiteral("btnTariffEdit1"));
    OpenEditor(3, -1, QStringLiteral("btnCalendar"));
    for (const char* name : {"velor::TDayEditForm", "velor::TTariffForm", "velor::TCalendarForm"})
        EXPECT_TRUE(driver.Driven.contains(QLatin1String(name))) << name;

    // A read from the device while the user goes on clicking.
    Combo("cbCOMPort")->SelectText(Port);
    Find<QPushButton>("btnReadDevice")->click();
    for (int i = 0; i < 100 && form.Link().Engine().IsBusy(); ++i) user.Act(&form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Link().Engine().IsBusy(); }, 60000));

    for (int i = 0; i < 200; ++i) user.Act(&form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Link().Engine().IsBusy(); }, 60000));

    // Whatever the user left, the window either saves it or says why not.
    Dialogs.messages.clear();
    const QString saved = Folder.filePath(QStringLiteral("after-random-use.ksc"));
    Dialogs.fileNames.enqueue(saved);
    form.btnSaveFileClick();
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    if (Dialogs.messages.isEmpty()) {
        ASSERT_TRUE(QFileInfo::exists(saved));
        auto loaded = std::make_unique<TSettings>();
        auto image = std::make_unique<TDeviceSettings>();
        TDeviceInfo info;
        ASSERT_TRUE(LoadConfigFile(saved.toStdString(), *loaded, info, *image).Ok);
        auto repacked = std::make_unique<TDeviceSettings>(*image);
        PackSettings(*loaded, info.Version, *repacked);
        const auto original = ImageBytes(*image, info.Version), again = ImageBytes(*repacked, info.Version);
        EXPECT_TRUE(std::equal(original.begin(), original.end(), again.begin(), again.end()));
    } else {
        EXPECT_FALSE(QFileInfo::exists(saved));
        EXPECT_EQ(Dialogs.messages.first().icon, MessageIcon::Error);
    }
    form.close();
    EXPECT_TRUE(QFileInfo::exists(IniPath()));
}

// A paced line, so that a transfer lasts long enough to be interrupted.
class RandomTransferTest : public RandomUseTest {
public:
    RandomTransferTest() { Arguments = {QStringLiteral("--line-rate"), QStringLiteral("38400")}; }
};

// Reads and writes started, stopped from the progress window (its button, Escape, its
// close box) or by closing the main window, with Yes and No at random, among clicks.
// Nothing crashes or leaks, every transfer ends, and a stopped write never reports success.
TEST_F(RandomTransferTest, SeededTransfersStoppedAndClosedEndCleanly) {
    TMainForm& form = Start({}, Port);
    form.show();
    TRandomUser user(20261214);
    TModalDriver driver(user, 20);
    const auto progressWindow = [&]() -> TProgressForm* { return form.Link().ProgressWindow(); };
    for (int i = 0; i < 80; ++i) {
        if (!form.isVisible()) form.show();
        for (int answers = 0; answers < 3; ++answers) Dialogs.answers.enqueue(user.Below(2) == 0);
        const bool idle = !form.Link().Engine().IsBusy() && Find("gbFunctions")->isEnabled();
        switch (user.Below(8)) {
            case 0:
                if (idle) Find<QPushButton>("btnReadDevice")->click();
                break;
            case 1:
                if (idle) Find<QPushButton>("btnWriteDevice")->click();
                break;
            case 2:
                if (TProgressForm* progress = progressWindow())
                    if (auto* cancel = progress->findChild<QPushButton*>("btnCancel")) cancel->click();
                break;
            case 3:
                if (TProgressForm* progress = progressWindow()) QTest::keyClick(progress, Qt::Key_Escape);
                break;
            case 4: form.close(); break;
            default: user.Act(&form); break;
        }
        QTest::qWait(user.Below(300));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Link().Engine().IsBusy(); }, 60000));
    EXPECT_FALSE(form.Link().PortOpen());
    // A stopped write is followed by no success notice of its own.
    for (qsizetype m = 0; m + 1 < Dialogs.messages.size(); ++m)
        if (Dialogs.messages[m].text.startsWith(QStringLiteral("Zapis przerwany"))) {
            EXPECT_FALSE(
                Dialogs.messages[m + 1].text.startsWith(QStringLiteral("Zapis konfiguracji do urządzenia "
                                                                       "zakończony powodzeniem")));
        }
    Dialogs.answers.clear();
    form.close();
}

}  // namespace
}  // namespace velor::test
