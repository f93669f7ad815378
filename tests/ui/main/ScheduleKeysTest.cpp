// A weekly schedule edited from the keyboard alone, through the main window, to the
// file it saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/PageRules.h"
#include "core/ConfigFile.h"
#include "support/MainFormSupport.h"
#include "ui/schedule/DayEditFrm.h"

namespace velor::test {
namespace {

// Each key goes to whichever widget has the focus at that moment, so a Tab changes the target of
// the next key.
void Press(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
}

// Gives an empty name when nothing has the focus, so a comparison fails instead of reading a null
// widget.
QString FocusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

class ScheduleKeysTest : public MainFormTest {};

TEST_F(ScheduleKeysTest, WeeklyScheduleFromTheKeyboardReachesTheSavedFile) {
    TMainForm& form = Start();
    ShowActive();
    form.SetActivePage(0);
    Radio(QStringLiteral("rgMode1"))->SetItemIndex(kModePositionWeekly);
    QCoreApplication::processEvents();
    const auto before = std::make_unique<TSettings>(form.Settings());
    // Space switches the quarter on, or off when all of it is on.
    bool wasOn = true;
    for (int m = 0; m < 15; ++m) wasOn = wasOn && before->Relays[0][0][1][9][m] == 1;
    // quarter is the value that Space should leave. If minutes 0 to 14 of hour 9 on day 1 are all
    // 1, Space clears them and quarter is 0; if any of them is 0, quarter is 1.
    const uint8_t quarter = wasOn ? 0 : 1;

    auto* edit = Find<QPushButton>(QStringLiteral("btnDayEdit"));
    edit->setFocus(Qt::TabFocusReason);
    bool accepted = false;
    // This runs inside the editor's modal loop. The Space key on the button opens that loop and
    // blocks until the loop ends.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TDayEditForm*>(QApplication::activeModalWidget());
        if (!editor) return;
        QApplication::setActiveWindow(editor);  // as a window manager does; the test screen does not
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }, 5000));
        Press(Qt::Key_Down);  // Tuesday
        Press(Qt::Key_Tab);   // the dial, relay 1
        EXPECT_EQ(FocusName(), "q3CTTimerSegment");
        // Each Right moves one quarter-hour, so 36 steps reach 09:00.
        Press(Qt::Key_Right, 36);  // 09:00
        Press(Qt::Key_Space);
        // At most 10 Tabs are tried, so a changed tab order fails the test instead of looping.
        for (int i = 0; i < 10 && FocusName() != "btnOK"; ++i) Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        accepted = editor->result() == QDialog::Accepted;
        // Rejecting makes sure the modal loop ends even when OK was never reached.
        if (editor->isVisible()) editor->reject();
    });
    QTest::keyClick(edit, Qt::Key_Space);
    ASSERT_TRUE(accepted);

    const QString name = AppPath() + "tydzien";
    Dialogs.fileNames.enqueue(name);
    ShowActive();                                                               // the editor had the focus
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));  // save as
    // An empty queue shows that the save-as dialog took the name.
    ASSERT_EQ(Dialogs.fileNames.size(), 0);
    ASSERT_TRUE(Dialogs.messages.isEmpty()) << Dialogs.messages[0].text.toStdString();
    auto saved = std::make_unique<TSettings>();
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info;
    ASSERT_TRUE(LoadConfigFile((name + ".ksc").toStdString(), *saved, info, *image).Ok);
    // The edit must reach every month, and only the first 15 minutes of hour 9 on day 1 may
    // change.
    for (int month = 0; month < 12; ++month)
        for (int day = 0; day < 8; ++day)
            for (int m = 0; m < 60; ++m)
                ASSERT_EQ(saved->Relays[0][month][day][9][m],
                          day == 1 && m < 15 ? quarter : before->Relays[0][month][day][9][m])
                    << month << " " << day << " " << m;
    EXPECT_EQ(saved->Relays[1], before->Relays[1]);
}

}  // namespace
}  // namespace velor::test
