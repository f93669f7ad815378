// The overview page's steps in the main window.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/ConfigDocument.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/PreviewPage.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

void TMainForm::OverviewEntered() {
    TBusyCursor busy;
    LockControls();
    if (!ValidateSettings()) return;  // the previous pictures stay
    FOverview->Recompute();
    UnlockControls();
}

void TMainForm::PrintSheet() {
    SetActivePage(pgcRelays->indexOf(FOverview));
    if (pgcRelays->currentWidget() == FOverview) FOverview->btnPrintClick();  // validation passed
}

void TMainForm::OverviewDayChosen(const QDate& date) {
    FPreview->SetDate(date);
    SetActivePage(pgcRelays->indexOf(FPreview));
}

}  // namespace velor
