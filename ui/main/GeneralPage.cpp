#include "ui/main/GeneralPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "app/Preferences.h"
#include "ui/main/PageControls.h"
#include "ui/main/PlaceSearchEdit.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

TGeneralPage::TGeneralPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tshGeneral"));
    Build();
    connect(rgSyncMode, &TRadioGroup::Click, this, &TGeneralPage::SyncOutRules);
    connect(rgDisplayMode, &TRadioGroup::Click, this, &TGeneralPage::rgDisplayModeClick);
    connect(speLatitDegree, &QSpinBox::valueChanged, this,
            [this] { CoordinateRules(speLatitDegree, speLatitMinute, kLatitudeLimit); });
    connect(speLongitDegree, &QSpinBox::valueChanged, this,
            [this] { CoordinateRules(speLongitDegree, speLongitMinute, kLongitudeLimit); });
    connect(btnReadDTDevice, &QPushButton::clicked, this, &TGeneralPage::ReadClockClicked);
    connect(btnWriteDTDevice, &QPushButton::clicked, this, &TGeneralPage::WriteClockClicked);
    connect(btnCalendar, &QPushButton::clicked, this, &TGeneralPage::CalendarClicked);
    connect(edtPlace, &TPlaceSearchEdit::PlaceChosen, this, &TGeneralPage::PlaceChosen);
    ApplyCoordinateRules();  // the minutes' lower limit must match the initial degrees
    rgDisplayModeClick();
    rgSyncMode->SetItemIndex(kSyncPositionOnceADay);
    chbAutoTimeChange->setChecked(true);
    ReportEdits(this, [this] { emit Edited(); });
}

TGeneralPage::~TGeneralPage() = default;

