// Validation, relay links, page changes and the general page's rules.
#include <QApplication>

#include "app/ConfigDocument.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

// In a ValidationCase, name becomes the test name with spaces turned into underscores. change
// applies one invalid edit and message is the expected error text. page is the page expected in
// front, or -1 to skip the page and focus checks. focus is the object that should hold the focus
// or contain the focused widget.
struct ValidationCase {
    const char* name;
    void (*change)(MainFormTest&);
    // A non-zero version such as 101 selects "01.01" through asprintf("01.%02d", 101 - 100).
    int version;  // 0: as started (01.04)
    const char* message;
    int page;
    const char* focus;
};

class ValidationTest : public MainFormTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(ValidationTest, ShowsTheMessageBringsThePageAndFocuses) {
    const ValidationCase& c = GetParam();
    TMainForm& form = Start();
    // The form is shown and made active so that focusWidget() reports the focus the validation
    // sets.
    form.show();
    QApplication::setActiveWindow(&form);
    if (c.version) Pick("cbDeviceVersion", QString::asprintf("01.%02d", c.version - 100));
    c.change(*this);
    form.SetActivePage(2);  // no check sends the user to page 3
    // Locking before validating lets the test show that a failed ValidateSettings unlocks the
    // controls again.
    form.LockControls();
    EXPECT_FALSE(form.ValidateSettings());
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].caption, "Błąd");
    EXPECT_EQ(Dialogs.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(Find<QGroupBox>("gbFunctions")->isEnabled());  // unlocked
    if (c.page >= 0) {
        EXPECT_EQ(form.ActivePage(), c.page);
        QWidget* focus = form.focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* expected = Find(c.focus);
        // The focus may sit on a child inside the expected control, so either the control itself
        // or one of its descendants passes.
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus))
            << focus->objectName().toStdString() << " instead of " << c.focus;
    }
}

// SetSpin wraps Spin()->SetValue, because the case lambdas take a MainFormTest& and cannot call
// members through a captured this.
void SetSpin(MainFormTest& t, const char* name, int value) {
    t.Spin(name)->SetValue(value);
}

