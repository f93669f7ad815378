// The modified state in the caption, the save-changes question before closing,
// loading and reading, and undo and redo of the working configuration.
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/PageRules.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "support/MainFormSupport.h"
#include "tariff/TariffFile.h"
#include "tariff/TariffModel.h"
#include "ui/main/OverviewPicture.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/tariff/TariffFrm.h"
#include "ui/widgets/ALStringGrid.h"
#include "ui/widgets/VclWidgets.h"
#include "ui/widgets/qel3Timers.h"

namespace velor::test {
namespace {

// Tests of how the main form tracks edits. Each test starts a fresh form through the MainFormTest
// helpers and drives its controls. The Dialogs stub answers dialogs from queued file names and
// save answers, and it records every question, message and file dialog shown. Checks cover the
// caption, IsModified, files on disk and the collected TSettings, which are compared byte for
// byte. A control change must be followed by Settle before the caption is read or an undo is
// issued. ReadHistoryTest runs the same kind of checks against the simulator port. kTitle is the
// caption with no file in use and no changes: a file in use adds " - name" and unsaved changes add
// "*".
const QString kTitle = QStringLiteral("Velor v. 01.04.1");

// Runs `act` on the modal window of type W once `open` has shown it.
template <class W>
void WithModal(const std::function<void()>& open, const std::function<void(W*)>& act) {
    // Set only when the timer finds a modal of type W. If open() shows no window, or one of
    // another type, the expectation below fails.
    bool seen = false;
    // A zero-delay timer fires inside the event loop of the modal that open() starts. It must be
    // armed before open is called: armed afterwards, it would run only once the modal had already
    // returned.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window) return;
        seen = true;
        act(window);
        // If act left the window open, for example by never clicking OK, it is rejected so that
        // open() returns and the test does not hang.
        if (window->isVisible()) window->reject();
    });
    open();
    EXPECT_TRUE(seen);
}

class HistoryTest : public MainFormTest {
public:
    // Lets the queued step of the last change be recorded.
    static void Settle() { QCoreApplication::processEvents(); }
    // Picks `position` in the mode radio group of `relay` (rgMode1 for relay 1), then settles so
    // the change is recorded as one undo step.
    void SetMode(int relay, int position) {
        Radio(QStringLiteral("rgMode%1").arg(relay))->SetItemIndex(position);
        Settle();
    }
    // Saves a configuration built by MakeDefaultSettings(104) into the application folder and
    // returns its path. Only the first sunrise correction differs from the defaults. The int8_t
    // cast means offsets outside -128..127 do not survive.
    QString WriteFile(const QString& name, int sunOffset) {
        auto settings = MakeDefaultSettings(104);
        settings->SunRiseSet[0].SunriseCorrect = static_cast<int8_t>(sunOffset);
        auto image = std::make_unique<TDeviceSettings>();
        const QString path = AppPath() + name;
        EXPECT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
        return path;
    }
    // Copies the form's current settings onto the heap, so that snapshots can be kept in a vector
    // and compared with memcmp.
    std::unique_ptr<TSettings> Collected() { return std::make_unique<TSettings>(Form->Settings()); }
};

