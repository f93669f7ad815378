// Putting the current language's texts on every control of the main window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/FirmwareFeatures.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"
#include "ui/widgets/LegendWidget.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

void TMainForm::cbProgramLanguageChange() {
    LoadLanguage(cbProgramLanguage->ItemIndex());
    ApplyLanguage();
}

void TMainForm::ApplyLanguage() {
    UseQtTranslations(CurrentLanguage());
    setLocale(InterfaceLocale(CurrentLanguage()));
    // Pages and the bottom row.
    pgcRelays->setTabText(pgcRelays->indexOf(tshGeneral), Tx(sGeneralTab));
    pgcRelays->setTabText(pgcRelays->indexOf(tshPreview), Tx(sPreviewTab));
    pgcRelays->setTabText(pgcRelays->indexOf(tshOverview), Tx(sOverviewTab));
    gbConfigFor->setTitle(Tx(sConfigFor));
    gbConnection->setTitle(Tx(sConnection));
    lblCOMPort->setText(Tx(sComPort));
    chbDetectCOMs->setText(Tx(sDetectComs));
    btnLoadFile->setText(Tx(sLoadFromFile));
    btnSaveFile->setText(Tx(sSaveToFile));
    btnReadDevice->setText(Tx(sReadFromDevice));
    btnWriteDevice->setText(Tx(sWriteToDevice));
    btnCompare->setText(Tx(sCompareButton));
    if (FCompareForm) FCompareForm->ApplyLanguage();

    // Relay pages.
    static constexpr TextId kModes[] = {sModePeriodic, sModeRandom, sModeDaily, sModeWeekly,
                                        sModeYearly,   sModeTariff, sModeSun};
    for (int r = 0; r < kRelayCount; ++r) {
        TRelayPage& p = FRelays[r];
        const int n = p.Number;
        pgcRelays->setTabText(pgcRelays->indexOf(p.tshRelay), TxF(sRelayTab, n));
        p.rgMode->setTitle(Tx(sModeGroup));
        for (int i = 0; i < int(std::size(kModes)); ++i) p.rgMode->SetItemText(i, Tx(kModes[i]));
        p.gbRepeat->setTitle(Tx(sPeriodicGroup));
        p.lblPeriodOn->setText(Tx(sPeriodOn));
        p.lblPeriodOff->setText(Tx(sPeriodOff));
        p.gbRandom->setTitle(Tx(sRandomGroup));
        p.gbPeriodOn->setTitle(Tx(sPeriodOnGroup));
        p.lblPeriodOnMin->setText(Tx(sPeriodOnMin));
        p.lblPeriodOnMax->setText(Tx(sPeriodOnMax));
        p.gbPeriodOff->setTitle(Tx(sPeriodOffGroup));
        p.lblPeriodOffMin->setText(Tx(sPeriodOffMin));
        p.lblPeriodOffMax->setText(Tx(sPeriodOffMax));
        p.gbTariff->setTitle(Tx(sTariffGroup));
        if (n == 1) {
            lblTariff1->setText(Tx(sTariffLabel));
            btnTariffEdit1->setText(Tx(sTariffEdit));
        }
        p.lblZone->setText(Tx(p.chbInverted->isChecked() ? sOpenInZone : sClosedInZone));
        p.cbZone->setItemText(0, Tx(sZoneNone));  // keeps the selection
        p.chbInverted->setText(Tx(sInverted));
        p.gbSun->setTitle(Tx(sSunGroup));
        p.gbTimeCorrection->setTitle(Tx(sTimeCorrection));
        p.lblSunriseCorrect->setText(Tx(sSunriseCorrect));
        p.lblSunsetCorrect->setText(Tx(sSunsetCorrect));
        p.rgLogic->setTitle(Tx(sLogicGroup));
        p.rgLogic->SetItemText(0, Tx(sLogicNight));
        p.rgLogic->SetItemText(1, Tx(sLogicDay));
        if (FirmwareFeatures(FDeviceInfo.Version).HasControlPulse) {
            p.rgMode->SetItemText(kModePositionPulse, Tx(sModePulse));
            p.rgMode->SetItemText(InactivePosition(kModeCountWithPulse), Tx(sModeInactive));
            p.gbControlPulse->setTitle(Tx(sPulseGroup));
            p.rgPulseMode->setTitle(Tx(sSyncMode));
            p.rgPulseMode->SetItemText(0, Tx(sSyncOnceADay));
            p.rgPulseMode->SetItemText(1, Tx(sPulseEveryQuarter));
            p.lblPulseLength->setText(Tx(sPulseLength));
            p.rgPulsePolarity->setTitle(Tx(sPulseLevelGroup));
            p.rgPulsePolarity->SetItemText(0, Tx(sPulseOpen));
            p.rgPulsePolarity->SetItemText(1, Tx(sPulseClose));
            p.lblPulseHour->setText(Tx(sPulseHour));
            p.lblPulseMinute->setText(Tx(sPulseMinute));
        } else {
            p.rgMode->SetItemText(InactivePosition(kModeCountWithoutPulse), Tx(sModeInactive));
        }
        chbRelay[r]->setText(TxF(sRelayCheck, n));
    }
    // The shared schedule group is titled by the front relay's mode.
    if (const int front = FrontRelay(); front >= 0 && IsCyclicPosition(FRelays[front].rgMode->ItemIndex()))
        CyclicCaption(FRelays[front].rgMode->ItemIndex());

    // General page.
    btnDayEdit->setText(Tx(sDayEdit));
    gbSyncPulses->setTitle(Tx(sSyncGroup));
    rgSyncMode->setTitle(Tx(sSyncMode));
    for (int i = 0; TextId id : {sSyncInactive, sSyncOnceADay, sSyncIntervals, sSyncFrame})
        rgSyncMode->SetItemText(i++, Tx(id));
    lblPulseLength->setText(Tx(sPulseLength));
    rgPulsePolarity->setTitle(Tx(sPolarityGroup));
    rgPulsePolarity->SetItemText(0, Tx(sPolarityNegative));
    rgPulsePolarity->SetItemText(1, Tx(sPolarityPositive));
    lblPulseHour->setText(Tx(sPulseHour));
    lblPulseInterval->setText(Tx(sPulseInterval));
    gbDateTime->setTitle(Tx(sDateTimeGroup));
    lblDTDescription->setText(Tx(sSystemDateTime));
    btnWriteDTDevice->setText(Tx(sWriteDateTime));
    lblDevDTDescription->setText(Tx(sDeviceDateTime));
    btnReadDTDevice->setText(Tx(sReadDateTime));
    chbAutoTimeChange->setText(Tx(sAutoTimeChange));
    btnCalendar->setText(Tx(sCalendarSettings));

    // Preview (legend lines, date label, legend picture) and locale.
    FPreview->ApplyTexts();
    FOverview->ApplyTexts();
    for (TRelayPage& p : FRelays) p.imgNextDays->ApplyTexts();
    RefreshRelayStrips();
    gbLocale->setTitle(Tx(sLocaleGroup));
    lblProgramLanguage->setText(Tx(sProgramLanguage));
    lblDeviceLanguage->setText(Tx(sDeviceLanguage));
    lblTimeZone->setText(Tx(sTimeZone));
    lblTZHour->setText(Tx(sHoursUnit));
    lblTZMinute->setText(Tx(sMinutesUnit));
    lblLatitude->setText(Tx(sLatitude));
    lblLongitude->setText(Tx(sLongitude));

    // Display and version.
    gbDisplay->setTitle(Tx(sDisplayGroup));
    rgDisplayMode->setTitle(Tx(sDisplayMode));
    for (int i = 0; TextId id : {sBrightnessNormal, sBrightnessLow, sBrightnessDimming})
        rgDisplayMode->SetItemText(i++, Tx(id));
    lblDimmingTime->setText(Tx(sDimAfter));
    lblDeviceVersion->setText(Tx(sVersion));

    ApplyKeyboardHelp();
    // Status bar.
    SetStatusText(Tx(sPortClosed));
    emit LanguageApplied();
}

}  // namespace velor