const ValidationCase kValidationCases[] = {
    {"random close",
     [](MainFormTest& t) {
         // Relay 2 is unlinked, so only its page changes. Mode index 1 brings up the random
         // periods, and equal minimum and maximum on-times of 5 fail because the maximum must be
         // greater.
         t.Check("chbRelay2")->setChecked(false);
         t.Radio("rgMode2")->SetItemIndex(1);
         SetSpin(t, "spePeriodOnMin2", 5);
         SetSpin(t, "spePeriodOnMax2", 5);
     },
     0, "Maksymalny czas włączenia musi być większy od minimalnego czasu włączenia!", 1, "spePeriodOnMax2"},
    {"random open",
     [](MainFormTest& t) {
         t.Radio("rgMode1")->SetItemIndex(1);  // linked: all three relays
         SetSpin(t, "spePeriodOnMin1", 4);
         // The on-times 4 < 5 pass, so the failing check is off-time max 2 against min 3. The
         // expected page is 0 because the edit was made on relay 1's page.
         SetSpin(t, "spePeriodOnMax1", 5);
         SetSpin(t, "spePeriodOffMax1", 2);
         SetSpin(t, "spePeriodOffMin1", 3);
     },
     0, "Maksymalny czas wyłączenia musi być większy od minimalnego czasu wyłączenia!", 0,
     "spePeriodOffMax1"},
    {"tariff",
     [](MainFormTest& t) {
         // The tariff table is written directly through the document, bypassing the controls. The
         // validator then reports the undefined tariff and focuses btnTariffEdit1.
         t.Form->Document().Change([](TSettings& settings) { settings.TariffDef.Tables[2][5][7] = 'E'; });
     },
     0, "Nie zdefiniowano taryfy!", 0, "btnTariffEdit1"},
    {"holiday on a day its month lacks",
     [](MainFormTest& t) {
         // Holiday index 13 is reported as number 14. A fixed holiday on day 30 of month 2 gives
         // "30.02".
         t.Form->Document().Change([](TSettings& settings) { settings.Holidays[13] = {hkFixed, 2, 30}; });
     },
     0, "Święto 14: nie ma dnia 30.02", 3, "btnCalendar"},
    {"no zone",
     [](MainFormTest& t) {
         // With all three zones on "Brak", the message belongs to no page, so page -1 skips the
         // page and focus checks.
         for (const char* zone : {"cbZone1", "cbZone2", "cbZone3"}) t.Pick(zone, "Brak");
     },
     0, "Nie wybrano sygnalizowanej strefy dla żadnego z przekaźników!", -1, nullptr},
    {"sync mode",
     [](MainFormTest& t) { t.Form->Document().Change([](TSettings& s) { s.SyncOut.Mode = 255; }); }, 0,
     "Nie wybrano trybu pracy synchronizatora czasu!", 3, "rgSyncMode"},
    {"polarity",
     [](MainFormTest& t) { t.Form->Document().Change([](TSettings& s) { s.SyncOut.Polarity = 255; }); }, 0,
     "Nie wybrano polaryzacji impulsu!", 3, "rgPulsePolarity"},
    {"dimming",
     [](MainFormTest& t) {
         t.Radio("rgDisplayMode")->SetItemIndex(2);
         // Widening the range first lets the spin hold 61, so the validator, not the control's own
         // limit, is what rejects it. The same applies to the coordinate cases below.
         t.Spin("speDimmingTime")->SetRange(0, 100);
         SetSpin(t, "speDimmingTime", 61);
     },
     0, "Czas po którym nastąpi obniżenie jasności wyświetlacza poza dopuszczalnym zakresem!", 3,
     "speDimmingTime"},
    {"latitude degrees",
     [](MainFormTest& t) {
         t.Spin("speLatitDegree")->SetRange(-100, 100);
         // This case runs on 01.01, which shows that version already checks the locale group;
         // ValidationPasses shows 01.00 does not.
         SetSpin(t, "speLatitDegree", -91);
     },
     101, "Ilość stopni szerokości geograficznej poza dopuszczalnym zakresem!", 3, "speLatitDegree"},
    {"latitude minutes",
     [](MainFormTest& t) {
         t.Spin("speLatitMinute")->SetRange(-100, 100);
         SetSpin(t, "speLatitMinute", 60);
     },
     0, "Ilość minut szerokości geograficznej poza dopuszczalnym zakresem!", 3, "speLatitMinute"},
    {"longitude degrees",
     [](MainFormTest& t) {
         t.Spin("speLongitDegree")->SetRange(-200, 200);
         SetSpin(t, "speLongitDegree", 181);
     },
     0, "Ilość stopni długości geograficznej poza dopuszczalnym zakresem!", 3, "speLongitDegree"},
    {"longitude minutes",
     [](MainFormTest& t) {
         t.Spin("speLongitMinute")->SetRange(-100, 100);
         SetSpin(t, "speLongitMinute", -60);
     },
     0, "Ilość minut długości geograficznej poza dopuszczalnym zakresem!", 3, "speLongitMinute"},
};

