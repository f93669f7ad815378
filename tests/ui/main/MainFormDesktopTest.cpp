// The main window as a desktop program: where its preferences live, the keys that
// close and write, the hand-over of files, the dialogs' folders and names, and
// texts, dates and colours that follow the language and the palette.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <utility>

#include "app/PageRules.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "schedule/RelayColours.h"
#include "support/MainFormSupport.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"

namespace velor::test {
namespace {

constexpr int kOverviewPage = 5;

class DesktopTest : public MainFormTest {
public:
    QString WriteConfig(const QString& path) {
        auto settings = MakeDefaultSettings(104);
        auto image = std::make_unique<TDeviceSettings>();
        EXPECT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
        return path;
    }
    void Modify() {
        Radio("rgMode1")->SetItemIndex(kModePositionSun);
        QCoreApplication::processEvents();  // the edit is recorded on the next turn
    }
};

TEST_F(DesktopTest, AnInstalledProgramKeepsItsPreferencesInTheUsersFolder) {
    QStandardPaths::setTestModeEnabled(true);
#ifdef Q_OS_WIN
    constexpr auto kUsersFolder = QStandardPaths::AppDataLocation;  // %APPDATA%, roaming with the user
#else
    constexpr auto kUsersFolder = QStandardPaths::AppConfigLocation;
#endif
    const QString users = QStandardPaths::writableLocation(kUsersFolder) + "/velor.ini";
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const char* folder : {"/usr/bin/", "/opt/velor/"}) {
        TMainForm form(TMainFormOptions{folder, "velor", {}, {}, false});
        EXPECT_EQ(form.PreferencesPath(), users) << folder;
        // Nor do its file dialogs start there.
        form.btnSaveFileClick();
        EXPECT_EQ(Dialogs.fileDialogFolders.last(),
                  QFileInfo(documents).isDir() ? documents : QDir::homePath());
    }
    // A copy the user unpacked keeps them beside itself.
    EXPECT_EQ(Start().PreferencesPath(), IniPath());
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(DesktopTest, AHandedOverFileIsNamedInTheQuestionAndWaitsForOperations) {
    const QString file = WriteConfig(AppPath() + "biuro.ksc");
    const QString named = QDir::toNativeSeparators(file);  // as the system writes it
    TMainForm& form = Start();
    Modify();
    Dialogs.saveAnswers << SaveChangesAnswer::Cancel;
    form.OpenFromCommandLine(file, {});
    ASSERT_EQ(Dialogs.saveQuestions.size(), 1);
    EXPECT_EQ(Dialogs.saveQuestions[0].text, "Zapisać zmiany przed otwarciem pliku " + named + "?");
    EXPECT_EQ(form.FileName(), QString());  // cancelled: the edits stay

    // During an operation the file is not opened, and the user hears of it.
    form.LockControls();
    form.OpenFromCommandLine(file, {});
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Trwa operacja. Plik " + named + " nie został otwarty.");
    EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(Dialogs.saveQuestions.size(), 1);
    form.UnlockControls();
    Pick("cbProgramLanguage", "English");
    Dialogs.saveAnswers << SaveChangesAnswer::Discard;
    form.OpenFromCommandLine(file, {});
    EXPECT_EQ(Dialogs.saveQuestions.last().text, "Save changes before opening " + named + "?");
    EXPECT_EQ(form.FileName(), file);
}

// A second hand-over while the first one's question is open waits for the answer and is
// then judged by the window as it is: nothing unsaved, no second question, no file written.
TEST_F(DesktopTest, AHandOverWaitsForTheOpenQuestionAndIsJudgedAfterIt) {
    const QString other = WriteConfig(AppPath() + "other.ksc");
    const QString stat = WriteConfig(AppPath() + "stat.ksc");
    QFile file(stat);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray statBytes = file.readAll();
    file.close();
    TMainForm& form = Start();
    Modify();
    bool handedOver = false;
    Dialogs.whenSaveAsked = [&] {
        if (!std::exchange(handedOver, true)) form.OpenFromCommandLine(stat, {});
    };
    Dialogs.saveAnswers << SaveChangesAnswer::Discard << SaveChangesAnswer::Save;
    form.OpenFromCommandLine(other, {});
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(form.FileName(), stat);  // opened after the first, in the order handed over
    EXPECT_EQ(Dialogs.saveQuestions.size(), 1);
    EXPECT_EQ(Dialogs.saveAnswers.size(), 1);  // the Save meant for no question stays unused
    EXPECT_FALSE(form.IsModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), statBytes);
}

TEST_F(DesktopTest, CtrlWClosesTheMainWindowWithTheSaveQuestion) {
    TMainForm& form = Start();
    ShowActive();
    Modify();
    Dialogs.saveAnswers << SaveChangesAnswer::Cancel << SaveChangesAnswer::Discard;
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Dialogs.saveQuestions.size(), 1);
    EXPECT_EQ(Dialogs.saveQuestions[0].text, "Zapisać zmiany?");
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Dialogs.messages.isEmpty());  // nothing was written to a device
}

TEST_F(DesktopTest, TheCompareWindowsKeysStayInIt) {
    TMainForm& form = Start();
    ShowActive();
    form.btnCompareClick();
    QPointer<TCompareForm> compare = form.CompareForm();
    ASSERT_NE(compare, nullptr);
    QApplication::setActiveWindow(compare);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == compare; }, 5000));
    QTest::keyClick(compare, Qt::Key_F9);
    EXPECT_TRUE(Dialogs.messages.isEmpty());  // the main window's write key does nothing here
    QTest::keySequence(compare, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !compare || !compare->isVisible(); }, 5000));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Dialogs.saveQuestions.isEmpty());
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

