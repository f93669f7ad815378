/*
 * Tests the day-editing dialog for three relays through mouse, list and keyboard input, and checks
 * what it writes back to the settings on OK or Cancel. The dial has one ring of 96 quarter-hour
 * segments per relay (ring 3 is relay 1, ring 1 is relay 3), and the bar shows one hour minute by
 * minute; dial segment s covers minutes 15s to 15s+14. Only relays in the same mode as the edited
 * relay respond to input. The mode decides how widely OK copies the edited day: daily mode into
 * every month and day slot, weekly mode into that weekday in all 12 months, yearly mode into the
 * chosen month and day. Edits stay in the form's model until OK, which the fixture's copy taken
 * before opening lets each test check.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"
#include "support/TempFolder.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

using Modes = std::array<int, kRelayCount>;

class DayEditFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLanguage(kPolish);
        settings = std::make_unique<TSettings>();
    }

    // The dialog is given the settings object itself, and OK's results appear there; before is a
    // copy made first, so tests can show what stayed unchanged.
    void Open(const Modes& modes, int editedRelay) {
        before = std::make_unique<TSettings>(*settings);
        form = std::make_unique<TDayEditForm>(*settings, editedRelay, modes);
        form->show();
        form->activateWindow();
        // The window must be active, or focusWidget and the keyboard tests below would have no
        // focus to follow.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <class T>
    T* Find(const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks at the point the widget reports for a ring or bar and a segment, so tests do not
    // depend on pixel geometry.
    void ClickDial(Qt::MouseButton button, Qt::KeyboardModifiers mods, int ring, int segment) {
        QTest::mouseClick(form->Dial(), button, mods, form->Dial()->SegmentPoint(ring, segment));
    }
    void ClickBar(Qt::MouseButton button, Qt::KeyboardModifiers mods, int bar, int segment) {
        QTest::mouseClick(form->Bar(), button, mods, form->Bar()->SegmentPoint(bar, segment));
    }
    // Clicks a list row; Ctrl adds it to the selection.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Clicks the middle of the row's rect on the viewport, as a user would, so selection and
        // focus change together.
        auto* lv = Find<QTreeWidget>(list);
        const QRect r = lv->visualItemRect(lv->topLevelItem(row));
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, mods, r.center());
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    bool Enabled(const char* button) { return Find<QPushButton>(button)->isEnabled(); }

    std::unique_ptr<TSettings> settings, before;
    std::unique_ptr<TDayEditForm> form;
};

TEST_F(DayEditFormTest, WindowLayoutAndTexts) {
    Open({rmYearly, rmYearly, rmDaily}, 0);
    EXPECT_EQ(form->windowTitle(), "Konfiguracja doby");
    // The test screen (800x600) is smaller than the window: its body scrolls at the designed size.
    EXPECT_EQ(form->findChild<QScrollArea*>("scbDialogBody")->widget()->size(), QSize(937, 713));
    // Dial and bar share one origin, so the bar sits where the dial does.
    EXPECT_EQ(form->Dial()->geometry(), QRect(8, 16, 536, 512));
    EXPECT_EQ(form->Bar()->geometry(), QRect(8, 16, 536, 132));
    EXPECT_EQ(form->Dial()->RingColor3(), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(form->Bar()->BarColor3(), QColor(0x00, 0x00, 0xFF));
    EXPECT_TRUE(Find<QGroupBox>("gbDays")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>("gbMonths")->isVisible());
    // January and Monday are chosen at the start.
    EXPECT_TRUE(Find<QGroupBox>("gbDays")->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>("gbMonths")->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>("gbDay")->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>("gbHour")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnApplyDay")->isVisible());
    EXPECT_EQ(Find<QPushButton>("btnCancel")->text(), "Anuluj");
    EXPECT_EQ(Find<QLabel>("lblRelay1")->text(), "Przekaźnik 1 załączony");
    EXPECT_EQ(Find<QLabel>("lblRelay3")->text(), "Przekaźnik 3 nie pracuje w tym trybie");
    EXPECT_EQ(Find<QLabel>("lblPartRelay2")->text(), "Przekaźnik 2 - kwadrans częściowo zaznaczony");
    EXPECT_TRUE(Find<QLabel>("lblPartRelay2")->isVisible());
    EXPECT_FALSE(Find<QLabel>("lblPartRelay3")->isVisible());
    EXPECT_EQ(Find<QLabel>("lblRelay2")->palette().color(QPalette::WindowText), QColor(0x00, 0x70, 0x00));
    EXPECT_EQ(Find<QLabel>("lblPartRelay1")->palette().color(QPalette::WindowText), QColor(0xFF, 0x96, 0x37));
    EXPECT_EQ(Find<QLabel>("lblShiftRMB")->text(), "Shift + prawy klawisz myszy - odznaczanie zakresów");
    EXPECT_EQ(Find<QTreeWidget>("lvMonths")->topLevelItem(11)->text(0), "Grudzień");
    EXPECT_EQ(Find<QTreeWidget>("lvDays")->headerItem()->text(0), "Doba");

    // Choosing March renames the days group, and row 7 of the days list is the holiday, still
    // editable.
    ClickRow("lvMonths", 2);
    EXPECT_EQ(Find<QGroupBox>("gbDays")->title(), "Doby - Marzec:");
    ClickRow("lvDays", 7);
    EXPECT_EQ(Find<QGroupBox>("gbDay")->title(), "Doba - Święto:");
    EXPECT_TRUE(Find<QGroupBox>("gbHour")->isEnabled());
}

// In daily mode the day list is hidden; segment 37 starts at 37*15 = 555 minutes, 09:15, so the
// bar moves to hour 9 and shows minutes 15 to 29 on.
TEST_F(DayEditFormTest, CtrlClickOnDialSegment37SetsAQuarterAndOkWritesEveryDay) {
    Open({rmDaily, rmWeekly, rmDaily}, 0);
    EXPECT_FALSE(Find<QGroupBox>("gbDays")->isVisible());
    ClickDial(Qt::LeftButton, Qt::ControlModifier, 3, 37);
    EXPECT_TRUE(Find<QGroupBox>("gbHour")->isEnabled());
    EXPECT_EQ(form->Bar()->LabelLeft(), "9");
    EXPECT_EQ(form->Bar()->LabelRight(), "10");
    for (int m = 0; m < 60; ++m) EXPECT_EQ(form->Bar()->State(1, m), m >= 15 && m < 30 ? segOn : segOff) << m;
    EXPECT_EQ(form->Dial()->State(3, 37), segOn);

    Click("btnOK");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // In daily mode OK writes the one day into all 12 months and each of the 8 day slots; minutes
    // 14 and 30 check both edges.
    for (int m = 0; m < 12; ++m)
        for (int d = 0; d < 8; ++d) {
            EXPECT_EQ(settings->Relays[0][m][d][9][14], 0);
            for (int i = 15; i < 30; ++i) EXPECT_EQ(settings->Relays[0][m][d][9][i], 1);
            EXPECT_EQ(settings->Relays[0][m][d][9][30], 0);
        }
    EXPECT_EQ(settings->Relays[1], before->Relays[1]);
    EXPECT_EQ(settings->Relays[2], before->Relays[2]);
}

TEST_F(DayEditFormTest, ShiftRangeFrom94To2AndCancelWritesNothing) {
    Open({rmDaily, rmDaily, rmDaily}, 2);
    // Shift clicks at 94 and then at 2 mark the span between the two segments, 2 to 94, and not a
    // span wrapping past midnight; that is minutes 30 to 94*15+14 = 1424.
    ClickDial(Qt::LeftButton, Qt::ShiftModifier, 1, 94);
    ClickDial(Qt::LeftButton, Qt::ShiftModifier, 1, 2);
    // The model holds edits before OK; index 2 is relay 3, the one edited here.
    const TDayArray& day = form->Model().DayBitMap()[2];
    for (int i = 0; i < kMinutesPerDay; ++i)
        ASSERT_EQ(day[i / 60][i % 60], i >= 30 && i <= 1424 ? kCellOn : kCellOff) << i;
    for (int s = 0; s < 96; ++s)
        EXPECT_EQ(form->Dial()->State(1, s), s >= 2 && s <= 94 ? segOn : segOff) << s;

    // Cancel must leave the settings equal to the copy taken on opening.
    Click("btnCancel");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(settings->Relays, before->Relays);
}

TEST_F(DayEditFormTest, RelaysInOtherModesAreReadOnly) {
    // Relay 2's January Monday is all on, so its ring shows segment 5 on from the start.
    for (auto& hour : settings->Relays[1][0][0]) hour.fill(1);
    Open({rmWeekly, rmDaily, rmWeekly}, 0);
    EXPECT_FALSE(Find<QGroupBox>("gbMonths")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>("gbDay")->isEnabled());  // Monday is chosen at the start
    EXPECT_EQ(Find<QLabel>("lblRelay2")->text(), "Przekaźnik 2 nie pracuje w tym trybie");
    ClickRow("lvDays", 0);
    EXPECT_EQ(form->Dial()->State(2, 5), segOn);
    // Right-Ctrl clicks on the read-only relay 2, both on the dial and on the bar, must change
    // nothing.
    ClickDial(Qt::RightButton, Qt::ControlModifier, 2, 5);
    ClickBar(Qt::RightButton, Qt::ControlModifier, 2, 5);
    EXPECT_EQ(form->Dial()->State(2, 5), segOn);
    EXPECT_EQ(form->Bar()->State(2, 5), segOn);
    ClickDial(Qt::LeftButton, Qt::ControlModifier, 3, 5);  // relay 1 is editable
    Click("btnOK");
    EXPECT_EQ(settings->Relays[1], before->Relays[1]);
    // Ring 3 segment 5 is minutes 75 to 89, so hour 1 minute 15; weekly mode writes all months,
    // and month 4 is checked as one of them.
    EXPECT_EQ(settings->Relays[0][4][0][1][15], 1);
}

TEST_F(DayEditFormTest, WeeklyMultiSelectionWriteBack) {
    Open({rmWeekly, rmWeekly, rmWeekly}, 1);
    ClickRow("lvDays", 0);
    // With Wednesday added by Ctrl, two days are selected and Copy is disabled.
    ClickRow("lvDays", 2, Qt::ControlModifier);
    EXPECT_EQ(form->Model().PrevSelDays(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(Enabled("btnCopyDay"));
    ClickDial(Qt::LeftButton, Qt::ControlModifier, 2, 40);  // relay 2, 10:00-10:14
    ClickRow("lvDays", 4);                                  // Friday: written back to Monday and Wednesday
    const auto& week = form->Model().WeekBitmap()[1];
    EXPECT_EQ(week[0][10][0], kCellOn);
    EXPECT_EQ(week[2][10][14], kCellOn);
    EXPECT_EQ(week[4][10][0], kCellOff);
    // The dial now shows Friday, where nothing was set.
    EXPECT_EQ(form->Dial()->State(2, 40), segOff);

    // Leaving the list after selecting Thursday and Monday copies the displayed Monday onto Thursday.
    settings->Relays[1][0][3][6][6] = 1;
    // The old dialog is destroyed first, so Open builds the new one from the changed settings.
    form.reset();
    Open({rmWeekly, rmWeekly, rmWeekly}, 1);
    ClickRow("lvDays", 0);
    ClickRow("lvDays", 3, Qt::ControlModifier);
    // Right after the Ctrl click Thursday still holds its own minute 06:06; once the focus leaves
    // the list that minute is cleared, because Monday's off state is copied over it.
    EXPECT_EQ(form->Model().WeekBitmap()[1][3][6][6], kCellOn);
    Find<QPushButton>("btnCancel")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->Model().WeekBitmap()[1][3][6][6], kCellOff);
}

TEST_F(DayEditFormTest, PasteDayIsDisabledUntilCopy) {
    // Monday 12:00 is on, so after the paste segment 48 (12:00 to 12:14) has 1 of its 15 minutes
    // set and shows partial.
    settings->Relays[0][0][0][12][0] = 1;
    Open({rmWeekly, rmWeekly, rmWeekly}, 0);
    ClickRow("lvDays", 0);
    EXPECT_TRUE(Enabled("btnCopyDay"));
    EXPECT_FALSE(Enabled("btnPasteDay"));
    EXPECT_TRUE(Enabled("btnResetDay"));
    ClickRow("lvDays", 1);
    EXPECT_FALSE(Enabled("btnPasteDay"));
    ClickRow("lvDays", 0);
    Click("btnCopyDay");
    ClickRow("lvDays", 6);
    EXPECT_TRUE(Enabled("btnPasteDay"));
    Click("btnPasteDay");
    EXPECT_EQ(form->Dial()->State(3, 48), segPartial);
    Click("btnOK");
    // Weekly mode writes the pasted day 6 into all 12 months.
    for (int m = 0; m < 12; ++m) EXPECT_EQ(settings->Relays[0][m][6][12][0], 1);
}

TEST_F(DayEditFormTest, ClearMonthActsOnEnabledRelaysOnly) {
    // Every minute of every relay starts on, so any clearing shows.
    for (int r = 0; r < 3; ++r)
        for (auto& month : settings->Relays[r])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(1);
    // Relays 1 and 3 are yearly like the edited relay 3 and can be edited; weekly relay 2 cannot.
    Open({rmYearly, rmWeekly, rmYearly}, 2);
    ClickRow("lvMonths", 0);
    // January and June are selected, and Reset Month clears both for the editable relays only.
    ClickRow("lvMonths", 5, Qt::ControlModifier);
    EXPECT_FALSE(Enabled("btnCopyMonth"));
    Click("btnResetMonth");
    ClickRow("lvDays", 3);
    EXPECT_EQ(form->Dial()->State(1, 0), segOff);  // relay 3
    EXPECT_EQ(form->Dial()->State(2, 0), segOn);   // relay 2, weekly: untouched
    EXPECT_EQ(form->Dial()->State(3, 0), segOff);  // relay 1
    Click("btnOK");
    for (int r : {0, 2})
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(settings->Relays[r][m][3][7][7], m == 0 || m == 5 ? 0 : 1) << r << " " << m;
    EXPECT_EQ(settings->Relays[1], before->Relays[1]);
}

TEST_F(DayEditFormTest, EditAfterCopyIsKeptOnOk) {
    Open({rmWeekly, rmWeekly, rmWeekly}, 0);
    ClickRow("lvDays", 2);
    Click("btnCopyDay");  // takes the focus from the list
    ClickDial(Qt::LeftButton, Qt::ControlModifier, 3, 0);
    Click("btnOK");
    // Weekly mode writes all months, and month 7 is checked; Tuesday (index 1) stays clear, which
    // shows the dial edit went to Wednesday, the selected day.
    EXPECT_EQ(settings->Relays[0][7][2][0][0], 1);
    EXPECT_EQ(settings->Relays[0][7][1][0][0], 0);
}

// Keys go where the focus is, as a user's keyboard sends them.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
    // Each key goes to the widget focused at that moment, so a Tab between presses moves where
    // later keys land.
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, mods);
}

QString FocusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Reads the accessible name of the dial's or bar's focused segment, or an empty string when none
// is focused.
QString FocusedSegment(QWidget* timer) {
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(timer)->focusChild();
    return focused ? focused->text(QAccessible::Name) : QString();
}

// Weekly opens on Monday with the focus in the day list; daily mode, having no lists, puts the
// focus on the dial.
TEST_F(DayEditFormTest, OpensOnTheFirstDayReadyToEdit) {
    Open({rmWeekly, rmWeekly, rmWeekly}, 0);
    EXPECT_EQ(form->Model().PrevSelDays(), std::vector<int>{0});
    EXPECT_EQ(Find<QGroupBox>("gbDay")->title(), "Doba - Poniedziałek:");
    EXPECT_TRUE(Find<QGroupBox>("gbDay")->isEnabled());
    EXPECT_EQ(FocusName(), "lvDays");
    form.reset();

    Open({rmDaily, rmDaily, rmDaily}, 1);
    EXPECT_EQ(FocusName(), "q3CTTimerSegment");
    form.reset();

    Open({rmYearly, rmYearly, rmYearly}, 0);
    EXPECT_EQ(Find<QGroupBox>("gbDays")->title(), "Doby - Styczeń:");
    EXPECT_EQ(Find<QGroupBox>("gbDay")->title(), "Doba - Poniedziałek:");
    EXPECT_TRUE(Find<QGroupBox>("gbDay")->isEnabled());
    // The lists first, then the dial and the bar, then the buttons.
    QStringList order;
    // Records seven focus stops starting from where the window opened.
    for (int i = 0; i < 7; ++i) {
        order << FocusName();
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(order.join(u' '),
              "lvMonths lvDays q3CTTimerSegment q3BTTimerSegment btnResetDay btnCopyDay btnResetMonth");
}

TEST_F(DayEditFormTest, WeeklyScheduleEditedWithTheKeyboardAlone) {
    settings = MakeDefaultSettings(kLastVersion);  // a configuration a file can hold
    Open({rmWeekly, rmWeekly, rmDaily}, 0);
    Press(Qt::Key_Down);  // Tuesday
    EXPECT_EQ(Find<QGroupBox>("gbDay")->title(), "Doba - Wtorek:");
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "q3CTTimerSegment");

    // Relay 1 (the outer ring), 06:15-06:30 on, then the next three quarters as a range.
    Press(Qt::Key_Right, Qt::NoModifier, 25);
    EXPECT_EQ(FocusedSegment(form->Dial()), "Przekaźnik 1, 06:15\u201306:30, rozwarty");
    Press(Qt::Key_Space);
    EXPECT_EQ(FocusedSegment(form->Dial()), "Przekaźnik 1, 06:15\u201306:30, zwarty");
    EXPECT_EQ(form->Bar()->LabelLeft(), "6");
    // Shift+Right three times extends over segments 26 to 28, and Space sets them, so minutes 375
    // to 434 end up on.
    Press(Qt::Key_Right, Qt::ShiftModifier, 3);
    Press(Qt::Key_Space);
    // Relay 2: the first quarter of the day on and off again, then the last one on.
    Press(Qt::Key_Down);
    Press(Qt::Key_Home);
    Press(Qt::Key_Space, Qt::NoModifier, 2);
    Press(Qt::Key_End);
    Press(Qt::Key_Space);
    EXPECT_EQ(FocusedSegment(form->Dial()), "Przekaźnik 2, 23:45\u201324:00, zwarty");
    // Relay 3 works daily: read-only here.
    const TSegmentState readOnly = form->Dial()->State(1, 95);
    Press(Qt::Key_Down);
    Press(Qt::Key_Space, Qt::NoModifier, 2);
    EXPECT_EQ(form->Dial()->State(1, 95), readOnly);

    // The bar shows the hour last chosen on the dial; relay 1, its last minute.
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "q3BTTimerSegment");
    EXPECT_EQ(form->Bar()->LabelLeft(), "23");
    Press(Qt::Key_Return);  // a plain click: nothing to do on the bar
    Press(Qt::Key_End);
    Press(Qt::Key_Space);
    EXPECT_EQ(FocusedSegment(form->Bar()), "Przekaźnik 1, 23:59\u201324:00, zwarty");
    EXPECT_EQ(form->Dial()->State(3, 95), segPartial);

    // Tabs at most ten times towards OK, so the assert below fails instead of the loop running on.
    for (int i = 0; i < 10 && FocusName() != "btnOK"; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "btnOK");
    Press(Qt::Key_Space);
    EXPECT_EQ(form->result(), QDialog::Accepted);

    const auto& wasTuesday = before->Relays[0][0][1];
    const auto& wasTuesday2 = before->Relays[1][0][1];
    for (int m = 0; m < 12; ++m) {
        const auto& tuesday = settings->Relays[0][m][1];
        for (int i = 0; i < kMinutesPerDay; ++i) {
            const int h = i / 60, minute = i % 60;
            // On every month's Tuesday for relay 1, minutes 375 to 434 and minute 1439 must be on,
            // and every other minute as before.
            const uint8_t expected = (i >= 375 && i < 435) || i == 1439 ? 1 : wasTuesday[h][minute];
            ASSERT_EQ(tuesday[h][minute], expected) << m << " " << i;
        }
        EXPECT_EQ(settings->Relays[0][m][0], before->Relays[0][m][0]);  // Monday untouched
        const auto& relay2 = settings->Relays[1][m][1];
        // Relay 2's first minute is off again after the two presses, 23:45 to 23:59 are on, and
        // the minutes next to them are as before.
        EXPECT_EQ(relay2[0][0], 0);
        EXPECT_EQ(relay2[0][15], wasTuesday2[0][15]);
        EXPECT_EQ(relay2[23][44], wasTuesday2[23][44]);
        EXPECT_EQ(relay2[23][45], 1);
        EXPECT_EQ(relay2[23][59], 1);
    }
    EXPECT_EQ(settings->Relays[2], before->Relays[2]);

    // The saved file holds it.
    test::TempFolder folder;
    const std::string file = folder.File("tydzien.ksc");
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(file, *settings, kLastVersion, *image).Ok);
    auto loaded = std::make_unique<TSettings>();
    TDeviceInfo info;
    const TConfigFileResult result = LoadConfigFile(file, *loaded, info, *image);
    ASSERT_TRUE(result.Ok) << ConfigFileProblemText(result);
    EXPECT_EQ(loaded->Relays, settings->Relays);
}

}  // namespace
}  // namespace velor
