/*
 * Builds the General page of the configuration (sync output, clocks, display and locale groups)
 * and binds its controls to the settings of a TConfigDocument through TPageFields. Bind must come
 * before anything reads the document: it stores the document, binds every field and registers
 * Redraw as an observer, which the destructor removes. Redraw applies the firmware's feature set
 * and the coordinate minute limits, has the fields show the settings, and then reruns the
 * visibility rules of the sync and display modes. The clock, calendar and place controls only pass
 * their actions on as signals.
 */
#include "ui/main/GeneralPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "app/ConfigDocument.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "ui/main/PageControls.h"
#include "ui/main/PageFields.h"
#include "ui/main/PlaceSearchEdit.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// All controls exist after Build, so the connections and the calls below can use every pointer.
TGeneralPage::TGeneralPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tshGeneral"));
    Build();
    // A click on a sync mode only changes which pulse fields are visible; the value itself is
    // written through the field binding.
    connect(rgSyncMode, &TRadioGroup::Click, this, &TGeneralPage::SyncOutRules);
    connect(rgDisplayMode, &TRadioGroup::Click, this, &TGeneralPage::rgDisplayModeClick);
    connect(btnReadDTDevice, &QPushButton::clicked, this, &TGeneralPage::ReadClockClicked);
    connect(btnWriteDTDevice, &QPushButton::clicked, this, &TGeneralPage::WriteClockClicked);
    connect(btnCalendar, &QPushButton::clicked, this, &TGeneralPage::CalendarClicked);
    // The place chosen in the search box is passed on as the page's own signal.
    connect(edtPlace, &TPlaceSearchEdit::PlaceChosen, this, &TGeneralPage::PlaceChosen);
    // Run once so the dimming field's visibility matches the display mode set in Build.
    rgDisplayModeClick();
    // These are the controls' defaults until a document is bound.
    rgSyncMode->SetItemIndex(kSyncPositionOnceADay);
    chbAutoTimeChange->setChecked(true);
}

// FDocument is null if Bind never ran; otherwise the observer is removed so the document no longer
// calls Redraw on this page.
TGeneralPage::~TGeneralPage() {
    if (FDocument) FDocument->Forget(FObserver);
}

void TGeneralPage::Build() {
    // The page has three columns: sync output, then clocks with display, then locale; column 3
    // takes the spare width.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);

    // Time-synchronisation output.
    gbSyncPulses = Make<QGroupBox>(this, QStringLiteral("gbSyncPulses"));
    auto* sync = new QVBoxLayout(gbSyncPulses);
    rgSyncMode = Make<TRadioGroup>(gbSyncPulses, QStringLiteral("rgSyncMode"));
    // Empty items are created so that the positions exist; ApplyLanguage gives them their texts.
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
    // The default is chosen by its text, so it does not depend on where 15 stands in the list.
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
    // Both clock readings are bold and at least 150 pixels wide.
    for (QLabel* clock : {lblDateTime, lblDevDateTime}) {
        QFont font = clock->font();
        font.setBold(true);
        clock->setFont(font);
        clock->setMinimumWidth(150);
    }
    // Each description spans both columns, with its reading and button on the row below.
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
    // The device's language names are literal and are not set in ApplyLanguage, so they read the
    // same in every program language.
    cbDeviceLanguage->SetItems({QStringLiteral("Polski"), QStringLiteral("English")});
    cbDeviceLanguage->SetItemIndex(0);
    // Created in the order of the rows: the Tab key follows it.
    lblPlace = Make<QLabel>(gbLocale, QStringLiteral("lblPlace"));
    edtPlace = Make<TPlaceSearchEdit>(gbLocale, QStringLiteral("edtPlace"));
    lblPlace->setBuddy(edtPlace);
    lblTimeZone = Make<QLabel>(gbLocale, QStringLiteral("lblTimeZone"));
    cbTZHour = Make<TComboList>(gbLocale, QStringLiteral("cbTZHour"));
    cbTZHour->SetItems(ToQt(TimeZoneHourItems()));
    // The default time zone hour is chosen by its text, as with the pulse interval.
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
    // A buddy lets the label's mnemonic move the focus to its control.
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
    // The degree and minute signs are labels in columns 2 and 4, the same columns as the time
    // zone's units.
    const QString degreeSign = QStringLiteral("º"), minuteSign = QStringLiteral("'");
    int row = 3;
    // Latitude goes on row 3 and longitude on row 4, which leaves row at 5 for the stretch.
    for (auto [label, degrees, minutes] : {std::tuple{lblLatitude, speLatitDegree, speLatitMinute},
                                           std::tuple{lblLongitude, speLongitDegree, speLongitMinute}}) {
        locale->addWidget(label, row, 0);
        locale->addWidget(degrees, row, 1);
        locale->addWidget(new QLabel(degreeSign, gbLocale), row, 2);
        locale->addWidget(minutes, row, 3);
        locale->addWidget(new QLabel(minuteSign, gbLocale), row, 4);
        ++row;
    }
    // Column 5 and the row after the coordinates take the slack, so the controls stay packed at
    // the top left.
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
    // These two groups are the ones ApplyFirmware can hide.
    for (QWidget* group : {static_cast<QWidget*>(gbDisplay), static_cast<QWidget*>(gbLocale)})
        KeepSpaceWhenHidden(group);
}

