// The common steps: validating the pages, collecting them into TSettings and
// showing a TSettings on them.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/ConfigDocument.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "ui/main/GeneralPage.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RelayPage.h"
#include "ui/main/RelaySharedControls.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

TPageValues TMainForm::ReadPages() const {
    TPageValues values;
    for (int r = 0; r < kRelayCount; ++r) FRelays[r]->Collect(values.Relays[r]);
    FGeneral->Collect(values);
    return values;
}

bool TMainForm::ValidateSettings() {
    RecordEdit();
    const auto broken = FDocument->BrokenRule();
    if (!broken) return true;
    Dialogs().Message(this, Tx(sErrorCaption), QString::fromStdString(FindingText(*broken)),
                      MessageIcon::Error);
    UnlockControls();
    FocusFailure(ValidationFailure(*broken));
    return false;
}

void TMainForm::FocusFailure(const TValidationFailure& failure) {
    if (failure.Target == TFocusTarget::None) return;
    if (failure.Relay < 0) {
        SetActivePage(pgcRelays->indexOf(FGeneral));
        FGeneral->FocusFailure(failure.Target);
        return;
    }
    SetActivePage(failure.Relay);  // the shared tariff button comes along
    if (failure.Target == TFocusTarget::TariffEdit)
        FRelayShared->FocusTariffButton();
    else
        FRelays[failure.Relay]->FocusFailure(failure.Target);
}

void TMainForm::CollectSettings() {
    RecordEdit();
}

bool TMainForm::ShowSettings(const TSettings& s) {
    // The firmware version first: it decides the modes and groups the pages have.
    const QString version =
        QString::fromStdString(FirmwareVersionText(s.Header.Version.Major * 100 + s.Header.Version.Minor));
    if (cbDeviceVersion->SelectText(version) < 0) return false;
    ApplyFirmware();
    const TFirmwareFeatures& features = FirmwareFeatures(FDeviceInfo.Version);
    FGeneral->Show(s, features);
    for (TRelayPage* page : FRelays) page->Show(s, features);
    // A relay page in front takes the shared controls and its links again; the
    // preview and the overview follow the document by themselves.
    if (const int front = FrontRelay(); front >= 0) pgcRelaysChange(front);
    return true;
}

}  // namespace velor