void TGeneralPage::Build() {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);

    // Time-synchronisation output.
    gbSyncPulses = Make<QGroupBox>(this, QStringLiteral("gbSyncPulses"));
    auto* sync = new QVBoxLayout(gbSyncPulses);
    rgSyncMode = Make<TRadioGroup>(gbSyncPulses, QStringLiteral("rgSyncMode"));
    rgSyncMode->SetItems(QStringList(kSyncModeCount, QString()));
    rgPulsePolarity = Make<TRadioGroup>(gbSyncPulses, QStringLiteral("rgPulsePolarity"));
    rgPulsePolarity->SetItems(QStringList(kPolarityCount, QString()));
    rgPulsePolarity->SetItemIndex(0);
    rgPulsePolarity->SetColumns(2);
    KeepSpaceWhenHidden(rgPulsePolarity);
    auto* syncFields = new QWidget(gbSyncPulses);
    QFormLayout* syncForm = FormIn(syncFields);
    syncForm->setContentsMargins(0, 0, 0, 0);
    lblPulseLength = Make<QLabel>(syncFields, QStringLiteral("lblPulseLength"));
    spePulseLength = MakeSpin(syncFields, QStringLiteral("spePulseLength"), kSyncPulseWidthRange, 50);
    lblPulseHour = Make<QLabel>(syncFields, QStringLiteral("lblPulseHour"));
    spePulseHour = MakeSpin(syncFields, QStringLiteral("spePulseHour"), kHourRange, 12);
    lblPulseInterval = Make<QLabel>(syncFields, QStringLiteral("lblPulseInterval"));
    cbPulseInterval = Make<TComboList>(syncFields, QStringLiteral("cbPulseInterval"));
    cbPulseInterval->SetItems(ToQt(PulseIntervalItems()));
    cbPulseInterval->SelectText(QStringLiteral("15"));
    AddRow(syncForm, lblPulseLength, spePulseLength);
    AddRow(syncForm, lblPulseHour, spePulseHour);
    AddRow(syncForm, lblPulseInterval, cbPulseInterval);
    sync->addWidget(rgSyncMode);
    sync->addWidget(rgPulsePolarity);
    sync->addWidget(syncFields);
    sync->addStretch(1);

    // Display.
    gbDisplay = Make<QGroupBox>(this, QStringLiteral("gbDisplay"));
    auto* display = new QHBoxLayout(gbDisplay);
    rgDisplayMode = Make<TRadioGroup>(gbDisplay, QStringLiteral("rgDisplayMode"));
    rgDisplayMode->SetItems(QStringList(kDisplayModeCount, QString()));
    rgDisplayMode->SetItemIndex(0);
    auto* dimFields = new QWidget(gbDisplay);
    QFormLayout* dimForm = FormIn(dimFields);
    lblDimmingTime = Make<QLabel>(dimFields, QStringLiteral("lblDimmingTime"));
    speDimmingTime = MakeSpin(dimFields, QStringLiteral("speDimmingTime"), kDimmingTimeRange, 30);
    AddRow(dimForm, lblDimmingTime, speDimmingTime);
    display->addWidget(rgDisplayMode);
    display->addWidget(dimFields, 0, Qt::AlignTop);

    // Clocks.
    gbDateTime = Make<QGroupBox>(this, QStringLiteral("gbDateTime"));
    auto* clocks = new QGridLayout(gbDateTime);
    lblDTDescription = Make<QLabel>(gbDateTime, QStringLiteral("lblDTDescription"));
    lblDateTime = Make<QLabel>(gbDateTime, QStringLiteral("lblDateTime"));
    btnWriteDTDevice = Make<QPushButton>(gbDateTime, QStringLiteral("btnWriteDTDevice"));
    lblDevDTDescription = Make<QLabel>(gbDateTime, QStringLiteral("lblDevDTDescription"));
    lblDevDateTime = Make<QLabel>(gbDateTime, QStringLiteral("lblDevDateTime"));
    btnReadDTDevice = Make<QPushButton>(gbDateTime, QStringLiteral("btnReadDTDevice"));
    for (QLabel* clock : {lblDateTime, lblDevDateTime}) {
        QFont font = clock->font();
        font.setBold(true);
        clock->setFont(font);
        clock->setMinimumWidth(150);
    }
    clocks->addWidget(lblDTDescription, 0, 0, 1, 2);
    clocks->addWidget(lblDateTime, 1, 0);
    clocks->addWidget(btnWriteDTDevice, 1, 1);
    clocks->addWidget(lblDevDTDescription, 2, 0, 1, 2);
    clocks->addWidget(lblDevDateTime, 3, 0);
    clocks->addWidget(btnReadDTDevice, 3, 1);
    chbAutoTimeChange = Make<QCheckBox>(this, QStringLiteral("chbAutoTimeChange"));
    btnCalendar = Make<QPushButton>(this, QStringLiteral("btnCalendar"));

    // Locale.
    gbLocale = Make<QGroupBox>(this, QStringLiteral("gbLocale"));
    auto* locale = new QGridLayout(gbLocale);
    lblDeviceLanguage = Make<QLabel>(gbLocale, QStringLiteral("lblDeviceLanguage"));
    cbDeviceLanguage = Make<TComboList>(gbLocale, QStringLiteral("cbDeviceLanguage"));
    cbDeviceLanguage->SetItems({QStringLiteral("Polski"), QStringLiteral("English")});
    cbDeviceLanguage->SetItemIndex(0);
    // Created in the order of the rows: the Tab key follows it.
    lblPlace = Make<QLabel>(gbLocale, QStringLiteral("lblPlace"));
    edtPlace = Make<TPlaceSearchEdit>(gbLocale, QStringLiteral("edtPlace"));
    lblPlace->setBuddy(edtPlace);
    lblTimeZone = Make<QLabel>(gbLocale, QStringLiteral("lblTimeZone"));
    cbTZHour = Make<TComboList>(gbLocale, QStringLiteral("cbTZHour"));
    cbTZHour->SetItems(ToQt(TimeZoneHourItems()));
    cbTZHour->SelectText(QStringLiteral("+1"));
    lblTZHour = Make<QLabel>(gbLocale, QStringLiteral("lblTZHour"));
    cbTZMinute = Make<TComboList>(gbLocale, QStringLiteral("cbTZMinute"));
    cbTZMinute->SetItems(ToQt(TimeZoneMinuteItems()));
    cbTZMinute->SetItemIndex(0);
    lblTZMinute = Make<QLabel>(gbLocale, QStringLiteral("lblTZMinute"));
    lblLatitude = Make<QLabel>(gbLocale, QStringLiteral("lblLatitude"));
    speLatitDegree =
        MakeSpin(gbLocale, QStringLiteral("speLatitDegree"), {-kLatitudeLimit, kLatitudeLimit}, 52);
    speLatitMinute = MakeSpin(gbLocale, QStringLiteral("speLatitMinute"), kCoordinateMinuteRange, 3);
    lblLongitude = Make<QLabel>(gbLocale, QStringLiteral("lblLongitude"));
    speLongitDegree =
        MakeSpin(gbLocale, QStringLiteral("speLongitDegree"), {-kLongitudeLimit, kLongitudeLimit}, 19);
    speLongitMinute = MakeSpin(gbLocale, QStringLiteral("speLongitMinute"), kCoordinateMinuteRange, 27);
    lblDeviceLanguage->setBuddy(cbDeviceLanguage);
    lblTimeZone->setBuddy(cbTZHour);
    lblLatitude->setBuddy(speLatitDegree);
    lblLongitude->setBuddy(speLongitDegree);
    locale->addWidget(lblDeviceLanguage, 0, 0);
    locale->addWidget(cbDeviceLanguage, 0, 1, 1, 2);
    locale->addWidget(lblPlace, 1, 0);
    locale->addWidget(edtPlace, 1, 1, 1, 5);
    locale->addWidget(lblTimeZone, 2, 0);
    locale->addWidget(cbTZHour, 2, 1);
    locale->addWidget(lblTZHour, 2, 2);
    locale->addWidget(cbTZMinute, 2, 3);
    locale->addWidget(lblTZMinute, 2, 4);
    const QString degreeSign = QStringLiteral("º"), minuteSign = QStringLiteral("'");
    int row = 3;
    for (auto [label, degrees, minutes] : {std::tuple{lblLatitude, speLatitDegree, speLatitMinute},
                                           std::tuple{lblLongitude, speLongitDegree, speLongitMinute}}) {
        locale->addWidget(label, row, 0);
        locale->addWidget(degrees, row, 1);
        locale->addWidget(new QLabel(degreeSign, gbLocale), row, 2);
        locale->addWidget(minutes, row, 3);
        locale->addWidget(new QLabel(minuteSign, gbLocale), row, 4);
        ++row;
    }
    locale->setColumnStretch(5, 1);
    locale->setRowStretch(row, 1);

    auto* middle = new QVBoxLayout();
    middle->addWidget(gbDateTime);
    middle->addWidget(chbAutoTimeChange);
    middle->addWidget(btnCalendar, 0, Qt::AlignLeft);
    middle->addWidget(gbDisplay);
    middle->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(gbLocale);
    right->addStretch(1);
    grid->addWidget(gbSyncPulses, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->setColumnStretch(3, 1);
    for (QWidget* group : {static_cast<QWidget*>(gbDisplay), static_cast<QWidget*>(gbLocale)})
        KeepSpaceWhenHidden(group);
}