// --- Rules ---------------------------------------------------------------------

void TGeneralPage::SyncOutRules() {
    // Both pulse modes show the pulse length and polarity; only once-a-day shows the hour, only
    // interval shows the interval, and any other mode hides all of them.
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
    // The dimming delay is visible only in the dimming position.
    const bool dimming = rgDisplayMode->ItemIndex() == kDisplayPositionDimming;
    lblDimmingTime->setVisible(dimming);
    speDimmingTime->setVisible(dimming);
}

// The degrees come from the document's settings, not from the spin boxes, so this needs Bind to
// have run first; Redraw is its only caller.
void TGeneralPage::ApplyCoordinateRules() {
    const TCoordinates& c = FDocument->Settings().Locale.Coordinates;
    CoordinateRules(c.Latitude.Degree, speLatitMinute, kLatitudeLimit);
    CoordinateRules(c.Longitude.Degree, speLongitMinute, kLongitudeLimit);
}

// Only the minimum and the enabled state change here; the value is left to the field binding.
void TGeneralPage::CoordinateRules(int degrees, TSpinEdit* minutes, int limit) {
    const TMinuteLimits limits = CoordinateMinuteLimits(degrees, limit);
    minutes->setMinimum(limits.Minimum);
    minutes->setEnabled(limits.Enabled);
}

// A group is hidden when the firmware's features lack it.
void TGeneralPage::ApplyFirmware(const TFirmwareFeatures& features) {
    gbLocale->setVisible(features.HasLocale);
    gbDisplay->setVisible(features.HasDisplay);
}

// --- Texts ---------------------------------------------------------------------

void TGeneralPage::ApplyLanguage() {
    gbSyncPulses->setTitle(Tx(sSyncGroup));
    rgSyncMode->setTitle(Tx(sSyncMode));
    // i counts positions 0 to 3 in the order of the ids, so that order must match the mode
    // positions.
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
    // Each group's tooltip comes from the current texts, like the labels.
    const std::pair<QWidget*, TextId> tips[] = {{gbSyncPulses, sTipSyncGroup},
                                                {gbDateTime, sTipDateTimeGroup},
                                                {gbLocale, sTipLocaleGroup},
                                                {gbDisplay, sTipDisplayGroup}};
    for (const auto& [widget, text] : tips) widget->setToolTip(Tx(text));
    // The accessible names are built from texts too, so they are renewed with them.
    ApplyAccessibleNames();
}

