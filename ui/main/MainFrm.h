// The main window: the shell around the pages. It holds the tabs of the relay,
// general, preview and overview pages (each page its own class), the row of groups
// below them, the file and device buttons, the status bar and the clock, and runs
// the file and device operations. It owns the configuration document, the device
// image and the device identification for the whole run.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "app/JournalRecorder.h"
#include "app/PageRules.h"
#include "app/RecentFiles.h"
#include "core/Common.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/Version.h"
#include "ui/main/CheckFrm.h"
#include "ui/main/CompareFrm.h"
#include "ui/main/HandOverQueue.h"
#include "ui/main/JournalFrm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace velor {

class TComboList;
class TConfigDocument;
class TGeneralPage;
class TMainLinkHost;
class TOverviewPage;
class TPreviewPage;
class TRelayPage;
class TRelaySharedControls;
struct TPlace;

// The program's title ("Velor v. 01.04.1"), with the version of core/Version.h.
QString ApplicationTitle();
// A date and time as the clocks show them: the user's short date and long time.
QString DateTimeText(const QDateTime& value);

struct TMainFormOptions {
    QString AppPath;                 // folder with a trailing separator; empty: the executable's folder
    QString AppName;                 // empty: the executable's file name
    std::function<QDateTime()> Now;  // empty: the computer's local time
    QString ExtraPort;               // --port PATH: added to the port list and selected
    // The port scan walks the system's devices: the program does it right after the
    // window's first paint rather than before it.
    bool ListPortsAfterShow = false;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const TMainFormOptions& options = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Common steps of every operation that moves a configuration.
    void LockControls();
    void UnlockControls();
    // Centred in the available part of a screen; a screen too small for the
    // window's least size (a large scale factor) gets the pages in a scrolled
    // view instead. The window is resizable; the pages grow with it.
    void PlaceOnScreen(const QRect& available);
    bool ValidateSettings();
    void ApplyLanguage();

    // Event handlers (public so that tests and the link can drive them).
    void chbRelay1Click(int relay);
    void pgcRelaysChange(int index);
    // A version chosen in the list: a lower one that drops a relay's mode asks first.
    void cbDeviceVersionChange();
    void cbProgramLanguageChange();
    void btnSaveFileClick();
    void btnLoadFileClick();
    void btnReadDeviceClick();
    void btnWriteDeviceClick();
    void btnReadDTDeviceClick();
    void btnWriteDTDeviceClick();
    void btnDayEditClick();
    void btnTariffEdit1Click();
    void btnCalendarClick();
    // The comparison window, and the two things it compares the pages with.
    void btnCompareClick();
    void CompareWithFile();
    void CompareWithDevice();
    TCompareForm* CompareForm() const { return FCompareForm; }
    // A write is running: its success notice offers to verify.
    bool WriteRunning() const { return FWriting; }
    // The journal window, and what it does with the entry chosen (MainJournal.cpp).
    void btnJournalClick();
    TJournalForm* JournalForm() const { return FJournalForm; }
    // Where the journal lives, and the entry of a transfer that has just ended.
    std::string JournalFolder() const;
    void AddToJournal(const TJournalRecord& record);
    // The configuration the check of the pages: its list, or "nothing found" in a box.
    void btnCheckClick();
    TCheckForm* CheckForm() const { return FCheckForm; }
    // A finding chosen in the check list: its page to the front, its control focused.
    void FocusCheckPlace(const TCheckPlace& place);
    // A town picked in the place search: the position, and the time zone when the
    // user agrees, as one step.
    void PlaceChosen(const TPlace& place);
    // Compare with the device once the write has ended.
    void RequestVerify() { FVerifyRequested = true; }
    void tmDateTimeTimer();
    void FillCOMPorts();
    // The first listing of the ports with the stored and the --port selection, when it
    // is still to come.
    void ListPendingPorts();
    // The device clock as read; the display runs on from here.
    void DeviceClockRead(const QDateTime& deviceTime);
    // The device answered with its name and date; the firmware version stays the chosen one.
    void DeviceIdentified(const TDeviceInfo& info);
    // The connection-list entry chosen ("COM 3", "/dev/ttyUSB0"); empty when none.
    std::string SelectedPort() const;
    // Writes the preferences file.
    void FormClose();

