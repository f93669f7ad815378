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
#include "ui/main/MainFrm.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

TPageValues TMainForm::ReadPages() const {
    TPageValues v;
    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayPage& p = FRelays[r];
        TRelayPageValues& rv = v.Relays[r];
        rv.ModePosition = p.rgMode->ItemIndex();
        rv.ModeCount = p.rgMode->Count();
        rv.PeriodOn = p.spePeriodOn->Value();
        rv.PeriodOff = p.spePeriodOff->Value();
        rv.PeriodOnMin = p.spePeriodOnMin->Value();
        rv.PeriodOnMax = p.spePeriodOnMax->Value();
        rv.PeriodOffMin = p.spePeriodOffMin->Value();
        rv.PeriodOffMax = p.spePeriodOffMax->Value();
        rv.ZoneText = p.cbZone->Text().toStdString();
        rv.ZoneIsNone = p.cbZone->ItemIndex() == 0 || p.cbZone->Text() == Tx(sZoneNone);
        rv.Inverted = p.chbInverted->isChecked();
        rv.LogicPosition = p.rgLogic->ItemIndex();
        rv.SunriseCorrect = p.speSunriseCorrect->Value();
        rv.SunsetCorrect = p.speSunsetCorrect->Value();
        rv.PulseModePosition = p.rgPulseMode->ItemIndex();
        rv.PulseLength = p.spePulseLength->Value();
        rv.PulsePolarityPosition = p.rgPulsePolarity->ItemIndex();
        rv.PulseHour = p.spePulseHour->Value();
        rv.PulseMinute = p.spePulseMinute->Value();
    }
    v.SyncPulseLength = spePulseLength->Value();
    v.SyncPolarityPosition = rgPulsePolarity->ItemIndex();
    v.SyncModePosition = rgSyncMode->ItemIndex();
    v.SyncPulseHour = spePulseHour->Value();
    v.PulseIntervalText = cbPulseInterval->Text().toStdString();
    v.AutoTimeChange = chbAutoTimeChange->isChecked();
    v.DeviceLanguagePosition = cbDeviceLanguage->ItemIndex();
    v.TimeZoneHourText = cbTZHour->Text().toStdString();
    v.TimeZoneMinuteText = cbTZMinute->Text().toStdString();
    v.LatitudeDegree = speLatitDegree->Value();
    v.LatitudeMinute = speLatitMinute->Value();
    v.LongitudeDegree = speLongitDegree->Value();
    v.LongitudeMinute = speLongitMinute->Value();
    v.DisplayModePosition = rgDisplayMode->ItemIndex();
    v.DimmingTime = speDimmingTime->Value();
    return v;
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
    QWidget* target = nullptr;
    int page = kRelayCount;  // the general page
    switch (failure.Target) {
        case TFocusTarget::None:
            return;
        case TFocusTarget::PeriodOnMax:
            target = FRelays[failure.Relay].spePeriodOnMax;
            page = failure.Relay;
            break;
        case TFocusTarget::PeriodOffMax:
            target = FRelays[failure.Relay].spePeriodOffMax;
            page = failure.Relay;
            break;
        case TFocusTarget::TariffEdit:
            target = btnTariffEdit1;
            page = failure.Relay;
            break;
        case TFocusTarget::SyncMode:
            target = rgSyncMode;
            break;
        case TFocusTarget::PulsePolarity:
            target = rgPulsePolarity;
            break;
        case TFocusTarget::LatitDegree:
            target = speLatitDegree;
            break;
        case TFocusTarget::LatitMinute:
            target = speLatitMinute;
            break;
        case TFocusTarget::LongitDegree:
            target = speLongitDegree;
            break;
        case TFocusTarget::LongitMinute:
            target = speLongitMinute;
            break;
        case TFocusTarget::DimmingTime:
            target = speDimmingTime;
            break;
        case TFocusTarget::Calendar:
            target = btnCalendar;
            break;
    }
    SetActivePage(page);  // moves the tariff button onto the relay's page as well
    // A radio group takes the focus on its selected button.
    if (auto* group = qobject_cast<TRadioGroup*>(target)) {
        QWidget* button = group->Button(std::max(group->ItemIndex(), 0));
        target = button ? button : target;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void TMainForm::CollectSettings() {
    RecordEdit();
}

bool TMainForm::ShowSettings(const TSettings& s) {
    // Synchronisation output.
    spePulseLength->SetValue(s.SyncOut.Width);
    rgPulsePolarity->SetItemIndex(s.SyncOut.Polarity);
    rgSyncMode->SetItemIndex(s.SyncOut.Mode);
    if (s.SyncOut.Mode == 1) spePulseHour->SetValue(s.SyncOut.HourInt);
    if (s.SyncOut.Mode == 2) cbPulseInterval->SelectText(QString::number(s.SyncOut.HourInt));
    // Summer time; the tariff is the document's.
    chbAutoTimeChange->setChecked(s.AutoTimeChange != 0);
    // Firmware version.
    const QString version =
        QString::fromStdString(FirmwareVersionText(s.Header.Version.Major * 100 + s.Header.Version.Minor));
    if (cbDeviceVersion->SelectText(version) < 0) return false;
    cbDeviceVersionChange();
    // Relays.
    for (int r = 0; r < kRelayCount; ++r) {
        TRelayPage& p = FRelays[r];
        p.rgMode->SetItemIndex(PositionFromMode(s.Mode[r], p.rgMode->Count()));
        if (p.rgMode->ItemIndex() == kModePositionTariff) {
            const char zone = s.TariffDef.Relays[r].Zone;
            if (zone == 0)
                p.cbZone->SetItemIndex(0);
            else
                p.cbZone->SelectText(QString(QChar::fromLatin1(zone)));
            p.chbInverted->setChecked(s.TariffDef.Relays[r].Inverted != 0);
        }
        p.spePeriodOn->SetValue(s.Cyclic[r].PeriodOn);
        p.spePeriodOff->SetValue(s.Cyclic[r].PeriodOff);
        p.spePeriodOnMin->SetValue(s.Random[r].PeriodOnMin);
        p.spePeriodOnMax->SetValue(s.Random[r].PeriodOnMax);
        p.spePeriodOffMin->SetValue(s.Random[r].PeriodOffMin);
        p.spePeriodOffMax->SetValue(s.Random[r].PeriodOffMax);
        p.speSunriseCorrect->SetValue(s.SunRiseSet[r].SunriseCorrect);
        p.speSunsetCorrect->SetValue(s.SunRiseSet[r].SunsetCorrect);
        p.rgLogic->SetItemIndex(s.SunRiseSet[r].Logic);
        if (FirmwareFeatures(FDeviceInfo.Version).HasControlPulse) {
            const TRelayPulse& pulse = s.RelaySync[r];
            p.rgPulseMode->SetItemIndex(pulse.Mode - 1);
            p.spePulseLength->SetValue(pulse.Width);
            p.rgPulsePolarity->SetItemIndex(pulse.Polarity);
            if (pulse.Mode == 1) {
                p.spePulseHour->SetValue(pulse.Hour);
                p.spePulseMinute->SetValue(pulse.Minute);
            } else if (pulse.Mode == 2) {
                p.spePulseMinute->SetValue(pulse.Minute);
            }
        }
    }
    // Locale.
    if (FirmwareFeatures(FDeviceInfo.Version).HasLocale) {
        const TLocale& locale = s.Locale;
        cbDeviceLanguage->SetItemIndex(locale.DeviceLanguage);
        cbTZHour->SelectText(QString::fromStdString(TimeZoneHourText(locale.TimeZone.Hour)));
        cbTZMinute->SelectText(QString::fromStdString(TimeZoneMinuteText(locale.TimeZone.Minute)));
        speLatitDegree->SetValue(locale.Coordinates.Latitude.Degree);
        speLatitMinute->SetValue(locale.Coordinates.Latitude.Minute);
        speLongitDegree->SetValue(locale.Coordinates.Longitude.Degree);
        speLongitMinute->SetValue(locale.Coordinates.Longitude.Minute);
        ApplyCoordinateRules();
    }
    // Display.
    if (FirmwareFeatures(FDeviceInfo.Version).HasDisplay) {
        rgDisplayMode->SetItemIndex(s.DisplaySettings.Mode);
        speDimmingTime->SetValue(s.DisplaySettings.DimmingTime);
    }
    // The page in front.
    pgcRelaysChange(pgcRelays->currentIndex());
    return true;
}

}  // namespace velor