// The generated name lets each case show up under its own name, such as
// Checks/ValidationTest.ShowsTheMessageBringsThePageAndFocuses/random_close.
INSTANTIATE_TEST_SUITE_P(Checks, ValidationTest, ::testing::ValuesIn(kValidationCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(MainFormTest, ValidationPasses) {
    TMainForm& form = Start();
    // The settings of a freshly started form pass validation without any message.
    EXPECT_TRUE(form.ValidateSettings());
    // One tariff relay on "Brak" and one on "B" pass.
    Pick("cbZone1", "Brak");
    Check("chbRelay3")->setChecked(false);
    // Relay 3 is unlinked first so that the mode change applies to relay 3 alone.
    Radio("rgMode3")->SetItemIndex(8);
    EXPECT_TRUE(form.ValidateSettings());
    // 01.00 does not check the locale group.
    Spin("speLatitDegree")->SetRange(-100, 100);
    Spin("speLatitDegree")->SetValue(95);
    Pick("cbDeviceVersion", "01.00");
    // Latitude 95 would fail on a later version; it passes here only because 01.00 is picked
    // afterwards.
    EXPECT_TRUE(form.ValidateSettings());
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

TEST_F(MainFormTest, LinkRules) {
    TMainForm& form = Start();
    // At start all three relays are linked and page 1 is in front, so relay 1's own box is checked
    // and disabled.
    EXPECT_EQ(form.ActivePage(), 0);
    for (const char* box : {"chbRelay1", "chbRelay2", "chbRelay3"}) EXPECT_TRUE(Check(box)->isChecked());
    EXPECT_FALSE(Check("chbRelay1")->isEnabled());
    // Linked: a mode reaches all relays.
    Radio("rgMode1")->SetItemIndex(0);
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 0);
    EXPECT_EQ(Radio("rgMode3")->ItemIndex(), 0);
    // Unlinking relay 3 leaves its mode; page 3 gets {3}.
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(1);
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 1);
    EXPECT_EQ(Radio("rgMode3")->ItemIndex(), 0);
    // LinkMask holds one bit per relay. With relay 3 unlinked, page 3 gets 4 (bit 2 alone) and
    // page 1 gets 3 (bits 0 and 1); after relay 3 is checked again, page 3 gets 7.
    EXPECT_EQ(form.Document().LinkMask(2), 4);
    EXPECT_EQ(form.Document().LinkMask(0), 3);
    form.SetActivePage(2);
    // The check boxes show the mask of the page in front, so on page 3 only relay 3 is checked and
    // its own box is disabled.
    EXPECT_FALSE(Check("chbRelay1")->isChecked());
    EXPECT_FALSE(Check("chbRelay2")->isChecked());
    EXPECT_TRUE(Check("chbRelay3")->isChecked());
    EXPECT_FALSE(Check("chbRelay3")->isEnabled());
    // Checking relay 3 while page 1 is in front copies relay 1's mode to it.
    form.SetActivePage(0);
    Check("chbRelay3")->setChecked(true);
    EXPECT_EQ(Radio("rgMode3")->ItemIndex(), 1);
    EXPECT_EQ(form.Document().LinkMask(2), 7);
    // The general and preview pages hide the group.
    form.SetActivePage(3);
    EXPECT_TRUE(Find<QGroupBox>("gbConfigFor")->isHidden());
    form.SetActivePage(1);
    EXPECT_FALSE(Find<QGroupBox>("gbConfigFor")->isHidden());
}

// Relays 2 and 3 are unlinked first, so each page keeps its own mode while the shared schedule
// group moves between pages.
TEST_F(MainFormTest, PageChangeMovesTheSharedControls) {
    TMainForm& form = Start();
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    // Mode 2 titles the shared group as daily and mode 3 as weekly. Each page change must both
    // move the group and retitle it for that page's mode.
    Radio("rgMode1")->SetItemIndex(2);
    auto* cyclic = Find<QGroupBox>("gbCyclic");
    EXPECT_EQ(cyclic->title(), "Cykliczny dobowy:");
    EXPECT_TRUE(Find("tshRelay1")->isAncestorOf(cyclic));
    EXPECT_FALSE(cyclic->isHidden());
    form.SetActivePage(1);
    Radio("rgMode2")->SetItemIndex(3);
    EXPECT_TRUE(Find("tshRelay2")->isAncestorOf(cyclic));
    EXPECT_EQ(cyclic->title(), "Cykliczny tygodniowy:");
    EXPECT_FALSE(cyclic->isHidden());
    form.SetActivePage(2);  // relay 3 is by tariff: no schedule group, tariff controls here
    EXPECT_TRUE(cyclic->isHidden());
    EXPECT_TRUE(Find("gbTariff3")->isAncestorOf(Find("lblTariff1")));
    EXPECT_TRUE(Find("gbTariff3")->isAncestorOf(Find("btnTariffEdit1")));
    form.SetActivePage(0);
    EXPECT_EQ(cyclic->title(), "Cykliczny dobowy:");
    // Going back to page 1 moves the shared tariff controls back into gbTariff1.
    EXPECT_TRUE(Find("gbTariff1")->isAncestorOf(Find("btnTariffEdit1")));
}

TEST_F(MainFormTest, ModeRulesAndInversionLabel) {
    Start();
    struct Case {
        int mode;
        const char* visible;
    };
    const char* groups[] = {"gbRepeat1", "gbRandom1", "gbTariff1", "gbSun1", "gbControlPulse1"};
    // Each case names the only group that may be visible for a mode of relay 1. Mode 8 shows none
    // of them, and every group is checked in every case.
    for (const Case& c : {Case{0, "gbRepeat1"}, Case{1, "gbRandom1"}, Case{5, "gbTariff1"}, Case{6, "gbSun1"},
                          Case{7, "gbControlPulse1"}, Case{8, ""}}) {
        Radio("rgMode1")->SetItemIndex(c.mode);
        for (const char* group : groups)
            EXPECT_EQ(!Find(group)->isHidden(), std::string(group) == c.visible) << c.mode << " " << group;
    }
    Radio("rgMode1")->SetItemIndex(7);
    // Pulse mode 1 hides the hour spin and the minute label; pulse mode 0 shows the minute spin
    // again.
    Radio("rgPulseMode1")->SetItemIndex(1);
    EXPECT_TRUE(Find("spePulseHour1")->isHidden());
    EXPECT_TRUE(Find("lblPulseMinute1")->isHidden());
    Radio("rgPulseMode1")->SetItemIndex(0);
    EXPECT_FALSE(Find("spePulseMinute1")->isHidden());

    // The zone label follows the inversion box: "Rozwarty" when inverted, "Zwarty" otherwise.
    Check("chbInverted2")->setChecked(true);
    EXPECT_EQ(Find<QLabel>("lblZone2")->text(), "Rozwarty w strefie:");
    Check("chbInverted2")->setChecked(false);
    EXPECT_EQ(Find<QLabel>("lblZone2")->text(), "Zwarty w strefie:");
}

TEST_F(MainFormTest, FirmwareSwitchWithAControlPulseRelay) {
    TMainForm& form = Start();
    // Relay 1 is unlinked and page 2 is in front, so mode 7 reaches relays 2 and 3 but leaves
    // relay 1 on its default mode 5.
    Check("chbRelay1")->setChecked(false);
    form.SetActivePage(1);
    Radio("rgMode2")->SetItemIndex(7);
    EXPECT_EQ(Radio("rgMode1")->ItemIndex(), 5);
    EXPECT_FALSE(Find("gbControlPulse2")->isHidden());
    EXPECT_FALSE(Find("gbLocale")->isHidden());
    EXPECT_FALSE(Find("gbDisplay")->isHidden());

    // The queued true answers yes to the version question, so the lower version is applied.
    Dialogs.answers.enqueue(true);
    Pick("cbDeviceVersion", "01.00");
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text,
              "Wersja 01.00 nie ma impulsu sterującego. Tryb zmieni się na \"Nieaktywny\" dla: Przekaźnik 2, "
              "Przekaźnik 3.\n"
              "Zmienić wersję?");
    EXPECT_EQ(form.Document().Version(), 100);
    // On 01.00 the list has 8 entries and index 7 becomes "Nieaktywny". The stored mode is 255,
    // and the locale and display groups are hidden.
    EXPECT_EQ(Radio("rgMode2")->Count(), 8);
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 7);
    EXPECT_EQ(Radio("rgMode2")->Items()[7], "Nieaktywny");
    EXPECT_TRUE(Find("gbControlPulse2")->isHidden());
    EXPECT_TRUE(Find("gbLocale")->isHidden());
    EXPECT_TRUE(Find("gbDisplay")->isHidden());
    EXPECT_EQ(form.Settings().Mode[1], 255);

    // Raising to 01.01 puts the control pulse back at index 7 and moves the inactive entry to 8.
    // Relay 2 stays at 8, so gbControlPulse2 stays hidden; gbLocale returns, while gbDisplay
    // appears only with 01.04.
    Pick("cbDeviceVersion", "01.01");
    EXPECT_EQ(form.Document().Version(), 101);
    EXPECT_EQ(Radio("rgMode2")->Count(), 9);
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 8);
    EXPECT_EQ(Radio("rgMode2")->Items()[7], "Impuls sterujący");
    EXPECT_TRUE(Find("gbControlPulse2")->isHidden());
    EXPECT_FALSE(Find("gbLocale")->isHidden());
    EXPECT_TRUE(Find("gbDisplay")->isHidden());
    Pick("cbDeviceVersion", "01.04");
    EXPECT_EQ(Radio("rgMode2")->ItemIndex(), 8);
    EXPECT_EQ(Radio("rgMode1")->ItemIndex(), 5);
    EXPECT_FALSE(Find("gbDisplay")->isHidden());
    EXPECT_EQ(Dialogs.messages.size(), 1);  // raising the version takes nothing away
}

