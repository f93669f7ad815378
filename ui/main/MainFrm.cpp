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
#include "ui/link/ProgressFrm.h"
#include "ui/main/MainLinkHost.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"
#include "ui/widgets/WheelGuard.h"

namespace velor {

QString ApplicationTitle() {
    return QLatin1String(kProgramTitle);
}

TMainForm::TMainForm(const TMainFormOptions& options, QWidget* parent)
    : QMainWindow(parent),
      FDocument(std::make_unique<TConfigDocument>()),
      DTSSettings(std::make_unique<TDeviceSettings>()),
      FOptions(options) {
    *DTSSettings = TDeviceSettings{};
    BuildWindow();
    new TWheelGuard(this);
    FLink = new TMainLinkHost(*this);
    ConnectHandlers();
    FormCreate();
    WatchEdits();
    CreateShortcuts();
    CreateRecentFilesMenu();
    // The pages as they stand after start-up (the device locale comes from the
    // preferences) are the first configuration.
    auto settings = std::make_unique<TSettings>(FDocument->Settings());
    CollectPages(ReadPages(), FDocument->Tariff(), FDeviceInfo, *settings);
    StartDocument(*settings, {});
    FDocument->Observe([this](unsigned parts) { DocumentChanged(parts); });
}

TMainForm::~TMainForm() {
    // Children losing the focus while they go would otherwise report edits to a
    // window that is no longer a TMainForm.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void TMainForm::ConnectHandlers() {
    for (int r = 0; r < kRelayCount; ++r) {
        TRelayPage& p = FRelays[r];
        connect(p.rgMode, &TRadioGroup::Click, this, [this, r] { rgMode1Click(r); });
        connect(p.rgPulseMode, &TRadioGroup::Click, this, [this, r] { rgPulseMode1Click(r); });
        connect(p.chbInverted, &QCheckBox::toggled, this, [this, r] { chbInverted1Click(r); });
        // The toolkit's checkbox runs its handler on every change of state, by
        // the user or by program.
        connect(chbRelay[r], &QCheckBox::toggled, this, [this, r] { chbRelay1Click(r); });
    }
    connect(pgcRelays, &QTabWidget::currentChanged, this, &TMainForm::pgcRelaysChange);
    connect(rgSyncMode, &TRadioGroup::Click, this, &TMainForm::rgSyncModeClick);
    connect(rgDisplayMode, &TRadioGroup::Click, this, &TMainForm::rgDisplayModeClick);
    connect(speLatitDegree, &QSpinBox::valueChanged, this, &TMainForm::speLatitDegreeChange);
    connect(speLongitDegree, &QSpinBox::valueChanged, this, &TMainForm::speLongitDegreeChange);
    ApplyCoordinateRules();  // the minutes' lower limit must match the initial degrees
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
    connect(btnReadDTDevice, &QPushButton::clicked, this, &TMainForm::btnReadDTDeviceClick);
    connect(btnWriteDTDevice, &QPushButton::clicked, this, &TMainForm::btnWriteDTDeviceClick);
    connect(btnDayEdit, &QPushButton::clicked, this, &TMainForm::btnDayEditClick);
    connect(btnTariffEdit1, &QPushButton::clicked, this, &TMainForm::btnTariffEdit1Click);
    connect(btnCalendar, &QPushButton::clicked, this, &TMainForm::btnCalendarClick);
    tmDateTime = new QTimer(this);
    tmDateTime->setObjectName(QStringLiteral("tmDateTime"));
    tmDateTime->setInterval(1000);
    connect(tmDateTime, &QTimer::timeout, this, &TMainForm::tmDateTimeTimer);
}

void TMainForm::FormCreate() {
    // Visibility follows the initial selections.
    for (int r = 0; r < kRelayCount; ++r) rgPulseMode1Click(r);
    rgDisplayModeClick();
    SyncOutRules();
    // The last firmware version and its rules.
    cbDeviceVersion->SetItemIndex(cbDeviceVersion->count() - 1);
    cbDeviceVersionChange();
    // Polish texts on every control, after the English ones have widened the bottom
    // groups, so that nothing there moves when the language changes.
    for (int language : {kEnglish, kPolish}) {
        LoadLanguage(language);
        ApplyLanguage();
        WidenBottomGroups();
    }
    // No operation runs; no device time shown.
    IsDeviceDTReceived = false;
    lblDevDateTime->clear();
    // Caption and title.
    setWindowTitle(ApplicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(1001, 525);
    FDeviceInfo.Name = "ZK400";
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
    lblTariff1->setText(Tx(sTariffLabel) + QLatin1Char(' ') + TariffName());
    // All relays start linked, so relays 2 and 3 follow relay 1.
    pgcRelaysChange(pgcRelays->currentIndex());
    FRelays[0].rgMode->SetItemIndex(kModePositionTariff);
    rgSyncMode->SetItemIndex(kSyncPositionOnceADay);
    chbAutoTimeChange->setChecked(true);
    // The preview's ring and bar exist with its page; its date is today.
    FPreview->SetDate(Now().date());
    FOverview->SetDate(Now().date());
    FOverview->SetClock([this] { return Now(); });
    ConnectRelayStrips();
    RefreshRelayStrips();
}

// --- Relay pages -------------------------------------------------------------

void TMainForm::rgMode1Click(int relay) {
    ModeRules(relay);
    CopyToLinkedRelays();
}

void TMainForm::ModeRules(int relay) {
    TRelayPage& p = FRelays[relay];
    const int position = p.rgMode->ItemIndex();
    p.gbRepeat->setVisible(position == kModePositionAlternating);
    p.gbRandom->setVisible(position == kModePositionRandom);
    const bool cyclic = IsCyclicPosition(position);
    if (cyclic) CyclicCaption(position);
    gbCyclic->setVisible(cyclic);
    p.gbTariff->setVisible(position == kModePositionTariff);
    p.gbSun->setVisible(position == kModePositionSun);
    UpdateControlPulseVisibility(relay);
}

void TMainForm::UpdateControlPulseVisibility(int relay) {
    TRelayPage& p = FRelays[relay];
    p.gbControlPulse->setVisible(FirmwareFeatures(FDeviceInfo.Version).HasControlPulse &&
                                 p.rgMode->Count() == kModeCountWithPulse &&
                                 p.rgMode->ItemIndex() == kModePositionPulse);
}

void TMainForm::CyclicCaption(int mode) {
    static constexpr TextId kCaptions[] = {sModeDaily, sModeWeekly, sModeYearly};
    gbCyclic->setTitle(Tx(kCaptions[mode - kModePositionDaily]) + QLatin1Char(':'));
}

void TMainForm::CopyToLinkedRelays() {
    const int front = FrontRelay();
    if (front < 0) return;
    const int mode = FRelays[front].rgMode->ItemIndex();
    for (int r = 0; r < kRelayCount; ++r)
        if (r != front && chbRelay[r]->isChecked()) FRelays[r].rgMode->SetItemIndex(mode);
}

void TMainForm::rgPulseMode1Click(int relay) {
    TRelayPage& p = FRelays[relay];
    const bool onceADay = p.rgPulseMode->ItemIndex() == kPulsePositionOnceADay;
    for (QWidget* w : {static_cast<QWidget*>(p.lblPulseHour), static_cast<QWidget*>(p.spePulseHour),
                       static_cast<QWidget*>(p.lblPulseMinute), static_cast<QWidget*>(p.spePulseMinute)})
        w->setVisible(onceADay);
}

void TMainForm::chbRelay1Click(int relay) {
    if (FPageChanging) return;
    uint8_t checked = 0;
    for (int r = 0; r < kRelayCount; ++r)
        if (chbRelay[r]->isChecked()) checked |= uint8_t(1 << r);
    const auto masks = LinkMasks(checked);
    for (int r = 0; r < kRelayCount; ++r) FRelays[r].LinkMask = masks[r];
    const int front = FrontRelay();
    if (chbRelay[relay]->isChecked() && front >= 0)
        FRelays[relay].rgMode->SetItemIndex(FRelays[front].rgMode->ItemIndex());
}

void TMainForm::chbInverted1Click(int relay) {
    FRelays[relay].lblZone->setText(
        Tx(FRelays[relay].chbInverted->isChecked() ? sOpenInZone : sClosedInZone));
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
        if (pgcRelays->widget(index) == tshPreview) emit PreviewRequested();
        if (pgcRelays->widget(index) == tshOverview) emit OverviewRequested();
        return;
    }
    TRelayPage& p = FRelays[index];
    const int mode = p.rgMode->ItemIndex();
    p.ModeArea->insertWidget(2, gbCyclic);
    const bool cyclic = IsCyclicPosition(mode);
    if (cyclic) CyclicCaption(mode);
    gbCyclic->setVisible(cyclic);
    p.TariffRow->insertWidget(0, lblTariff1);
    p.TariffRow->insertWidget(1, btnTariffEdit1);
    lblTariff1->show();  // a moved widget would otherwise show only later
    btnTariffEdit1->show();
    FPageChanging = true;
    for (int r = 0; r < kRelayCount; ++r) {
        chbRelay[r]->setEnabled(r != index);
        chbRelay[r]->setChecked((p.LinkMask >> r & 1) != 0);
    }
    gbConfigFor->show();
    FPageChanging = false;
}

// The checkbox of the relay in front stays checked, the others are unchecked (all
// three with no relay page in front), each change running its handler, so every
// relay then applies its settings to itself only.
void TMainForm::ResetLinks() {
    const int front = FrontRelay();
    for (int r = 0; r < kRelayCount; ++r) chbRelay[r]->setChecked(r == front);
}

// --- General page ------------------------------------------------------------

void TMainForm::rgSyncModeClick() {
    SyncOutRules();
}

void TMainForm::SyncOutRules() {
    const int p = rgSyncMode->ItemIndex();
    const bool onceADay = p == kSyncPositionOnceADay;
    const bool interval = p == kSyncPositionInterval;
    const bool pulse = onceADay || interval;
    lblPulseLength->setVisible(pulse);
    spePulseLength->setVisible(pulse);
    rgPulsePolarity->setVisible(pulse);
    lblPulseHour->setVisible(onceADay);
    spePulseHour->setVisible(onceADay);
    lblPulseInterval->setVisible(interval);
    cbPulseInterval->setVisible(interval);
}

void TMainForm::rgDisplayModeClick() {
    const bool dimming = rgDisplayMode->ItemIndex() == kDisplayPositionDimming;
    lblDimmingTime->setVisible(dimming);
    speDimmingTime->setVisible(dimming);
}

// Minutes set after their degrees (from a file or the preferences) may lie outside
// what those degrees allow; the rules bring them back (0 at the poles and at ±180).
void TMainForm::ApplyCoordinateRules() {
    speLatitDegreeChange();
    speLongitDegreeChange();
}

void TMainForm::speLatitDegreeChange() {
    CoordinateRules(speLatitDegree, speLatitMinute, kLatitudeLimit);
}
void TMainForm::speLongitDegreeChange() {
    CoordinateRules(speLongitDegree, speLongitMinute, kLongitudeLimit);
}

void TMainForm::CoordinateRules(TSpinEdit* degrees, TSpinEdit* minutes, int limit) {
    const TMinuteLimits limits = CoordinateMinuteLimits(degrees->Value(), limit);
    minutes->setMinimum(limits.Minimum);  // raises a negative value to 0
    minutes->setEnabled(limits.Enabled);
    if (!limits.Enabled) minutes->SetValue(0);
}

void TMainForm::cbDeviceVersionChange() {
    if (const auto version = ParseVersionNumber(cbDeviceVersion->Text().toStdString()))
        FDeviceInfo.Version = *version;
    const TFirmwareFeatures& features = FirmwareFeatures(FDeviceInfo.Version);
    gbLocale->setVisible(features.HasLocale);
    for (int r = 0; r < kRelayCount; ++r) {
        TRadioGroup* modes = FRelays[r].rgMode;
        if (features.HasControlPulse && modes->Count() == kModeCountWithoutPulse) {
            const bool wasInactive = modes->ItemIndex() == InactivePosition(kModeCountWithoutPulse);
            modes->InsertItem(kModePositionPulse, Tx(sModePulse));
            // The insertion left an inactive relay on the new entry; selecting
            // "inactive" again runs the mode rules like any selection.
            if (wasInactive) modes->SetItemIndex(InactivePosition(kModeCountWithPulse));
        } else if (!features.HasControlPulse && modes->Count() == kModeCountWithPulse) {
            modes->RemoveItem(kModePositionPulse);  // a pulse relay ends on "inactive"
        }
        UpdateControlPulseVisibility(r);
    }
    gbDisplay->setVisible(features.HasDisplay);
    ApplyKeyboardHelp();  // the mode list may have gained or lost its pulse entry
}

// --- Locking -----------------------------------------------------------------

void TMainForm::SetControlsEnabled(bool enabled) {
    for (TRelayPage& page : FRelays) page.tshRelay->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{tshGeneral, gbConfigFor, gbDeviceVersion,
                                                      gbProgramLocale, gbConnection, gbFunctions})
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

void TMainForm::ShowClock(QLabel* label, const QDateTime& value) {
    label->setText(DateTimeText(value));
}

void TMainForm::tmDateTimeTimer() {
    FDateTime = Now();
    ShowClock(lblDateTime, FDateTime);
    if (IsDeviceDTReceived) {
        FDeviceDT = FDeviceDT.addMSecs(FPrevDT.msecsTo(FDateTime));
        ShowClock(lblDevDateTime, FDeviceDT);
        FPrevDT = FDateTime;
    }
    // The strips start today: a new day moves them on.
    if (FDateTime.date() != FStripsFirstDay) RefreshRelayStrips();
}

void TMainForm::DeviceClockRead(const QDateTime& deviceTime) {
    FDeviceDT = deviceTime;
    FDateTime = Now();
    FPrevDT = FDateTime;
    ShowClock(lblDevDateTime, FDeviceDT);
    IsDeviceDTReceived = true;
}

// --- Closing -------------------------------------------------------------------

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::Paint && FPortsPending)
        QTimer::singleShot(0, this, &TMainForm::ListPendingPorts);
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // An open port is closed first; the link closes the window again afterwards.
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
    if (tshPreview) tshPreview->update();
    QMainWindow::moveEvent(event);
}

}  // namespace velor