// The Qt box of a question that cannot be taken back answers No to Enter.
TEST(QtDialogsTest, AQuestionDefaultingToNoHasNoAsItsDefaultButton) {
    SetDialogs(nullptr);
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(Dialogs().QuestionDefaultNo(nullptr, "Velor", "Zapisać?", MessageIcon::Question));
    EXPECT_EQ(defaultButton, QMessageBox::No);
}

TEST_F(DesktopTest, SaveDialogsStartInTheLastFolderWithANameSuggested) {
    TMainForm& form = Start();
    form.show();
    form.btnSaveFileClick();
    Pick("cbProgramLanguage", "English");
    form.btnSaveFileClick();
    EXPECT_EQ(Dialogs.saveDialogNames, (QStringList{"konfiguracja.ksc", "configuration.ksc"}));
    Pick("cbProgramLanguage", "Polski");

    ASSERT_TRUE(QDir(AppPath()).mkdir("obiekt"));
    const QString file = WriteConfig(AppPath() + "obiekt/szkoła.ksc");
    Dialogs.fileNames << file;
    form.btnLoadFileClick();
    ASSERT_EQ(form.FileName(), file);
    Dialogs.fileDialogFolders.clear();
    Dialogs.saveDialogNames.clear();
    form.btnSaveFileClick();
    form.SetActivePage(kOverviewPage);
    Find<TOverviewPicture>("imgWeek")->actions().at(0)->trigger();
    Find<QPushButton>("btnExportPdf")->click();
    EXPECT_EQ(Dialogs.fileDialogFolders, QStringList(3, AppPath() + "obiekt"));
    EXPECT_EQ(Dialogs.saveDialogNames, (QStringList{"szkoła.ksc", "szkoła.png", "szkoła.pdf"}));
}

TEST_F(DesktopTest, TheScheduleGroupsTitleFollowsTheLanguage) {
    Start();
    auto* group = Find<QGroupBox>("gbCyclic");
    for (const auto& [position, polish, english] :
         {std::tuple{kModePositionDaily, "Cykliczny dobowy:", "Daily:"},
          std::tuple{kModePositionWeekly, "Cykliczny tygodniowy:", "Weekly:"}}) {
        Pick("cbProgramLanguage", "Polski");
        Radio("rgMode1")->SetItemIndex(position);
        EXPECT_EQ(group->title(), QString::fromUtf8(polish));
        Pick("cbProgramLanguage", "English");
        EXPECT_EQ(group->title(), english);
    }
}

TEST_F(DesktopTest, DatesAndTheClockSpeakTheInterfaceLanguage) {
    TMainForm& form = Start();
    form.tmDateTimeTimer();
    auto* date = Find<QDateEdit>("dtpDate");
    date->setDate(QDate(2026, 12, 13));
    // Polish: numbers only, whatever the system's language.
    EXPECT_EQ(Find<QLabel>("lblDateTime")->text(), "14.03.2026 23:59:58");
    EXPECT_EQ(date->text(), "13.12.2026");
    EXPECT_EQ(date->calendarWidget()->locale().language(), QLocale::Polish);
    EXPECT_EQ(Find<QDateEdit>("dtpWeek")->calendarWidget()->locale().language(), QLocale::Polish);
    Pick("cbProgramLanguage", "English");
    form.tmDateTimeTimer();
    EXPECT_EQ(date->calendarWidget()->locale().language(), QLocale::English);
    EXPECT_EQ(date->text(), date->locale().toString(QDate(2026, 12, 13), QLocale::ShortFormat));
    EXPECT_EQ(date->locale().language(), QLocale::English);
    EXPECT_EQ(form.locale().language(), QLocale::English);
}

// The calendar pop-up is made when the user first opens it, not at start, and
// speaks the interface language of that moment and of every later switch.
TEST_F(DesktopTest, ACalendarOpenedLaterSpeaksTheInterfaceLanguage) {
    TMainForm& form = Start();
    auto* date = Find<QDateEdit>("dtpDate");
    EXPECT_EQ(date->findChild<QCalendarWidget*>(), nullptr);
    Pick("cbProgramLanguage", "English");
    ShowActive();
    form.SetActivePage(4);
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 5, date->height() / 2));
    auto* calendar = date->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->locale().language(), QLocale::English);
    calendar->window()->close();
    Pick("cbProgramLanguage", "Polski");
    EXPECT_EQ(calendar->locale().language(), QLocale::Polish);
}

// The legend lines are text: readable on a light and on a dark palette.
TEST_F(DesktopTest, LegendLinesKeepTheirContrastOnBothPalettes) {
    TMainForm& form = Start();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x00, 0x00, 0x00));
    dark.setColor(QPalette::WindowText, Qt::white);
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    for (const QPalette& palette : {light, dark}) {
        form.setPalette(palette);
        const TPreviewPage* page = form.Preview();
        for (const char* name :
             {"lblRelay1", "lblRelay2", "lblRelay3", "lblPartRelay1", "lblPartRelay2", "lblPartRelay3"}) {
            const uint32_t text = Find<QLabel>(name)->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
                const uint32_t background = page->palette().color(role).rgb() & 0xFFFFFF;
                EXPECT_GE(ContrastRatio(text, background), kMinTextContrast)
                    << name << std::hex << " " << text << " on " << background;
            }
        }
    }
}

}  // namespace
}  // namespace velor::test