    // The configuration document the pages show and edit.
    TConfigDocument& Document() const { return *FDocument; }
    // What the window holds, to read; it changes only through the handlers above.
    const TSettings& Settings() const;
    const TDeviceInfo& DeviceInfo() const { return FDeviceInfo; }
    QString TariffName() const;
    bool WithDebug() const { return FWithDebug; }
    QString AppPath() const { return FAppPath; }
    QString AppName() const { return FAppName; }
    QString PreferencesPath() const;
    QString StatusText() const;
    void SetStatusText(const QString& text);
    QDateTime Now() const;
    // The page in front: 0..2 relays, 3 general, 4 preview, 5 overview.
    int ActivePage() const;
    void SetActivePage(int index);

    // The link to the device (engine, port, progress window).
    const TMainLinkHost& Link() const { return *FLink; }
    // A configuration read from the device: unpacked and shown; the pages and the
    // working configuration stay as they were when it cannot be shown.
    void ShowReadConfiguration(const TDeviceSettings& image, int version);
    const TPreviewPage* Preview() const { return FPreview; }
    TOverviewPage* Overview() const { return FOverview; }

    // The configuration file in use (empty when none) and whether the working
    // configuration differs from the one last started with, loaded, read or saved.
    QString FileName() const;
    bool IsModified() const;
    void UndoEdit();
    void RedoEdit();
    // Ctrl+S: to the file in use, or under a name asked for; true when written.
    bool SaveToCurrentFile();
    // Asks "Save changes?" when modified, naming the file about to be opened when
    // given; false when the user cancels or the save fails.
    bool ConfirmSaveChanges(const QString& opening = {});
    void ShowAbout();
    // Ctrl+P: the overview page to the front, then its sheet printed.
    void PrintSheet();
    // Loads `name`, or a file asked for when empty, after the save-changes question.
    void LoadConfiguration(QString name);
    // The files used last, newest first, and the menu of the load button offering them.
    QStringList RecentFiles() const;
    QMenu* RecentFilesMenu() const { return FRecentMenu; }
    // A later start of the program handed over a file or a port.
    void OpenFromCommandLine(const QString& fileName, const QString& port);
    // While the result lives, a question of the window is open: files handed over wait.
    THandOverQueue::TAsking Asking() { return THandOverQueue::TAsking(*FHandOvers); }
    // A Yes/No question of the window answered No by Enter, counted as open while it is.
    bool AskQuestionDefaultNo(const QString& text);

signals:
    // The preview page came to the front; the preview recomputes.
    void PreviewRequested();
    // The overview page came to the front; its pictures are drawn anew.
    void OverviewRequested();
    // The language changed; windows built elsewhere retranslate.
    void LanguageApplied();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildWindow();
    void BuildPages();
    void BuildBottomRow(QVBoxLayout* layout);
    // Each bottom group at least as wide as its texts in the language just applied.
    void WidenBottomGroups();
    // The texts of the rows of groups and buttons below the pages.
    void ApplyBottomRowTexts();
    void ConnectHandlers();
    void FormCreate();
    void ReadPreferencesFile();
    void ResetLinks();
    // The link boxes show the links of the relay in front, none without one.
    void ShowLinks();
    // The document's firmware version in the list.
    void ShowFirmware();
    // True when `version` keeps every relay's mode, or the user agrees to lose them.
    bool ConfirmVersionChange(int version);
    // The one list of pages and boxes that an operation locks.
    void SetControlsEnabled(bool enabled);
    void FocusFailure(const TValidationFailure& failure);
    // The document changed: pages, caption, tariff label and pictures follow.
    void DocumentChanged(unsigned parts);
    void PreviewEntered();
    void OverviewEntered();
    // A day chosen on the overview opens on the preview page.
    void OverviewDayChosen(const QDate& date);
    // Saves under `name`, or under a name asked for when empty; true when written.
    bool SaveConfiguration(QString name);
    QString ConfigFolder() const;
    // A file loaded or saved: first of the recent files, its folder the dialogs' next.
    void FileUsed(const QString& name);
    void CreateRecentFilesMenu();
    void ApplyKeyboardHelp();
    void FillRecentFilesMenu();
    // Keyboard commands (MainHistory.cpp).
    void CreateShortcuts();
    void UpdateCaption();
    int FrontRelay() const;  // 0..2, or -1 for the general and preview pages
    // The turn of a file handed over; false to wait (a transfer is stopping).
    bool OpenHandedOver(const QString& path);
    // A device command needs a port: without one it says so and starts nothing.
    bool PortChosen();

