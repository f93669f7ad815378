// The installer's aids in the window: the place search of the general page and the
// configuration check, on demand and before a write.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QListWidget>
#include <QRadioButton>

#include "app/ConfigDocument.h"
#include "core/HolidaySets.h"
#include "support/MainFormSupport.h"
#include "ui/main/CheckFrm.h"
#include "ui/main/PlaceSearchEdit.h"

namespace velor::test {
namespace {

// Tests of three aids: the place search field, the configuration check on demand, and the check
// before a write. PlaceSearchTest types into edtPlace and reads the completer's popup. Picking a
// row fills the latitude and longitude spins. When the town's zone differs from the set one, the
// form asks about the zone, with the answer supplied by Dialogs, and all resulting changes form a
// single undo step. CheckListTest seeds the document through Document().Change, opens the findings
// list, and activates a finding to reach its control. CheckBeforeWriteTest writes through the
// simulator and answers the CheckWriteForm through Dialogs.answerDialog. kGeneralPage is the page
// index that holds the place and position controls.
constexpr int kGeneralPage = 3;

class PlaceSearchTest : public MainFormTest {
public:
    // The search field is on the general page. ShowActive gives the window the focus so that key
    // events reach the field.
    TMainForm& StartOnGeneralPage() {
        TMainForm& form = Start();
        ShowActive();
        form.SetActivePage(kGeneralPage);
        return form;
    }
    TPlaceSearchEdit* Field() const { return Find<TPlaceSearchEdit>("edtPlace"); }
    // The completer's popup is the list whose visibility and rows are checked and which receives
    // the keys.
    QAbstractItemView* List() const { return Field()->Completer()->popup(); }
    QStringList Listed() const {
        QStringList lines;
        for (int row = 0; row < List()->model()->rowCount(); ++row)
            lines << List()->model()->index(row, 0).data().toString();
        return lines;
    }
    // Focus is set first so that the key clicks, and a later Ctrl+Z, go to the field.
    void Type(const QString& text) {
        Field()->setFocus();
        QTest::keyClicks(Field(), text);
    }
    // Latitude and longitude as the spin boxes show them: degrees, minutes, degrees, minutes.
    std::array<int, 4> Position() const {
        return {Spin("speLatitDegree")->Value(), Spin("speLatitMinute")->Value(),
                Spin("speLongitDegree")->Value(), Spin("speLongitMinute")->Value()};
    }
};

// The position spins of a freshly started form, the same 52°03' and 19°27' that kSunAtDefault
// quotes.
constexpr std::array<int, 4> kDefaultPosition{52, 3, 19, 27};

TEST_F(PlaceSearchTest, TwoLettersListTheTownsWithoutDiacritics) {
    StartOnGeneralPage();
    // A single letter opens no list. The second call extends the text to "krakow".
    Type("k");
    EXPECT_FALSE(List()->isVisible());
    Type("rakow");
    ASSERT_TRUE(List()->isVisible());
    const QStringList listed = Listed();
    ASSERT_GE(listed.size(), 2);
    // The name typed without diacritics still brings the town with them to the top.
    EXPECT_EQ(listed[0], "Kraków, Lesser Poland, Poland");
    EXPECT_EQ(Field()->text(), "krakow");          // the list leaves what was typed alone
    EXPECT_TRUE(Field()->isClearButtonEnabled());  // one click empties the field
    Field()->clear();
    // Text that matches no town hides the list.
    Type("xqzx");
    EXPECT_FALSE(List()->isVisible());
}

TEST_F(PlaceSearchTest, PickingATownFillsItsPositionAsOneStepThatUndoes) {
    TMainForm& form = StartOnGeneralPage();
    ASSERT_EQ(Position(), kDefaultPosition);
    Type("krakow");
    // Return picks the current row, which is the first and best match.
    QTest::keyClick(List(), Qt::Key_Return);  // the best match is current
    EXPECT_FALSE(List()->isVisible());
    // The field takes the town's name alone, without its region or country.
    EXPECT_EQ(Field()->text(), "Kraków");
    EXPECT_EQ(Position(), (std::array<int, 4>{50, 4, 19, 56}));
    EXPECT_TRUE(Dialogs.messages.isEmpty());  // Kraków keeps the zone set: no question
    EXPECT_EQ(Combo("cbTZHour")->Text(), "+1");
    const TCoordinates held = form.Settings().Locale.Coordinates;  // packed: copied out
    EXPECT_EQ(int(held.Latitude.Degree), 50);
    EXPECT_EQ(int(held.Longitude.Minute), 56);
    EXPECT_TRUE(form.IsModified());

    // The undo key in the field, which has nothing of its own to undo, undoes the pick.
    ASSERT_TRUE(Field()->hasFocus());
    QTest::keyClick(Field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Position(), kDefaultPosition);
    // The pick was the only edit, so undoing it also leaves the document unmodified.
    EXPECT_FALSE(form.IsModified());
    form.RedoEdit();
    EXPECT_EQ(Position(), (std::array<int, 4>{50, 4, 19, 56}));
}

TEST_F(PlaceSearchTest, ArrowsMoveInTheListAndEscapeClosesIt) {
    StartOnGeneralPage();
    Type("krakow");
    // Escape closes the list without picking, so the position stays at its default.
    QTest::keyClick(List(), Qt::Key_Escape);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(Position(), kDefaultPosition);
    QTest::keyClick(Field(), Qt::Key_Down);  // opens the list again
    ASSERT_TRUE(List()->isVisible());
    const QStringList listed = Listed();
    // Down moves from the first row to the second, so Enter picks Krakow am See rather than
    // Kraków.
    QTest::keyClick(List(), Qt::Key_Down);
    QTest::keyClick(List(), Qt::Key_Enter);
    ASSERT_TRUE(listed[1].startsWith("Krakow am See,")) << listed[1].toStdString();
    EXPECT_EQ(Position(), (std::array<int, 4>{53, 39, 12, 16}));
}

// Lisbon keeps UTC; the window's zone is +1 until the user agrees.
TEST_F(PlaceSearchTest, ATownOfAnotherZoneOffersToSetTheZoneToo) {
    // Each case gives the answer to the zone question and the hour the zone combo must show
    // afterwards.
    const struct {
        bool answer;
        const char* hour;
    } cases[] = {{false, "+1"}, {true, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TMainForm& form = StartOnGeneralPage();
        Dialogs.messages.clear();
        // The queued answer replies to the yes/no question about also setting the zone.
        Dialogs.answers << c.answer;
        Type("lisbon");
        QTest::keyClick(List(), Qt::Key_Return);
        ASSERT_EQ(Dialogs.messages.size(), 1);
        EXPECT_EQ(Dialogs.messages[0].text,
                  "Czas standardowy miejscowości Lisbon to UTC+00:00, a ustawiona strefa czasowa to "
                  "UTC+01:00. Ustawić również strefę czasową?");
        EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Question);
        // Longitudes west of Greenwich show negative degrees, here -9 with 8 minutes.
        EXPECT_EQ(Position(), (std::array<int, 4>{38, 43, -9, 8}));
        EXPECT_EQ(Combo("cbTZHour")->Text(), c.hour);
        // Position and zone are one step.
        form.UndoEdit();
        EXPECT_EQ(Position(), kDefaultPosition);
        // The zone goes back to +1 even after a yes, because it was changed in the same step as
        // the position.
        EXPECT_EQ(Combo("cbTZHour")->Text(), "+1");
    }
}

// Summer time follows the law of the town's zone, in the same undo step; a town
// found by another name shows it.
TEST_F(PlaceSearchTest, ATownSetsSummerTimeAsTheLawOfItsZoneSays) {
    TMainForm& form = StartOnGeneralPage();
    const QCheckBox* summerTime = Find<QCheckBox>("chbAutoTimeChange");
    ASSERT_TRUE(summerTime->isChecked());
    // Accepts the zone question, which moves the zone from +1 to 0.
    Dialogs.answers << true;
    Type("reykjavik");
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(Combo("cbTZHour")->Text(), "0");
    // The zone's law has no summer time, so the box is cleared in the same step and undo ticks it
    // again.
    EXPECT_FALSE(summerTime->isChecked());
    EXPECT_EQ(int(form.Settings().AutoTimeChange), 0);
    form.UndoEdit();
    EXPECT_TRUE(summerTime->isChecked());
    EXPECT_EQ(Combo("cbTZHour")->Text(), "+1");

    Field()->clear();
    Type("wien");
    ASSERT_TRUE(List()->isVisible());
    // When the typed text matches another name of a town, the row shows that name, an arrow, and
    // then the listed name.
    EXPECT_EQ(Listed().value(0), "Wien \u2192 Vienna, Vienna, Austria");
}

// --- The check on demand ----------------------------------------------------------

class CheckListTest : public MainFormTest {
public:
    // Applies `change` to the document after the start, so the findings come from known settings.
    TMainForm& StartWith(const std::function<void(TSettings&)>& change) {
        TMainForm& form = Start();
        ShowActive();
        form.Document().Change(change);
        return form;
    }
    QListWidget* List() const {
        EXPECT_NE(Form->CheckForm(), nullptr);
        return Form->CheckForm()->findChild<QListWidget*>(QStringLiteral("lvFindings"));
    }
    QStringList Listed() const {
        QStringList lines;
        for (int row = 0; row < List()->count(); ++row) lines << List()->item(row)->text();
        return lines;
    }
    // Finds the centre of the row's rectangle, so that both presses land on that item.
    void DoubleClick(int row) {
        QListWidget* list = List();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // As the mouse does it: a click, then the second press that makes it double.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

// Both findings appear for a form with sun mode on relay 1: the position is still the default, and
// the default holiday list lacks 24 December.
const QString kSunAtDefault =
    "Przekaźnik 1 działa wg wschodów i zachodów słońca, a położenie geograficzne jest wciąż domyślne "
    "(52°03', 19°27').";
const QString kNoChristmasEve =
    "Lista świąt nie zawiera 24 grudnia (Wigilia jest świętem ustawowym od 2025 roku).";

TEST_F(CheckListTest, FindingsAreListedAndADoubleClickGoesToTheControl) {
    TMainForm& form = StartWith([](TSettings& s) { s.Mode[0] = rmSun; });
    Find<QPushButton>("btnCheck")->click();
    ASSERT_NE(form.CheckForm(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.CheckForm()));
    EXPECT_EQ(form.CheckForm()->windowTitle(), "Sprawdzenie konfiguracji");
    EXPECT_EQ(Listed(), (QStringList{kSunAtDefault, kNoChristmasEve}));
    // When there are findings, they are shown in the list window, not in a message box.
    EXPECT_TRUE(Dialogs.messages.isEmpty());

    DoubleClick(0);
    // Activating the position finding switches to the general page and focuses the latitude
    // degrees spin.
    EXPECT_EQ(form.ActivePage(), kGeneralPage);
    EXPECT_EQ(form.focusWidget(), Spin("speLatitDegree"));
    EXPECT_NE(form.CheckForm(), nullptr);  // the list stays for the next finding

    // Enter on a finding does the same.
    form.SetActivePage(0);
    // The second finding, chosen by row and activated with Return, focuses the calendar button.
    List()->setCurrentRow(1);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(form.ActivePage(), kGeneralPage);
    EXPECT_EQ(form.focusWidget(), Find("btnCalendar"));

    // The texts follow the language.
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(form.CheckForm()->windowTitle(), "Configuration check");
    EXPECT_EQ(Listed()[1],
              "The holiday list lacks 24 December (Christmas Eve is a statutory holiday since 2025).");
}

TEST_F(CheckListTest, AFindingOnARelayPageBringsThatPageToTheFront) {
    TMainForm& form = StartWith([](TSettings& s) {
        // Relay 2 gets zone 0, which yields the two findings below. The 2025 statutory holiday set
        // removes the Christmas Eve finding.
        s.TariffDef.Relays[1].Zone = 0;
        s.Holidays = HolidaySet(THolidaySet::Statutory2025);
    });
    form.SetActivePage(kGeneralPage);
    form.btnCheckClick();
    ASSERT_EQ(Listed(),
              (QStringList{"Przekaźnik 2 (Wg taryfy) ani razu nie zostanie zwarty w ciągu najbliższych "
                           "12 miesięcy.",
                           "Przekaźnik 2 działa wg taryfy bez strefy (Brak)."}));
    DoubleClick(0);
    EXPECT_EQ(form.ActivePage(), 1);
    // The first finding focuses relay 2's tariff mode button, and the second its zone combo, both
    // on page 1.
    EXPECT_EQ(form.focusWidget(), static_cast<QWidget*>(Radio("rgMode2")->Button(kModePositionTariff)));
    form.SetActivePage(kGeneralPage);
    DoubleClick(1);
    EXPECT_EQ(form.ActivePage(), 1);
    EXPECT_EQ(form.focusWidget(), Find("cbZone2"));
}

TEST_F(CheckListTest, NothingFoundIsSaidInABoxAndClosesAnOpenList) {
    // The first check leaves the list open. The edit that follows removes every finding, so the
    // second check reports in a box and closes the list.
    TMainForm& form = StartWith([](TSettings& s) { s.Mode[0] = rmSun; });
    form.btnCheckClick();
    ASSERT_NE(form.CheckForm(), nullptr);
    form.Document().Change([](TSettings& s) {
        s.Mode[0] = rmTariff;
        s.Holidays = HolidaySet(THolidaySet::Statutory2025);
    });
    form.btnCheckClick();
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].caption, "Sprawdzenie konfiguracji");
    EXPECT_EQ(Dialogs.messages[0].text, "Nie znaleziono uwag.");
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Information);
    // The list may close only after events run, so the test waits rather than checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.CheckForm() == nullptr; }, 5000));
}

// --- The check before a write ---------------------------------------------------------

class CheckBeforeWriteTest : public SimulatorFormTest {
public:
    // The started program gets --save with a path in the test folder, and the write tests look for
    // that file.
    CheckBeforeWriteTest() { Arguments = {QStringLiteral("--save"), SavePath()}; }
    QString SavePath() const { return Folder.filePath(QStringLiteral("written.img")); }
    // The functions group is enabled again once the device operation has ended. The wait gives up
    // after 60 s.
    bool WaitForIdle() {
        return QTest::qWaitFor([this] { return Find("gbFunctions")->isEnabled(); }, 60000);
    }
    // Answers the list before the write with `button`, after noting what it showed.
    void AnswerWith(const char* button) {
        // Handles the next modal dialog in place of a user. It notes the texts of both buttons and
        // of every finding, clicks `button`, and returns the dialog's result.
        Dialogs.answerDialog = [this, button](QDialog& dialog) {
            for (const char* name : {"btnWriteAnyway", "btnCancel"})
                shownButtons << dialog.findChild<QPushButton*>(QLatin1String(name))->text();
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvFindings"));
            for (int row = 0; row < list->count(); ++row) shownFindings << list->item(row)->text();
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
            return dialog.result();
        };
    }
    QStringList shownButtons, shownFindings;
};

TEST_F(CheckBeforeWriteTest, CancelWritesNothing) {
    TMainForm& form = Start({}, Port);
    AnswerWith("btnCancel");
    form.btnWriteDeviceClick();
    // Only the check dialog is shown. Its single finding is Christmas Eve, because the default
    // holidays lack 24 December.
    EXPECT_EQ(Dialogs.dialogsShown, QStringList{"CheckWriteForm"});
    EXPECT_EQ(shownButtons, (QStringList{"Zapisz mimo to", "Anuluj"}));
    EXPECT_EQ(shownFindings, QStringList{kNoChristmasEve});
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    EXPECT_FALSE(form.WriteRunning());
    QTest::qWait(300);  // a write would have opened the port by now
    EXPECT_TRUE(Dialogs.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SavePath()));
    // The port was never opened, so the status still says it is closed.
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");
}

TEST_F(CheckBeforeWriteTest, WriteAnywayWrites) {
    TMainForm& form = Start({}, Port);
    // English is picked before the write, so the buttons and the result message appear in English.
    Pick("cbProgramLanguage", "English");
    AnswerWith("btnWriteAnyway");
    form.btnWriteDeviceClick();
    EXPECT_EQ(shownButtons, (QStringList{"Write anyway", "Cancel"}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Dialogs.messages[0].text.startsWith("Configuration written successfully."))
        << Dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(SavePath()); }, 10000));
}

TEST_F(CheckBeforeWriteTest, ACleanConfigurationWritesWithoutTheList) {
    TMainForm& form = Start({}, Port);
    // With the 2025 statutory set there are no findings, so the write starts without showing the
    // list.
    form.Document().Change([](TSettings& s) { s.Holidays = HolidaySet(THolidaySet::Statutory2025); });
    form.btnWriteDeviceClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Dialogs.dialogsShown.isEmpty());
    EXPECT_TRUE(
        Dialogs.messages[0].text.startsWith("Zapis konfiguracji do urządzenia zakończony powodzeniem."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(SavePath()); }, 10000));
}

}  // namespace
}  // namespace velor::test