// --- Rules ---------------------------------------------------------------------

void TGeneralPage::SyncOutRules() {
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

void TGeneralPage::rgDisplayModeClick() {
    const bool dimming = rgDisplayMode->ItemIndex() == kDisplayPositionDimming;
    lblDimmingTime->setVisible(dimming);
    speDimmingTime->setVisible(dimming);
}

void TGeneralPage::ApplyCoordinateRules() {
    CoordinateRules(speLatitDegree, speLatitMinute, kLatitudeLimit);
    CoordinateRules(speLongitDegree, speLongitMinute, kLongitudeLimit);
}

void TGeneralPage::CoordinateRules(TSpinEdit* degrees, TSpinEdit* minutes, int limit) {
    const TMinuteLimits limits = CoordinateMinuteLimits(degrees->Value(), limit);
    minutes->setMinimum(limits.Minimum);  // raises a negative value to 0
    minutes->setEnabled(limits.Enabled);
    if (!limits.Enabled) minutes->SetValue(0);
}

void TGeneralPage::ApplyFirmware(const TFirmwareFeatures& features) {
    gbLocale->setVisible(features.HasLocale);
    gbDisplay->setVisible(features.HasDisplay);
}

// --- Texts ---------------------------------------------------------------------

void TGeneralPage::ApplyLanguage() {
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
    gbLocale->setTitle(Tx(sLocaleGroup));
    lblDeviceLanguage->setText(Tx(sDeviceLanguage));
    lblTimeZone->setText(Tx(sTimeZone));
    lblTZHour->setText(Tx(sHoursUnit));
    lblTZMinute->setText(Tx(sMinutesUnit));
    lblPlace->setText(Tx(sPlaceLabel));
    edtPlace->setToolTip(Tx(sTipPlace));
    lblLatitude->setText(Tx(sLatitude));
    lblLongitude->setText(Tx(sLongitude));
    gbDisplay->setTitle(Tx(sDisplayGroup));
    rgDisplayMode->setTitle(Tx(sDisplayMode));
    for (int i = 0; TextId id : {sBrightnessNormal, sBrightnessLow, sBrightnessDimming})
        rgDisplayMode->SetItemText(i++, Tx(id));
    lblDimmingTime->setText(Tx(sDimAfter));
    const std::pair<QWidget*, TextId> tips[] = {{gbSyncPulses, sTipSyncGroup},
                                                {gbDateTime, sTipDateTimeGroup},
                                                {gbLocale, sTipLocaleGroup},
                                                {gbDisplay, sTipDisplayGroup}};
    for (const auto& [widget, text] : tips) widget->setToolTip(Tx(text));
    ApplyAccessibleNames();
}

void TGeneralPage::ApplyAccessibleNames() {
    const QString sync = Tx(sAccSyncOutput);
    NameControl(rgSyncMode, {sync, Tx(sAccMode)});
    NameControl(rgPulsePolarity, {sync, Tx(sAccPolarity)});
    NameControl(spePulseLength, {sync, Tx(sAccDurationMs)});
    NameControl(spePulseHour, {sync, Tx(sAccHour)});
    NameControl(cbPulseInterval, {sync, Tx(sAccInterval)});
    NameControl(rgDisplayMode, {Tx(sAccDisplay), Tx(sAccMode)});
    NameControl(speDimmingTime, {Tx(sAccDisplay), Tx(sAccDimAfter)});
    NameControl(cbDeviceLanguage, {Tx(sDeviceLanguage)});
    NameControl(cbTZHour, {Tx(sAccTimeZone), Tx(sAccHours)});
    NameControl(cbTZMinute, {Tx(sAccTimeZone), Tx(sAccMinutes)});
    NameControl(speLatitDegree, {Tx(sAccLatitude), Tx(sAccDegrees)});
    NameControl(speLatitMinute, {Tx(sAccLatitude), Tx(sAccMinutes)});
    NameControl(speLongitDegree, {Tx(sAccLongitude), Tx(sAccDegrees)});
    NameControl(speLongitMinute, {Tx(sAccLongitude), Tx(sAccMinutes)});
}

void TGeneralPage::ShowSystemClock(const QString& text) {
    lblDateTime->setText(text);
}

void TGeneralPage::ShowDeviceClock(const QString& text) {
    lblDevDateTime->setText(text);
}

// --- The general part of the document ------------------------------------------

void TGeneralPage::Show(const TSettings& s, const TFirmwareFeatures& features) {
    spePulseLength->SetValue(s.SyncOut.Width);
    rgPulsePolarity->SetItemIndex(s.SyncOut.Polarity);
    rgSyncMode->SetItemIndex(s.SyncOut.Mode);
    if (s.SyncOut.Mode == 1) spePulseHour->SetValue(s.SyncOut.HourInt);
    if (s.SyncOut.Mode == 2) cbPulseInterval->SelectText(QString::number(s.SyncOut.HourInt));
    chbAutoTimeChange->setChecked(s.AutoTimeChange != 0);
    if (features.HasLocale) {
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
    if (features.HasDisplay) {
        rgDisplayMode->SetItemIndex(s.DisplaySettings.Mode);
        speDimmingTime->SetValue(s.DisplaySettings.DimmingTime);
    }
}

void TGeneralPage::Collect(TPageValues& v) const {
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
}

bool TGeneralPage::FocusFailure(TFocusTarget target) {
    return FocusTarget({{TFocusTarget::SyncMode, rgSyncMode},
                        {TFocusTarget::PulsePolarity, rgPulsePolarity},
                        {TFocusTarget::LatitDegree, speLatitDegree},
                        {TFocusTarget::LatitMinute, speLatitMinute},
                        {TFocusTarget::LongitDegree, speLongitDegree},
                        {TFocusTarget::LongitMinute, speLongitMinute},
                        {TFocusTarget::DimmingTime, speDimmingTime},
                        {TFocusTarget::Calendar, btnCalendar}},
                       target);
}

// --- Preferences ---------------------------------------------------------------

void TGeneralPage::ReadPreferences(const TStoredPreferences& p) {
    if (p.DeviceLanguage) cbDeviceLanguage->SetItemIndex(*p.DeviceLanguage);
    if (p.TimeZoneHour) cbTZHour->SetItemIndex(*p.TimeZoneHour);
    if (p.TimeZoneMinute) cbTZMinute->SetItemIndex(*p.TimeZoneMinute);
    if (p.LatitudeDegree) speLatitDegree->SetValue(*p.LatitudeDegree);
    if (p.LatitudeMinute) speLatitMinute->SetValue(*p.LatitudeMinute);
    if (p.LongitudeDegree) speLongitDegree->SetValue(*p.LongitudeDegree);
    if (p.LongitudeMinute) speLongitMinute->SetValue(*p.LongitudeMinute);
    ApplyCoordinateRules();
}

void TGeneralPage::WritePreferences(TPreferencesToWrite& v) const {
    v.DeviceLanguage = cbDeviceLanguage->ItemIndex();
    v.TimeZoneHour = cbTZHour->ItemIndex();
    v.TimeZoneMinute = cbTZMinute->ItemIndex();
    v.LatitudeDegree = speLatitDegree->Value();
    v.LatitudeMinute = speLatitMinute->Value();
    v.LongitudeDegree = speLongitDegree->Value();
    v.LongitudeMinute = speLongitMinute->Value();
}

}  // namespace velor
