// Validating the document, a broken rule's control brought to the front.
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

// Returns true when no rule is broken. Otherwise it shows the finding, unlocks the controls that
// the caller locked and brings the failing control into view.
bool TMainForm::ValidateSettings() {
    const auto broken = FDocument->BrokenRule();
    if (!broken) return true;
    Dialogs().Message(this, Tx(sErrorCaption), QString::fromStdString(FindingText(*broken)),
                      MessageIcon::Error);
    UnlockControls();
    FocusFailure(ValidationFailure(*broken));
    return false;
}

void TMainForm::FocusFailure(const TValidationFailure& failure) {
    // A target of None leaves the page as it is.
    if (failure.Target == TFocusTarget::None) return;
    // A negative relay number means the failure belongs to the general page.
    if (failure.Relay < 0) {
        SetActivePage(pgcRelays->indexOf(FGeneral));
        FGeneral->FocusFailure(failure.Target);
        return;
    }
    // The relay number doubles as its page index.
    SetActivePage(failure.Relay);  // the shared tariff button comes along
    if (failure.Target == TFocusTarget::TariffEdit)
        FRelayShared->FocusTariffButton();
    else
        FRelays[failure.Relay]->FocusFailure(failure.Target);
}

}  // namespace velor
