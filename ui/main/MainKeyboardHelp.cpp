// Mnemonics of the file and device buttons and the mode radios, and one-sentence
// tooltips of the mode radios, the link checkboxes, those buttons and the general
// page's groups, in the current language.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/main/MainFrm.h"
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
    for (const TRelayPage& page : FRelays) {
        QString pageTaken = taken;
        for (int i = 0; i < page.rgMode->Count(); ++i)
            if (QRadioButton* button = page.rgMode->Button(i))
                button->setText(WithMnemonic(page.rgMode->Items()[i], pageTaken));
        takenOnAnyPage += pageTaken;
    }
    // The compare button is in view with every page, so it takes a letter no page uses.
    btnCompare->setText(WithMnemonic(Tx(sCompareButton), takenOnAnyPage));

    static constexpr TextId kModeTips[] = {sTipModePeriodic, sTipModeRandom, sTipModeDaily, sTipModeWeekly,
                                           sTipModeYearly,   sTipModeTariff, sTipModeSun,   sTipModePulse};
    for (int r = 0; r < kRelayCount; ++r) {
        TRadioGroup* modes = FRelays[r].rgMode;
        // The pulse entry exists from firmware 01.01 on; "inactive" is always last.
        for (int i = 0; i < modes->Count(); ++i) {
            const bool inactive = i == InactivePosition(modes->Count());
            if (QRadioButton* button = modes->Button(i))
                button->setToolTip(Tx(inactive ? sTipModeInactive : kModeTips[i]));
        }
        chbRelay[r]->setToolTip(Tx(sTipLinkRelay));
    }
    const std::pair<QWidget*, TextId> tips[] = {
        {btnLoadFile, sTipLoadFile},       {btnSaveFile, sTipSaveFile},   {btnReadDevice, sTipReadDevice},
        {btnWriteDevice, sTipWriteDevice}, {gbSyncPulses, sTipSyncGroup}, {gbDateTime, sTipDateTimeGroup},
        {gbLocale, sTipLocaleGroup},       {gbDisplay, sTipDisplayGroup},
    };
    for (const auto& [widget, text] : tips) widget->setToolTip(Tx(text));
}

}  // namespace velor