// Lowering the version below the control pulse names the relays that lose it; No
// keeps the version and the relays as they were.
TEST_F(MainFormTest, LowerVersionAsksBeforeDroppingControlPulses) {
    TMainForm& form = Start();
    // All three relays are unlinked, so each mode is set on its own page: relay 1 on page 1 and
    // relay 3 on page 3.
    for (int r = 1; r <= 3; ++r) Check(QStringLiteral("chbRelay%1").arg(r))->setChecked(false);
    for (int r : {1, 3}) {
        form.SetActivePage(r - 1);
        Radio(QStringLiteral("rgMode%1").arg(r))->SetItemIndex(7);
    }
    Pick("cbProgramLanguage", "English");
    // No answer is queued for the question, and the checks below show the switch was refused.
    Pick("cbDeviceVersion", "01.00");
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text,
              "Version 01.00 has no control pulse. The mode changes to \"Disabled\" for: Relay 1, Relay 3.\n"
              "Change the version?");
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Warning);
    // The combo returns to 01.04, and the modes, the stored Mode[0] and the header version all
    // stay as they were.
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), "01.04");
    EXPECT_EQ(form.Document().Version(), 104);
    for (int r : {1, 3}) {
        EXPECT_EQ(Radio(QStringLiteral("rgMode%1").arg(r))->Count(), 9) << r;
        EXPECT_EQ(Radio(QStringLiteral("rgMode%1").arg(r))->ItemIndex(), 7) << r;
    }
    EXPECT_EQ(form.Settings().Mode[0], 7);
    EXPECT_EQ(form.Settings().Header.Version.Minor, 4);

    // 01.01 keeps the pulse: no question.
    Pick("cbDeviceVersion", "01.01");
    EXPECT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(form.Document().Version(), 101);
}