TEST_F(HistoryTest, CaptionFollowsEditsSavesAndLoads) {
    TMainForm& form = Start();
    EXPECT_EQ(form.windowTitle(), kTitle);
    // The program's own controls are no edit.
    Pick("cbProgramLanguage", "English");
    Settle();
    EXPECT_EQ(form.windowTitle(), kTitle);
    EXPECT_FALSE(form.IsModified());
    Pick("cbProgramLanguage", "Polski");

    // This is the first real edit, and it adds "*" to the caption.
    SetMode(1, kModePositionSun);
    EXPECT_EQ(form.windowTitle(), kTitle + "*");
    EXPECT_TRUE(form.IsModified());

    // The queued name answers the save dialog. After the save, the caption shows the bare file
    // name, the "*" is gone, and FileName holds the full path.
    Dialogs.fileNames << AppPath() + "biuro.ksc";
    form.btnSaveFileClick();
    EXPECT_EQ(form.windowTitle(), kTitle + " - biuro.ksc");
    EXPECT_EQ(form.FileName(), AppPath() + "biuro.ksc");

    Spin("speSunriseCorrect1")->SetValue(7);
    Settle();
    EXPECT_EQ(form.windowTitle(), kTitle + " - biuro.ksc*");
    // Back to what was saved: unmodified again.
    Spin("speSunriseCorrect1")->SetValue(0);
    Settle();
    EXPECT_EQ(form.windowTitle(), kTitle + " - biuro.ksc");

    // dom.ksc carries a sunrise correction of 5. Because the document is unmodified when it is
    // loaded, neither a save question nor a message may appear.
    const QString other = WriteFile("dom.ksc", 5);
    Dialogs.fileNames << other;
    form.btnLoadFileClick();
    EXPECT_EQ(form.windowTitle(), kTitle + " - dom.ksc");
    EXPECT_TRUE(Dialogs.saveQuestions.isEmpty());
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

// In each case, `closed` is what close() must return and `written` says whether the chosen file
// exists afterwards. With no file in use, Save opens the save dialog. An empty fileName leaves
// that dialog without an answer, so the close is refused.
TEST_F(HistoryTest, CloseAsksAndEachAnswerDoesItsPart) {
    const QString saved = AppPath() + "zmiany.ksc";
    struct Case {
        SaveChangesAnswer answer;
        QString fileName;  // answer to the save dialog
        bool closed;
        bool written;
    };
    for (const Case& c : {Case{SaveChangesAnswer::Cancel, {}, false, false},
                          Case{SaveChangesAnswer::Discard, {}, true, false},
                          Case{SaveChangesAnswer::Save, {}, false, false},  // save dialog cancelled
                          Case{SaveChangesAnswer::Save, saved, true, true}}) {
        // Each pass removes the target file and clears the recorded questions, so one case's
        // results cannot satisfy the next.
        QFile::remove(saved);
        Dialogs.saveQuestions.clear();
        TMainForm& form = Start();
        SetMode(1, kModePositionRandom);
        Dialogs.saveAnswers << c.answer;
        if (!c.fileName.isEmpty()) Dialogs.fileNames << c.fileName;
        EXPECT_EQ(form.close(), c.closed) << int(c.answer);
        ASSERT_EQ(Dialogs.saveQuestions.size(), 1);
        EXPECT_EQ(Dialogs.saveQuestions[0].caption, kTitle);
        EXPECT_EQ(Dialogs.saveQuestions[0].text, "Zapisać zmiany?");
        EXPECT_EQ(QFileInfo::exists(saved), c.written);
        EXPECT_EQ(QFileInfo::exists(IniPath()), c.closed);  // preferences are written on close only
        QFile::remove(IniPath());
    }
    // Unmodified: no question.
    Dialogs.saveQuestions.clear();
    EXPECT_TRUE(Start().close());
    EXPECT_TRUE(Dialogs.saveQuestions.isEmpty());
}

TEST_F(HistoryTest, LoadingAsksFirstAndCancelKeepsTheEdits) {
    const QString file = WriteFile("dom.ksc", 5);
    for (const SaveChangesAnswer answer :
         {SaveChangesAnswer::Cancel, SaveChangesAnswer::Discard, SaveChangesAnswer::Save}) {
        Dialogs.saveQuestions.clear();
        Dialogs.fileNames.clear();
        TMainForm& form = Start();
        // The document is saved to poprzedni.ksc first. A Save answer then writes to that file
        // without a dialog, so the only file dialog left is the load's own.
        Dialogs.fileNames << AppPath() + "poprzedni.ksc";
        form.btnSaveFileClick();
        SetMode(1, kModePositionSun);
        Spin("speSunriseCorrect1")->SetValue(-3);
        Settle();
        Dialogs.saveAnswers << answer;
        Dialogs.fileNames << file;
        // fileDialogFolders logs every file dialog shown. It is cleared here so the counts below
        // cover this load only.
        Dialogs.fileDialogFolders.clear();
        form.btnLoadFileClick();
        EXPECT_EQ(Dialogs.saveQuestions.size(), 1);
        // Cancel stops before any file dialog opens, so the -3 edit and the modified caption both
        // stay.
        if (answer == SaveChangesAnswer::Cancel) {
            EXPECT_TRUE(Dialogs.fileDialogFolders.isEmpty());
            EXPECT_EQ(Spin("speSunriseCorrect1")->Value(), -3);
            EXPECT_EQ(form.windowTitle(), kTitle + " - poprzedni.ksc*");
            continue;
        }
        // Save writes to the file in use without asking; then the load's own dialog.
        EXPECT_EQ(Dialogs.fileDialogFolders.size(), 1);
        // 5 is the offset that WriteFile stored in dom.ksc, so the load has replaced the edits.
        EXPECT_EQ(Spin("speSunriseCorrect1")->Value(), 5);
        EXPECT_EQ(form.windowTitle(), kTitle + " - dom.ksc");
        TConfigFileResult result;
        auto settings = std::make_unique<TSettings>();
        auto image = std::make_unique<TDeviceSettings>();
        TDeviceInfo info;
        // Reading poprzedni.ksc back shows what the answer did to it. After Save it holds -3.
        // After Discard it still holds 0 from the save made before the edits.
        result = LoadConfigFile((AppPath() + "poprzedni.ksc").toStdString(), *settings, info, *image);
        ASSERT_TRUE(result.Ok);
        EXPECT_EQ(settings->SunRiseSet[0].SunriseCorrect, answer == SaveChangesAnswer::Save ? -3 : 0);
    }
}

TEST_F(HistoryTest, UndoAndRedoRestoreTheConfigurationByteForByte) {
    TMainForm& form = Start();
    ShowActive();
    // Relays 2 and 3 are switched off before the first snapshot. That makes the change part of the
    // baseline, where the three undos below must stop.
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    Settle();
    std::vector<std::unique_ptr<TSettings>> states;
    states.push_back(Collected());

    // A relay mode change.
    SetMode(1, kModePositionDaily);
    states.push_back(Collected());
    // A schedule edit: the quarter from 9:15 opened (the tariff's days closed it).
    WithModal<TDayEditForm>([&] { form.btnDayEditClick(); },
                            [](TDayEditForm* editor) {
                                QTest::mouseClick(editor->Dial(), Qt::RightButton, Qt::ControlModifier,
                                                  editor->Dial()->SegmentPoint(3, 37));
                                QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
                            });
    states.push_back(Collected());
    // A tariff edit.
    WithModal<TTariffForm>([&] { form.btnTariffEdit1Click(); },
                           [](TTariffForm* editor) {
                               editor->findChild<TALStringGrid*>("asgTable1")->SetCells(3, 2, "D");
                               QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
                           });
    states.push_back(Collected());
    ShowActive();  // the editors had the focus
    // Each edit must change the settings. Otherwise an undo that did nothing would still pass the
    // comparisons below.
    for (size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(std::memcmp(states[i].get(), states[i - 1].get(), sizeof(TSettings)), 0) << i;

    // Undoes from the newest state backwards. After the undo at index i, the settings must equal
    // states[i-1], so three undos lead back to states[0].
    for (size_t i = states.size() - 1; i > 0; --i) {
        QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(std::memcmp(Collected().get(), states[i - 1].get(), sizeof(TSettings)), 0) << i;
    }
    // With every recorded edit undone, the document matches its unmodified state and the "*"
    // disappears.
    EXPECT_EQ(form.windowTitle(), kTitle);
    // Redo is tested with both Ctrl+Shift+Z and Ctrl+Y. redo[i-1] replays step i, so the third key
    // restores the last state.
    const QKeySequence redo[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (size_t i = 1; i < states.size(); ++i) {
        QTest::keySequence(&form, redo[i - 1]);
        EXPECT_EQ(std::memcmp(Collected().get(), states[i].get(), sizeof(TSettings)), 0) << i;
    }
    EXPECT_EQ(Radio("rgMode1")->ItemIndex(), kModePositionDaily);
    // Redone edits make the document modified again.
    EXPECT_EQ(form.windowTitle(), kTitle + "*");
}

TEST_F(HistoryTest, UndoGivesBackTheNameOfTheTariff) {
    TMainForm& form = Start();
    // A tariff with the id X9 and one changed cell is saved as a .tfa file. The tariff editor's
    // Load button then opens it through the queued file name.
    TTariff other = DefaultTariff();
    StoreTariffId(other, "X9");
    other.Tables[0][0][0] = 'D';
    const QString path = AppPath() + "inna.tfa";
    ASSERT_TRUE(SaveTariffFile(path.toStdString(), other).Ok);
    Dialogs.fileNames << path;
    WithModal<TTariffForm>([&] { form.btnTariffEdit1Click(); },
                           [](TTariffForm* editor) {
                               QTest::mouseClick(editor->findChild<QPushButton*>("btnLoad"), Qt::LeftButton);
                               QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
                           });
    const QString loadedLabel = Find<QLabel>("lblTariff1")->text();
    ASSERT_TRUE(loadedLabel.endsWith(" X9")) << loadedLabel.toStdString();
    ShowActive();
    form.UndoEdit();
    // Undo brings back the label of the tariff that was in use before the load, and redo restores
    // the loaded label exactly.
    EXPECT_TRUE(Find<QLabel>("lblTariff1")->text().endsWith(" B23"))
        << Find<QLabel>("lblTariff1")->text().toStdString();
    form.RedoEdit();
    EXPECT_EQ(Find<QLabel>("lblTariff1")->text(), loadedLabel);
}

// The relay strips follow the document, whichever editor changed it and however the
// change was undone or redone.
TEST_F(HistoryTest, StripsFollowEachEditorsResultThroughUndoAndRedo) {
    TMainForm& form = Start();
    ShowActive();
    auto* strip = Find<TOverviewPicture>("imgNextDays1");
    TTariff other = DefaultTariff();
    StoreTariffId(other, "D0");
    // Every month of every table is filled with 'D', so the loaded tariff differs from the default
    // on every day the strip shows.
    for (auto& table : other.Tables)
        for (auto& month : table) month.fill('D');
    const QString tariffPath = AppPath() + "d.tfa";
    ASSERT_TRUE(SaveTariffFile(tariffPath.toStdString(), other).Ok);

    const std::function<void()> edits[] = {
        [&] {
            Dialogs.fileNames << tariffPath;
            WithModal<TTariffForm>(
                [&] { form.btnTariffEdit1Click(); },
                [](TTariffForm* editor) {
                    QTest::mouseClick(editor->findChild<QPushButton*>("btnLoad"), Qt::LeftButton);
                    QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
                });
        },
        [&] {
            // Monday 16 March becomes a holiday, with the holidays' tariff table.
            WithModal<TCalendarForm>([&] { form.btnCalendarClick(); },
                                     [](TCalendarForm* calendar) {
                                         calendar->findChild<TComboList*>("cbHolidayType14")->SetItemIndex(1);
                                         calendar->findChild<TSpinEdit*>("speHolidayMonth14")->SetValue(3);
                                         calendar->findChild<TSpinEdit*>("speHolidayDay14")->SetValue(16);
                                     });
        },
        [&] {
            Check("chbRelay2")->setChecked(false);
            Check("chbRelay3")->setChecked(false);
            // The zone D tariff left the relay open all day: the quarter from 9:15 closes.
            SetMode(1, kModePositionDaily);
            WithModal<TDayEditForm>([&] { form.btnDayEditClick(); },
                                    [](TDayEditForm* editor) {
                                        QTest::mouseClick(editor->Dial(), Qt::LeftButton, Qt::ControlModifier,
                                                          editor->Dial()->SegmentPoint(3, 37));
                                        QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"),
                                                          Qt::LeftButton);
                                    });
        },
    };
    // The edits build on each other, in order. Each must change the strip, so that undo and redo
    // can be checked against the images taken just before and just after it.
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        // Lets any pending change redraw the strip before the "before" image is taken.
        Settle();
        const QImage before = strip->Picture();
        edits[i]();
        const QImage after = strip->Picture();
        ASSERT_NE(after, before);
        // The modal editors had the focus, so the main form is made active again before its undo
        // and redo run.
        ShowActive();
        form.UndoEdit();
        EXPECT_EQ(strip->Picture(), before);
        form.RedoEdit();
        EXPECT_EQ(strip->Picture(), after);
    }
}

// A load clears the history. The mode change made before it cannot be undone, so the settings stay
// as loaded and the caption stays unmodified.
TEST_F(HistoryTest, ALoadStartsANewHistory) {
    TMainForm& form = Start();
    SetMode(1, kModePositionSun);
    Dialogs.fileNames << WriteFile("dom.ksc", 5);
    form.btnLoadFileClick();
    const auto loaded = Collected();
    form.UndoEdit();
    EXPECT_EQ(std::memcmp(Collected().get(), loaded.get(), sizeof(TSettings)), 0);
    EXPECT_EQ(form.windowTitle(), kTitle + " - dom.ksc");
}

class ReadHistoryTest : public SimulatorFormTest {
public:
    // The fixture passes these arguments, --firmware 01.04, to the started program.
    ReadHistoryTest() { Arguments = {QStringLiteral("--firmware"), QStringLiteral("01.04")}; }
};

TEST_F(ReadHistoryTest, ReadingAsksFirstAndStartsANewHistory) {
    const QString saved = AppPath() + "przed.ksc";
    for (const SaveChangesAnswer answer :
         {SaveChangesAnswer::Cancel, SaveChangesAnswer::Save, SaveChangesAnswer::Discard}) {
        Dialogs.messages.clear();
        Dialogs.saveQuestions.clear();
        // The form is started on the simulator port, so the read below talks to it.
        TMainForm& form = Start({}, Port);
        Radio("rgMode1")->SetItemIndex(kModePositionSun);
        Spin("speSunsetCorrect1")->SetValue(12);
        QCoreApplication::processEvents();
        // Asserted so that each answer below is tested against a modified document.
        ASSERT_EQ(form.windowTitle(), kTitle + "*");
        Dialogs.saveAnswers << answer;
        // No file is in use, so a Save answer opens the save dialog, and this name answers it.
        Dialogs.fileNames << saved;
        form.btnReadDeviceClick();
        EXPECT_EQ(Dialogs.saveQuestions.size(), 1);
        if (answer == SaveChangesAnswer::Cancel) {
            EXPECT_TRUE(Find("gbFunctions")->isEnabled());  // no read started
            EXPECT_EQ(Spin("speSunsetCorrect1")->Value(), 12);
            EXPECT_EQ(form.windowTitle(), kTitle + "*");
            // After Cancel no save dialog opened, so the unused name is dropped before it could
            // answer a later dialog.
            Dialogs.fileNames.clear();
            continue;
        }
        EXPECT_EQ(QFileInfo::exists(saved), answer == SaveChangesAnswer::Save);
        // Waits up to 60 s for the result message, then for the functions group to be enabled
        // again once the read finishes.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Find("gbFunctions")->isEnabled(); }, 10000));
        EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
        // What the device has replaced the edits; no file is in use.
        EXPECT_EQ(Spin("speSunsetCorrect1")->Value(), 0);
        EXPECT_EQ(form.windowTitle(), kTitle);
        EXPECT_TRUE(form.FileName().isEmpty());
        // The read started a new history, so undo cannot bring back the 12 that was there before
        // it.
        form.UndoEdit();
        EXPECT_EQ(Spin("speSunsetCorrect1")->Value(), 0);
        QFile::remove(saved);
    }
}

}  // namespace
}  // namespace velor::test