void TGeneralPage::ApplyAccessibleNames() {
    // Each name is made of parts: the group or quantity first, then the field or unit.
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

// The caller formats the time; the label shows it as given.
void TGeneralPage::ShowSystemClock(const QString& text) {
    lblDateTime->setText(text);
}

void TGeneralPage::ShowDeviceClock(const QString& text) {
    lblDevDateTime->setText(text);
}

// --- The general part of the document ------------------------------------------

void TGeneralPage::Bind(TConfigDocument& document) {
    // FFields is a child of the page, so it is deleted with the page.
    FDocument = &document;
    FFields = new TPageFields(this);
    BindFields();
    // The observer receives a mask of the changed parts; Redraw(~0u) draws every part once now.
    FObserver = document.Observe([this](unsigned parts) { Redraw(parts); });
    Redraw(~0u);
}

void TGeneralPage::BindFields() {
    using TShown = std::optional<int>;
    // A degree at a pole or at ±180 leaves no minutes; south and west of zero none below 0.
    // Coordinates are copied in and out whole: the record is packed.
    const auto degrees = [](TSpinEdit* control, TCoordinate TCoordinates::*coordinate, int limit) {
        return PlainField(
            control, [coordinate](const TSettings& s) { return (s.Locale.Coordinates.*coordinate).Degree; },
            [coordinate, limit](TSettings& s, int value) {
                TCoordinate c = s.Locale.Coordinates.*coordinate;
                c.Degree = static_cast<int16_t>(value);
                const TMinuteLimits limits = CoordinateMinuteLimits(value, limit);
                if (!limits.Enabled) c.Minute = 0;
                // The comparison is done in int and the result is narrowed back to the record's
                // int8_t.
                c.Minute = static_cast<int8_t>(std::max<int>(c.Minute, limits.Minimum));
                s.Locale.Coordinates.*coordinate = c;
            });
    };
    // Only the minute changes, but the whole coordinate is still copied out and back in.
    const auto minutes = [](TSpinEdit* control, TCoordinate TCoordinates::*coordinate) {
        return PlainField(
            control, [coordinate](const TSettings& s) { return (s.Locale.Coordinates.*coordinate).Minute; },
            [coordinate](TSettings& s, int value) {
                TCoordinate c = s.Locale.Coordinates.*coordinate;
                c.Minute = static_cast<int8_t>(value);
                s.Locale.Coordinates.*coordinate = c;
            });
    };
    // The display keeps its two brightness bytes as the device wants them.
    const auto brightness = [](TSettings& s) {
        s.DisplaySettings.NormalBrightness = 255;
        s.DisplaySettings.LowBrightness = 0;
    };
    // Each entry pairs a control with a getter for the value it shows and a setter that writes the
    // control's value into the settings.
    FFields->Bind(
        *FDocument,
        {
            PlainField(
                spePulseLength, [](const TSettings& s) { return s.SyncOut.Width; },
                [](TSettings& s, int v) { s.SyncOut.Width = v; }),
            // No polarity chosen stays none, which the rules refuse.
            PlainField(
                rgPulsePolarity, [](const TSettings& s) { return s.SyncOut.Polarity; },
                [](TSettings& s, int v) { s.SyncOut.Polarity = v; }),
            // The hour box and the interval list share one byte: the one the mode shows
            // gives it its value when the mode changes.
            {rgSyncMode, [](const TSettings& s) -> TShown { return int(s.SyncOut.Mode); },
             [this](TSettings& s, int position) {
                 // Besides the mode, the byte is set from the control the new mode shows.
                 // Switching to once-a-day while the hour box shows 12 stores 12.
                 s.SyncOut.Mode = static_cast<uint8_t>(position);
                 // Other modes leave HourInt as it was; in interval mode with no interval selected
                 // it is left alone too.
                 if (position == kSyncPositionOnceADay)
                     s.SyncOut.HourInt = static_cast<uint8_t>(spePulseHour->Value());
                 else if (position == kSyncPositionInterval && cbPulseInterval->ItemIndex() >= 0)
                     s.SyncOut.HourInt = static_cast<uint8_t>(PulseIntervalAt(cbPulseInterval->ItemIndex()));
             }},
            {spePulseHour,
             [](const TSettings& s) -> TShown {
                 // Outside once-a-day the byte holds no hour, so the getter shows none.
                 if (s.SyncOut.Mode != kSyncPositionOnceADay) return std::nullopt;
                 return int(s.SyncOut.HourInt);
             },
             [](TSettings& s, int value) { s.SyncOut.HourInt = static_cast<uint8_t>(value); }},
            {cbPulseInterval,
             [](const TSettings& s) -> TShown {
                 // Likewise, the interval list shows a value only in interval mode, as the
                 // position of the stored interval.
                 if (s.SyncOut.Mode != kSyncPositionInterval) return std::nullopt;
                 return PulseIntervalPosition(s.SyncOut.HourInt);
             },
             [](TSettings& s, int position) {
                 // With no interval selected (negative position) the byte is left unchanged.
                 if (position >= 0) s.SyncOut.HourInt = static_cast<uint8_t>(PulseIntervalAt(position));
             }},
            PlainField(
                chbAutoTimeChange, [](const TSettings& s) { return s.AutoTimeChange; },
                [](TSettings& s, int v) { s.AutoTimeChange = v; }),
            PlainField(
                cbDeviceLanguage, [](const TSettings& s) { return s.Locale.DeviceLanguage; },
                [](TSettings& s, int v) { s.Locale.DeviceLanguage = v; }),
            {cbTZHour,
             [](const TSettings& s) -> TShown { return TimeZoneHourPosition(s.Locale.TimeZone.Hour); },
             [](TSettings& s, int position) {
                 // With no hour selected the stored hour stays; otherwise the list position is
                 // turned back into the hour.
                 if (position >= 0) s.Locale.TimeZone.Hour = static_cast<int8_t>(TimeZoneHourAt(position));
             }},
            {cbTZMinute,
             [](const TSettings& s) -> TShown { return TimeZoneMinutePosition(s.Locale.TimeZone.Minute); },
             [](TSettings& s, int position) {
                 // The minute follows the same rule as the hour: a negative position writes
                 // nothing.
                 if (position >= 0)
                     s.Locale.TimeZone.Minute = static_cast<uint8_t>(TimeZoneMinuteAt(position));
             }},
            degrees(speLatitDegree, &TCoordinates::Latitude, kLatitudeLimit),
            minutes(speLatitMinute, &TCoordinates::Latitude),
            degrees(speLongitDegree, &TCoordinates::Longitude, kLongitudeLimit),
            minutes(speLongitMinute, &TCoordinates::Longitude),
            {rgDisplayMode, [](const TSettings& s) -> TShown { return int(s.DisplaySettings.Mode); },
             [brightness](TSettings& s, int position) {
                 // The brightness bytes are set before the mode on each change of the mode.
                 brightness(s);
                 s.DisplaySettings.Mode = static_cast<uint8_t>(position);
             }},
            {speDimmingTime, [](const TSettings& s) -> TShown { return int(s.DisplaySettings.DimmingTime); },
             [brightness](TSettings& s, int value) {
                 // The same brightness bytes are written along with the dimming time.
                 brightness(s);
                 s.DisplaySettings.DimmingTime = static_cast<uint16_t>(value);
             }},
        });
}

void TGeneralPage::Redraw(unsigned parts) {
    // Changes that touch none of the general, locale or firmware parts leave the page as it is.
    if (!(parts & (dpGeneral | dpLocale | dpFirmware))) return;
    // Feature visibility and minute limits are applied inside the same Showing call, before the
    // fields show their values.
    FFields->Showing([this] {
        ApplyFirmware(FirmwareFeatures(FDocument->Version()));
        // The minutes' limits first: a value outside them would be cut when shown.
        ApplyCoordinateRules();
        FFields->Show();
    });
    // The visibility rules run after the values, because they read the positions of the mode
    // controls.
    SyncOutRules();
    rgDisplayModeClick();
}

// Failure targets are mapped to this page's controls, and the result is whatever FocusTarget
// returns for that table.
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

}  // namespace velor