    const std::unique_ptr<TConfigDocument> FDocument;
    std::unique_ptr<TDeviceSettings> FWriteImage;  // what the running write sends
    TDeviceInfo FDeviceInfo;                       // the name and date the device gave
    TLocale FPreferredLocale = kDefaultLocale;     // the device locale remembered between runs
    QDate FStripsFirstDay;                         // the day the relay strips start on
    bool FWithDebug = false;
    bool FPortsPending = false;
    std::optional<std::string> FStoredPort;  // from the preferences, selected once listed
    bool FPageChanging = false;
    QString FAppPath, FAppName;
    TMainFormOptions FOptions;
    TRecentFiles FRecent;
    QMenu* FRecentMenu = nullptr;

    // Device clock display.
    QDateTime FDeviceDT, FDateTime, FPrevDT;
    bool IsDeviceDTReceived = false;

    QTabWidget* pgcRelays = nullptr;
    std::array<TRelayPage*, kRelayCount> FRelays{};
    TRelaySharedControls* FRelayShared = nullptr;
    TGeneralPage* FGeneral = nullptr;
    TPreviewPage* FPreview = nullptr;
    TOverviewPage* FOverview = nullptr;

    // Row of groups and buttons below the pages.
    QGroupBox* gbConfigFor = nullptr;
    std::array<QCheckBox*, kRelayCount> chbRelay{};
    QGroupBox* gbDeviceVersion = nullptr;
    QLabel* lblDeviceVersion = nullptr;
    TComboList* cbDeviceVersion = nullptr;
    QGroupBox* gbProgramLocale = nullptr;
    QLabel* lblProgramLanguage = nullptr;
    TComboList* cbProgramLanguage = nullptr;
    QGroupBox* gbConnection = nullptr;
    QLabel* lblCOMPort = nullptr;
    TComboList* cbCOMPort = nullptr;
    QCheckBox* chbDetectCOMs = nullptr;
    QGroupBox* gbFunctions = nullptr;
    QPushButton *btnLoadFile = nullptr, *btnSaveFile = nullptr, *btnReadDevice = nullptr,
                *btnWriteDevice = nullptr, *btnCompare = nullptr, *btnCheck = nullptr;
    QStatusBar* stbStatus = nullptr;
    QLabel* FStatusPanel = nullptr;

    QTimer* tmDateTime = nullptr;
    // The pages packed as a write would send them, side A of a comparison.
    bool PackPagesForCompare();
    QPointer<TCompareForm> FCompareForm;
    std::unique_ptr<TDeviceSettings> FCompareImage;
    int FCompareVersion = 0;
    bool FCompareRead = false;  // the running read is for the comparison, not the pages
    bool FWriting = false;
    bool FVerifyRequested = false;
    // The installer's check (MainCheck.cpp): the pages' findings, and before a write
    // the list with "write anyway"; true when the write goes on.
    std::vector<TCheckFinding> CheckPages() const;
    bool CheckBeforeWrite();
    QPointer<TCheckForm> FCheckForm;
    // The journal (MainJournal.cpp): the chosen entry's image, checked and unpacked.
    std::optional<TJournalImage> ChosenJournalImage();
    bool JournalEntryImage(TDeviceSettings& image, int& version);
    bool JournalLoad();
    void JournalCompare();
    void JournalSave();
    QPointer<TJournalForm> FJournalForm;
    TJournalLimits FJournalLimits;
    bool FJournalProblemShown = false;
    TMainLinkHost* FLink = nullptr;
    THandOverQueue* FHandOvers = nullptr;
};

}  // namespace velor
