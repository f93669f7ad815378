// Mnemonics of the file and device buttons and, through the relay pages, of the
// mode radios; one-sentence tooltips of the link checkboxes and those buttons, in
// the current language.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/main/MainFrm.h"
#include "ui/main/RelayPage.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

void TMainForm::ApplyKeyboardHelp() {
    // The buttons are always in view; each relay page's modes take the letters left.
    QString taken;
    const std::pair<QPushButton*, TextId> buttons[] = {{btnLoadFile, sLoadFromFile},
                                                       {btnSaveFile, sSaveToFile},
                                                       {btnReadDevice, sReadFromDevice},
                                                       {btnWriteDevice, sWriteToDevice}};
    for (const auto& [button, text] : buttons) button->setText(WithMnemonic(Tx(text), taken));
    QString takenOnAnyPage = taken;
    for (TRelayPage* page : FRelays) takenOnAnyPage += page->ApplyKeyboardHelp(taken);
    // The compare and check buttons are in view with every page, so they take letters no page uses.
    btnCompare->setText(WithMnemonic(Tx(sCompareButton), takenOnAnyPage));
    btnCheck->setText(WithMnemonic(Tx(sCheckButton), takenOnAnyPage));

    for (QCheckBox* box : chbRelay) box->setToolTip(Tx(sTipLinkRelay));
    const std::pair<QWidget*, TextId> tips[] = {{btnLoadFile, sTipLoadFile},
                                                {btnSaveFile, sTipSaveFile},
                                                {btnReadDevice, sTipReadDevice},
                                                {btnWriteDevice, sTipWriteDevice},
                                                {btnCheck, sTipCheck}};
    for (const auto& [widget, text] : tips) widget->setToolTip(Tx(text));
}

}  // namespace velor
