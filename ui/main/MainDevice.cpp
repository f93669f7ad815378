// Start handlers of the device operations, a configuration read from the
// device, the preview page and the editors opened from the pages.
#include <QCheckBox>

#include "app/ConfigDocument.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/MainLinkHost.h"
#include "ui/main/PreviewPage.h"
#include "ui/main/RelayPage.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/tariff/TariffFrm.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// Without a selected port, this puts the same error in the status line and in a message.
bool TMainForm::PortChosen() {
    if (!SelectedPort().empty()) return true;
    SetStatusText(Tx(sNoPortFound));
    Dialogs().Message(this, Tx(sErrorCaption), Tx(sNoPortFound), MessageIcon::Error);
    return false;
}

void TMainForm::btnReadDeviceClick() {
    // Unsaved changes are settled before the read can replace the pages.
    if (!PortChosen() || !ConfirmSaveChanges()) return;
    LockControls();
    ResetLinks();
    FLink->Journal().Begin(TJournalOperation::Read, FileName().toStdString());
    // The journal entry is begun before the read starts. Only a failed start unlocks the controls
    // here.
    if (!FLink->Engine().StartReadConfiguration()) UnlockControls();
}

void TMainForm::btnWriteDeviceClick() {
    if (!PortChosen()) return;
    TBusyCursor busy;
    LockControls();
    if (!ValidateSettings()) return;
    if (!CheckBeforeWrite()) return;
    // The version is taken before packing, and the packed image is kept in FWriteImage for the
    // running write.
    const int version = FDocument->Version();
    FWriteImage = FDocument->Pack();
    FWriting = true;
    // The bytes of the image as that version lays them out are copied into the journal entry.
    const std::span<const uint8_t> written = ImageBytes(*FWriteImage, version);
    FLink->Journal().Begin(TJournalOperation::Write, FileName().toStdString(),
                           {written.begin(), written.end()});
    if (!FLink->Engine().StartWriteConfiguration(version, *FWriteImage)) UnlockControls();
}

// Packs the validated pages as a snapshot for the comparison and unlocks again on success.
bool TMainForm::PackPagesForCompare() {
    LockControls();
    if (!ValidateSettings()) return false;
    // As a write would send them.
    FCompareImage = FDocument->Pack();
    FCompareVersion = FDocument->Version();
    UnlockControls();
    return true;
}

void TMainForm::btnCompareClick() {
    if (!FCompareForm) {
        FCompareForm = new TCompareForm(this);
        FCompareForm->setAttribute(Qt::WA_DeleteOnClose);
        connect(FCompareForm, &TCompareForm::FileRequested, this, &TMainForm::CompareWithFile);
        connect(FCompareForm, &TCompareForm::DeviceRequested, this, &TMainForm::CompareWithDevice);
        connect(FCompareForm, &TCompareForm::JournalRequested, this, &TMainForm::btnJournalClick);
    }
    FCompareForm->show();
    FCompareForm->raise();
}

// A read that goes to the comparison window and leaves the pages alone.
void TMainForm::CompareWithDevice() {
    if (!PortChosen() || !PackPagesForCompare()) return;
    // The controls are locked again because PackPagesForCompare unlocked them.
    LockControls();
    // This flag routes the next read configuration to the comparison window instead of the pages.
    FCompareRead = true;
    FLink->Journal().Begin(TJournalOperation::Verify, FileName().toStdString());
    if (!FLink->Engine().StartReadConfiguration()) UnlockControls();
}

void TMainForm::btnReadDTDeviceClick() {
    if (!PortChosen()) return;
    TBusyCursor busy;
    LockControls();
    // Cleared so that only a clock received by this read counts.
    IsDeviceDTReceived = false;
    if (!FLink->Engine().StartReadClock()) UnlockControls();
}

void TMainForm::btnWriteDTDeviceClick() {
    if (!PortChosen()) return;
    TBusyCursor busy;
    LockControls();
    // A clock write belongs to no file, so the file name is empty.
    FLink->Journal().Begin(TJournalOperation::ClockSet, {});
    if (!FLink->Engine().StartWriteClock()) UnlockControls();
}

void TMainForm::DeviceIdentified(const TDeviceInfo& info) {
    // The configuration keeps its own firmware version and device name: a read
    // configuration brings the device's.
    FDeviceInfo.Name = info.Name;
    FDeviceInfo.Date = info.Date;
}

void TMainForm::ShowReadConfiguration(const TDeviceSettings& image, int version) {
    // The flag is cleared first. If the comparison window is gone by now, the read result is
    // dropped.
    if (FCompareRead) {
        FCompareRead = false;
        if (FCompareForm)
            FCompareForm->ShowComparison({*FCompareImage, FCompareVersion}, {image, version},
                                         QString::fromStdString(SelectedPort()));
        return;
    }
    // An unsupported version leaves the pages as they are.
    if (!IsSupportedVersion(version)) return;
    auto settings = std::make_unique<TSettings>(Settings());
    // The image is unpacked into a copy of the current settings. FitSettingsToPages then returns
    // each value it had to change for the pages.
    UnpackSettings(image, version, *settings);
    const std::vector<TSettingsFinding> changed = FitSettingsToPages(*settings, version);
    // The pages now hold what the device has, not a file's content.
    FDocument->KeepImage(image);
    FDocument->Reset(*settings, {});
    // Changed values are listed one per line under a warning.
    if (!changed.empty()) {
        QString text = Tx(sValuesChanged);
        for (const TSettingsFinding& finding : changed)
            text += QLatin1Char('\n') + QString::fromStdString(FindingText(finding));
        Dialogs().Message(this, ApplicationTitle(), text, MessageIcon::Warning);
    }
}

void TMainForm::PreviewEntered() {
    TBusyCursor busy;
    LockControls();
    if (!ValidateSettings()) return;  // the previous preview stays
    FPreview->Recompute();
    UnlockControls();
}

void TMainForm::btnDayEditClick() {
    const int front = FrontRelay();
    // A negative front relay means there is no relay page to edit.
    if (front < 0) return;
    std::array<int, kRelayCount> modes{};
    for (int r = 0; r < kRelayCount; ++r)
        modes[r] = PositionFromMode(Settings().Mode[r], ModeCount(FDocument->Version()));
    auto settings = std::make_unique<TSettings>(Settings());
    TDayEditForm editor(*settings, front, modes, this);
    editor.exec();
    // Only the relays of the edited copy go back into the document, in one change.
    FDocument->Change([&](TSettings& s) { s.Relays = settings->Relays; });
}

void TMainForm::btnTariffEdit1Click() {
    // The tariff and its name are edited as copies and then written back together; the backup
    // starts empty.
    TTariff tariff = FDocument->Tariff(), backup{};
    QString name = TariffName();
    EditTariff(this, tariff, backup, name, FAppPath);
    FDocument->SetTariff(tariff, name.toStdString());
}

void TMainForm::btnCalendarClick() {
    // The holidays are edited as a copy and written back in one change.
    auto holidays = Settings().Holidays;
    TCalendarForm::Edit(holidays, this);
    FDocument->Change([&](TSettings& s) { s.Holidays = holidays; });
}

}  // namespace velor
