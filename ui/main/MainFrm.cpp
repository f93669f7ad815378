#include "ui/main/MainFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/ConfigDocument.h"
#include "core/DeviceImage.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/GeneralPage.h"
#include "ui/main/MainLinkHost.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/PreviewPage.h"
#include "ui/main/RelayPage.h"
#include "ui/main/RelaySharedControls.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"
#include "ui/widgets/WheelGuard.h"

namespace velor {

namespace {
constexpr QSize kLeastWindowSize(1001, 525);  // device-independent pixels
}  // namespace

QString ApplicationTitle() {
    return QLatin1String(kProgramTitle);
}

TMainForm::TMainForm(const TMainFormOptions& options, QWidget* parent)
    : QMainWindow(parent), FDocument(std::make_unique<TConfigDocument>()), FOptions(options) {
    BuildWindow();
    new TWheelGuard(this);
    FLink = new TMainLinkHost(*this);
    FHandOvers = new THandOverQueue([this](const QString& path) { return OpenHandedOver(path); }, this);
    FDocument->Observe([this](unsigned parts) { DocumentChanged(parts); });
    ConnectHandlers();
    FormCreate();
    CreateShortcuts();
    CreateRecentFilesMenu();
}

TMainForm::~TMainForm() {
    // Children losing the focus while they go would otherwise report edits to a
    // window that is no longer a TMainForm.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
    // The pages watch the document: they go before it.
    delete pgcRelays;
}

void TMainForm::ConnectHandlers() {
    for (int r = 0; r < kRelayCount; ++r) {
        connect(FRelays[r], &TRelayPage::DayChosen, this, &TMainForm::OverviewDayChosen);
        // The toolkit's checkbox runs its handler on every change of state, by
        // the user or by program.
        connect(chbRelay[r], &QCheckBox::toggled, this, [this, r] { chbRelay1Click(r); });
    }
    connect(pgcRelays, &QTabWidget::currentChanged, this, &TMainForm::pgcRelaysChange);
    connect(cbDeviceVersion, &TComboList::Change, this, &TMainForm::cbDeviceVersionChange);
    connect(cbProgramLanguage, &TComboList::Change, this, &TMainForm::cbProgramLanguageChange);
    connect(chbDetectCOMs, &QCheckBox::clicked, this, &TMainForm::FillCOMPorts);
    connect(cbCOMPort, &TComboList::DropDown, this, &TMainForm::FillCOMPorts);
    connect(this, &TMainForm::PreviewRequested, this, &TMainForm::PreviewEntered);
    connect(this, &TMainForm::OverviewRequested, this, &TMainForm::OverviewEntered);
    connect(FOverview, &TOverviewPage::DayChosen, this, &TMainForm::OverviewDayChosen);
    connect(btnLoadFile, &QPushButton::clicked, this, &TMainForm::btnLoadFileClick);
    connect(btnSaveFile, &QPushButton::clicked, this, &TMainForm::btnSaveFileClick);
    connect(btnReadDevice, &QPushButton::clicked, this, &TMainForm::btnReadDeviceClick);
    connect(btnWriteDevice, &QPushButton::clicked, this, &TMainForm::btnWriteDeviceClick);
    connect(btnCompare, &QPushButton::clicked, this, &TMainForm::btnCompareClick);
    connect(btnCheck, &QPushButton::clicked, this, &TMainForm::btnCheckClick);
    connect(FGeneral, &TGeneralPage::PlaceChosen, this, &TMainForm::PlaceChosen);
    connect(FGeneral, &TGeneralPage::ReadClockClicked, this, &TMainForm::btnReadDTDeviceClick);
    connect(FGeneral, &TGeneralPage::WriteClockClicked, this, &TMainForm::btnWriteDTDeviceClick);
    connect(FGeneral, &TGeneralPage::CalendarClicked, this, &TMainForm::btnCalendarClick);
    connect(FRelayShared, &TRelaySharedControls::DayEditClicked, this, &TMainForm::btnDayEditClick);
    connect(FRelayShared, &TRelaySharedControls::TariffEditClicked, this, &TMainForm::btnTariffEdit1Click);
    tmDateTime = new QTimer(this);
    tmDateTime->setObjectName(QStringLiteral("tmDateTime"));
    tmDateTime->setInterval(1000);
    connect(tmDateTime, &QTimer::timeout, this, &TMainForm::tmDateTimeTimer);
}

void TMainForm::FormCreate() {
    // Polish texts on every control, after the English ones have widened the bottom
    // groups, so that nothing there moves when the language changes. The English
    // texts go to the bottom row alone: the pages take theirs once, in Polish.
    LoadLanguage(kEnglish);
    ApplyBottomRowTexts();
    WidenBottomGroups();
    LoadLanguage(kPolish);
    ApplyLanguage();
    WidenBottomGroups();
    // No operation runs; no device time shown.
    IsDeviceDTReceived = false;
    FGeneral->ShowDeviceClock({});
    // Caption and title.
    setWindowTitle(ApplicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The design's size is the least and the first; a larger font asks for more.
    const QSize least = kLeastWindowSize.expandedTo(minimumSizeHint());
    setMinimumSize(least);
    resize(least);
    FLink->Engine().SetWithDebug(false);
    // The computer clock, running.
    tmDateTimeTimer();
    tmDateTime->start();
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    FAppPath = FOptions.AppPath.isEmpty() ? exe.absolutePath() : FOptions.AppPath;
    if (!FAppPath.endsWith(QLatin1Char('/'))) FAppPath += QLatin1Char('/');
    FAppName = FOptions.AppName.isEmpty() ? exe.fileName() : FOptions.AppName;
    ReadPreferencesFile();
    DialogPlace() = {ConfigFolder(), FileName()};
    FLink->Engine().SetWithDebug(FWithDebug);
    FPortsPending = true;
    if (!FOptions.ListPortsAfterShow) ListPendingPorts();
    SetStatusText(Tx(sPortClosed));
    FRelayShared->ShowTariffName(TariffName());
    // The preview's ring and bar exist with its page; its date is today.
    FPreview->SetDate(Now().date());
    FOverview->SetDate(Now().date());
    FOverview->SetClock([this] { return Now(); });
    FStripsFirstDay = Now().date();
    for (TRelayPage* page : FRelays) page->Bind(*FDocument, [this] { return FStripsFirstDay; });
    FGeneral->Bind(*FDocument);
    FPreview->Follow(*FDocument);
    FOverview->Follow(*FDocument);
    ShowFirmware();
    pgcRelaysChange(pgcRelays->currentIndex());
}

// --- Relay pages and their links -------------------------------------------------

void TMainForm::chbRelay1Click(int relay) {
    if (FPageChanging) return;
    uint8_t checked = 0;
    for (int r = 0; r < kRelayCount; ++r)
        if (chbRelay[r]->isChecked()) checked |= uint8_t(1 << r);
    FDocument->SetLinks(checked, relay, FrontRelay());
}

int TMainForm::FrontRelay() const {
    const int index = pgcRelays->currentIndex();
    return index >= 0 && index < kRelayCount ? index : -1;
}

int TMainForm::ActivePage() const {
    return pgcRelays->currentIndex();
}

void TMainForm::SetActivePage(int index) {
    if (pgcRelays->currentIndex() == index)
        pgcRelaysChange(index);
    else
        pgcRelays->setCurrentIndex(index);  // currentChanged runs the page-change rules
}

void TMainForm::pgcRelaysChange(int index) {
    if (index < 0 || index >= kRelayCount) {
        gbConfigFor->hide();
        if (pgcRelays->widget(index) == FPreview) emit PreviewRequested();
        if (pgcRelays->widget(index) == FOverview) emit OverviewRequested();
        return;
    }
    FRelayShared->MoveTo(*FRelays[index]);
    FRelayShared->ShowMode(FRelays[index]->ModePosition());
    ShowLinks();
    gbConfigFor->show();
}

void TMainForm::ShowLinks() {
    const int front = FrontRelay();
    FPageChanging = true;
    for (int r = 0; r < kRelayCount; ++r) {
        chbRelay[r]->setEnabled(r != front);
        chbRelay[r]->setChecked(front >= 0 && (FDocument->LinkMask(front) >> r & 1) != 0);
    }
    FPageChanging = false;
}

// The relay in front stays linked with itself only, the others too (all three with
// no relay page in front).
void TMainForm::ResetLinks() {
    const int front = FrontRelay();
    FDocument->SetLinks(front >= 0 ? uint8_t(1u << front) : uint8_t(0));
    ShowLinks();
}

// --- Firmware version --------------------------------------------------------------

void TMainForm::cbDeviceVersionChange() {
    const auto version = ParseVersionNumber(cbDeviceVersion->Text().toStdString());
    if (version && ConfirmVersionChange(*version)) FDocument->SetVersion(*version);
    // The answer No keeps the version the document has.
    ShowFirmware();
}

bool TMainForm::ConfirmVersionChange(int version) {
    const std::vector<int> relays = RelaysLosingMode(Settings(), version);
    if (relays.empty()) return true;
    QStringList names;
    for (int r : relays) names << TxF(sRelayTab, r + 1);
    const std::string question =
        FormatText(Text(sVersionDropsPulse),
                   {FirmwareVersionText(version), names.join(QStringLiteral(", ")).toStdString()});
    return Dialogs().Question(this, ApplicationTitle(), QString::fromStdString(question),
                              MessageIcon::Warning);
}

void TMainForm::ShowFirmware() {
    cbDeviceVersion->SelectText(QString::fromStdString(FirmwareVersionText(FDocument->Version())));
    ApplyKeyboardHelp();  // the mode list may have gained or lost its pulse entry
}

// --- Locking -----------------------------------------------------------------

void TMainForm::SetControlsEnabled(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{FRelays[0], FRelays[1], FRelays[2], FGeneral, gbConfigFor,
                                         gbDeviceVersion, gbProgramLocale, gbConnection, gbFunctions})
        w->setEnabled(enabled);
    FLink->SetProgressCloseEnabled(enabled);
}

void TMainForm::LockControls() {
    SetControlsEnabled(false);
}

void TMainForm::UnlockControls() {
    // Only the end of an operation unlocks while one runs: an editor opened from an
    // unlocked page would outlive the configuration the read is about to replace.
    if (FLink->Engine().IsBusy()) return;
    SetControlsEnabled(true);
    FWriting = false;
    FCompareRead = false;
    if (FVerifyRequested) {
        FVerifyRequested = false;
        QTimer::singleShot(0, this, [this] {
            btnCompareClick();
            CompareWithDevice();
        });
    }
}

// --- Status, tariff name, clocks -----------------------------------------------

QString TMainForm::StatusText() const {
    return FStatusPanel->text();
}
void TMainForm::SetStatusText(const QString& text) {
    FStatusPanel->setText(text);
}

const TSettings& TMainForm::Settings() const {
    return FDocument->Settings();
}

QString TMainForm::TariffName() const {
    return QString::fromStdString(FDocument->TariffName());
}

QString TMainForm::FileName() const {
    return QString::fromStdString(FDocument->FileName());
}

QDateTime TMainForm::Now() const {
    return FOptions.Now ? FOptions.Now() : QDateTime::currentDateTime();
}

QString DateTimeText(const QDateTime& value) {
    // The short date and long time of the interface language, without the time
    // zone the long format may carry.
    const QLocale locale = InterfaceLocale(CurrentLanguage());
    QString time = locale.timeFormat(QLocale::LongFormat);
    time.remove(QRegularExpression(QStringLiteral("\\s*t+")))
        .remove(QRegularExpression(QStringLiteral("\\(\\)")));
    return locale.toString(value.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(value.time(), time.trimmed());
}

void TMainForm::tmDateTimeTimer() {
    FDateTime = Now();
    FGeneral->ShowSystemClock(DateTimeText(FDateTime));
    if (IsDeviceDTReceived) {
        FDeviceDT = FDeviceDT.addMSecs(FPrevDT.msecsTo(FDateTime));
        FGeneral->ShowDeviceClock(DateTimeText(FDeviceDT));
        FPrevDT = FDateTime;
    }
    // The strips start today: a new day moves them on.
    if (FStripsFirstDay.isValid() && FDateTime.date() != FStripsFirstDay) {
        FStripsFirstDay = FDateTime.date();
        for (TRelayPage* page : FRelays) page->RefreshNextDays();
    }
}

void TMainForm::DeviceClockRead(const QDateTime& deviceTime) {
    FDeviceDT = deviceTime;
    FDateTime = Now();
    FPrevDT = FDateTime;
    FGeneral->ShowDeviceClock(DateTimeText(FDeviceDT));
    IsDeviceDTReceived = true;
}

// --- Closing -------------------------------------------------------------------

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::Paint && FPortsPending)
        QTimer::singleShot(0, this, &TMainForm::ListPendingPorts);
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A transfer is never ended silently: asked first, then stopped, and the window
    // closes once the port has (after the message saying what the device holds).
    if (FLink->Engine().IsBusy()) {
        event->ignore();
        FLink->StopTransfer(true);
        return;
    }
    // A port open with nothing running is closed first; the link closes the window again.
    if (FLink->Engine().FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (!ConfirmSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    // The preview's ring and bars repaint after the window moves.
    if (FPreview) FPreview->update();
    QMainWindow::moveEvent(event);
}

}  // namespace velor