TEST_F(MainFormTest, CoordinateRules) {
    Start();
    TSpinEdit* degrees = Spin("speLatitDegree");
    TSpinEdit* minutes = Spin("speLatitMinute");
    // At 90 degrees the minutes are disabled and set to 0. At 45 they are enabled again with a
    // minimum of 0.
    degrees->SetValue(90);
    EXPECT_FALSE(minutes->isEnabled());
    EXPECT_EQ(minutes->Value(), 0);
    degrees->SetValue(45);
    EXPECT_TRUE(minutes->isEnabled());
    EXPECT_EQ(minutes->minimum(), 0);
    degrees->SetValue(0);
    // Negative minutes are kept only at 0 degrees; moving to 1 degree resets -30 to 0.
    minutes->SetValue(-30);
    EXPECT_EQ(minutes->Value(), -30);
    degrees->SetValue(1);
    EXPECT_EQ(minutes->Value(), 0);
    // Longitude behaves the same way at its limit: -180 disables the minutes and -179 enables
    // them.
    Spin("speLongitDegree")->SetValue(-180);
    EXPECT_FALSE(Spin("speLongitMinute")->isEnabled());
    Spin("speLongitDegree")->SetValue(-179);
    EXPECT_TRUE(Spin("speLongitMinute")->isEnabled());
}

