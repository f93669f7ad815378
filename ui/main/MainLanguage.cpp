// Putting the current language's texts on the window's own controls and its pages.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "ui/main/GeneralPage.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/PreviewPage.h"
#include "ui/main/RelayPage.h"
#include "ui/main/RelaySharedControls.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// Puts the chosen language's texts on the window. Picking a language in the combo loads it by item
// index and then runs ApplyLanguage, which sets Qt's own translations and the locale, the bottom
// row, any open compare and check windows, the tab titles and each page. ApplyKeyboardHelp runs
// after ApplyBottomRowTexts and replaces its plain button texts with ones carrying mnemonics.
// LanguageApplied is emitted last so that other windows, such as the journal window, follow.
void TMainForm::cbProgramLanguageChange() {
    LoadLanguage(cbProgramLanguage->ItemIndex());
    ApplyLanguage();
}

void TMainForm::ApplyLanguage() {
    UseQtTranslations(CurrentLanguage());
    setLocale(InterfaceLocale(CurrentLanguage()));
    ApplyBottomRowTexts();
    if (FCompareForm) FCompareForm->ApplyLanguage();
    if (FCheckForm) FCheckForm->ApplyLanguage();

    // The pages.
    pgcRelays->setTabText(pgcRelays->indexOf(FGeneral), Tx(sGeneralTab));
    pgcRelays->setTabText(pgcRelays->indexOf(FPreview), Tx(sPreviewTab));
    pgcRelays->setTabText(pgcRelays->indexOf(FOverview), Tx(sOverviewTab));
    for (TRelayPage* page : FRelays) {
        // Relay tabs are titled with the page's own number, which counts from 1.
        pgcRelays->setTabText(pgcRelays->indexOf(page), TxF(sRelayTab, page->Number()));
        page->ApplyLanguage();
    }
    FRelayShared->ApplyLanguage();
    FGeneral->ApplyLanguage();
    FPreview->ApplyTexts();
    FOverview->ApplyTexts();

    ApplyKeyboardHelp();
    // Status bar.
    SetStatusText(Tx(sPortClosed));
    emit LanguageApplied();
}

void TMainForm::ApplyBottomRowTexts() {
    gbConfigFor->setTitle(Tx(sConfigFor));
    gbConnection->setTitle(Tx(sConnection));
    lblCOMPort->setText(Tx(sComPort));
    chbDetectCOMs->setText(Tx(sDetectComs));
    btnLoadFile->setText(Tx(sLoadFromFile));
    btnSaveFile->setText(Tx(sSaveToFile));
    btnReadDevice->setText(Tx(sReadFromDevice));
    btnWriteDevice->setText(Tx(sWriteToDevice));
    btnCompare->setText(Tx(sCompareButton));
    btnCheck->setText(Tx(sCheckButton));
    lblProgramLanguage->setText(Tx(sProgramLanguage));
    lblDeviceVersion->setText(Tx(sVersion));
    // The checkboxes are numbered from 1: r = 0 gives the text for relay 1.
    for (int r = 0; r < kRelayCount; ++r) chbRelay[r]->setText(TxF(sRelayCheck, r + 1));
    // Combo boxes by their label, not by their value.
    NameControl(cbDeviceVersion, {Tx(sAccDeviceVersion)});
    NameControl(cbProgramLanguage, {Tx(sProgramLanguage)});
    NameControl(cbCOMPort, {Tx(sComPort)});
}

}  // namespace velor