TEST_F(MainFormTest, SyncOutputRules) {
    Start();
    struct Case {
        int mode;
        bool length, polarity, hour, interval;
    };
    // For each sync mode the case lists which pulse controls are visible. Modes 0 and 3 show none,
    // mode 1 shows the hour, and mode 2 shows the interval instead.
    for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, true, true, false},
                          Case{2, true, true, false, true}, Case{3, false, false, false, false}}) {
        Radio("rgSyncMode")->SetItemIndex(c.mode);
        EXPECT_EQ(!Find("spePulseLength")->isHidden(), c.length) << c.mode;
        EXPECT_EQ(!Find("lblPulseLength")->isHidden(), c.length) << c.mode;
        EXPECT_EQ(!Find("rgPulsePolarity")->isHidden(), c.polarity) << c.mode;
        EXPECT_EQ(!Find("spePulseHour")->isHidden(), c.hour) << c.mode;
        EXPECT_EQ(!Find("cbPulseInterval")->isHidden(), c.interval) << c.mode;
        EXPECT_EQ(!Find("lblPulseInterval")->isHidden(), c.interval) << c.mode;
    }
    // Display mode 2 shows the dimming time; mode 1 hides it together with its label.
    Radio("rgDisplayMode")->SetItemIndex(2);
    EXPECT_FALSE(Find("speDimmingTime")->isHidden());
    Radio("rgDisplayMode")->SetItemIndex(1);
    EXPECT_TRUE(Find("lblDimmingTime")->isHidden());
}

TEST_F(MainFormTest, LockAndUnlock) {
    TMainForm& form = Start();
    // Each listed container must be disabled by LockControls and enabled again by UnlockControls.
    const char* names[] = {"tshRelay1",       "tshRelay2",       "tshRelay3",    "tshGeneral", "gbConfigFor",
                           "gbDeviceVersion", "gbProgramLocale", "gbConnection", "gbFunctions"};
    form.LockControls();
    for (const char* name : names) EXPECT_FALSE(Find(name)->isEnabled()) << name;
    form.UnlockControls();
    for (const char* name : names) EXPECT_TRUE(Find(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace velor::test

namespace velor::test {
namespace {

// Clock is set to 23:59:58 on 14 March 2026, since 2 s later the system clock reads 00:00:00 on 15
// March. The device is read one hour earlier, at 22:59:58. After the same 2 s the device text
// shows 23:00:00, so the device display advances by the time Clock has moved since the read.
TEST_F(MainFormTest, ClocksRunAndTheDeviceClockAdvancesFromItsRead) {
    TMainForm& form = Start();
    auto* system = Find<QLabel>("lblDateTime");
    auto* device = Find<QLabel>("lblDevDateTime");
    EXPECT_EQ(system->text(), DateTimeText(Clock));
    EXPECT_TRUE(device->text().isEmpty());
    const QDateTime read(QDate(2026, 3, 14), QTime(23, 59, 58));
    form.DeviceClockRead(read.addSecs(-3600));
    Clock = Clock.addSecs(2);
    form.tmDateTimeTimer();
    EXPECT_EQ(system->text(), DateTimeText(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0))));
    EXPECT_EQ(device->text(), DateTimeText(QDateTime(QDate(2026, 3, 14), QTime(23, 0, 0))));
    // Seconds appear in DateTimeText, so the comparisons above really resolve single seconds.
    EXPECT_TRUE(DateTimeText(read).contains(QStringLiteral("59:58")));
    // A clock read that starts stops the running display until the new value comes.
    form.btnReadDTDeviceClick();
    Clock = Clock.addSecs(5);
    form.tmDateTimeTimer();
    // Five seconds later the device text still shows 23:00:00.
    EXPECT_EQ(device->text(), DateTimeText(QDateTime(QDate(2026, 3, 14), QTime(23, 0, 0))));
}

TEST_F(MainFormTest, DeviceOperationOnAMissingPortUnlocks) {
    // The second argument names a port path that does not exist, and the combo shows it as given.
    TMainForm& form = Start({}, QStringLiteral("/nonexistent/ttyVELOR"));
    EXPECT_EQ(Combo("cbCOMPort")->Text(), "/nonexistent/ttyVELOR");
    // The read fails with a message, but the form ends with the port reported closed and the
    // controls unlocked.
    form.btnReadDeviceClick();
    ASSERT_GE(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Wybrany port COM nie istnieje!");
    EXPECT_EQ(Dialogs.messages[0].caption, "Błąd");
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    // The read dissolved the links.
    EXPECT_FALSE(Check("chbRelay2")->isChecked());
}

}  // namespace
}  // namespace velor::test
