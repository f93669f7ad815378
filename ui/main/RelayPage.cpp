/*
 * Builds one relay's settings page: a mode radio group, one group box per mode of which at most
 * one is visible, and a picture strip of the coming days. Bind attaches it to the document.
 * BindFields pairs each control with a reader and a writer over this relay's part of TSettings,
 * and the document observer calls Redraw. Redraw re-shows the fields when the relay's part or the
 * firmware changes, and redraws the strip when timeline parts change. Firmware features add or
 * remove the control-pulse mode entry, with "inactive" kept last. Host lets the owner place a
 * shared cyclic group and the tariff controls into the page.
 */
#include "ui/main/RelayPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "app/ConfigDocument.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"
#include "schedule/Timeline.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PageControls.h"
#include "ui/main/PageFields.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// number is the relay's 1-based number. It suffixes every object name and is the tag stored on the
// mode group.
TRelayPage::TRelayPage(int number, QWidget* parent) : QWidget(parent), FNumber(number) {
    setObjectName(QStringLiteral("tshRelay%1").arg(number));
    Build();
    connect(rgMode, &TRadioGroup::Click, this, &TRelayPage::ModeRules);
    connect(rgPulseMode, &TRadioGroup::Click, this, &TRelayPage::rgPulseModeClick);
    connect(chbInverted, &QCheckBox::toggled, this, &TRelayPage::chbInvertedClick);
    connect(imgNextDays, &TOverviewPicture::DayDoubleClicked, this, &TRelayPage::DayChosen);
    // Runs once so the hour and minute rows match the initial pulse-mode selection before any
    // click.
    rgPulseModeClick();
}

TRelayPage::~TRelayPage() {
    // Removes the observer lambda, which captures this, so the document never calls into a
    // destroyed page.
    if (FDocument) FDocument->Forget(FObserver);
}

void TRelayPage::Build() {
    const QString n = QString::number(FNumber);
    auto* row = new QHBoxLayout(this);

    rgMode = Make<TRadioGroup>(this, QStringLiteral("rgMode") + n);
    rgMode->setProperty("tag", FNumber);
    // The mode list starts with the pulse entry and blank items. ApplyLanguage sets the texts, and
    // ApplyFirmware removes the pulse entry for firmware without it.
    rgMode->SetItems(QStringList(kModeCountWithPulse, QString()));
    row->addWidget(rgMode, 0, Qt::AlignTop);

    // The mode groups are stacked here in the order built: repeat, random, tariff, sun, pulse,
    // then the stretch and the strip. Host inserts by index into this order.
    FModeArea = new QVBoxLayout();
    row->addLayout(FModeArea);
    row->addStretch(1);

    // Alternating cycle.
    gbRepeat = Make<QGroupBox>(this, QStringLiteral("gbRepeat") + n);
    QFormLayout* repeat = FormIn(gbRepeat);
    lblPeriodOn = Make<QLabel>(gbRepeat, QStringLiteral("lblPeriodOn") + n);
    spePeriodOn = MakeSpin(gbRepeat, QStringLiteral("spePeriodOn") + n, kPeriodRange, 1);
    lblPeriodOff = Make<QLabel>(gbRepeat, QStringLiteral("lblPeriodOff") + n);
    spePeriodOff = MakeSpin(gbRepeat, QStringLiteral("spePeriodOff") + n, kPeriodRange, 1);
    AddRow(repeat, lblPeriodOn, spePeriodOn);
    AddRow(repeat, lblPeriodOff, spePeriodOff);
    FModeArea->addWidget(gbRepeat);

    // Random: the closed and the open time, a group each with a minimum and a maximum.
    gbRandom = Make<QGroupBox>(this, QStringLiteral("gbRandom") + n);
    auto* random = new QHBoxLayout(gbRandom);
    // Builds one minimum/maximum pair for the random mode, named for example "gbPeriodOn1" and
    // "spePeriodOnMin1". The minimum uses kPeriodRange with a default of 1, and the maximum uses
    // kPeriodMaxRange with a default of 2.
    const auto makeLimits = [&](const QString& name, QGroupBox*& group, QLabel*& lblMin, TSpinEdit*& speMin,
                                QLabel*& lblMax, TSpinEdit*& speMax) {
        group = Make<QGroupBox>(gbRandom, QStringLiteral("gb") + name + n);
        QFormLayout* form = FormIn(group);
        lblMin = Make<QLabel>(group, QStringLiteral("lbl") + name + QStringLiteral("Min") + n);
        speMin = MakeSpin(group, QStringLiteral("spe") + name + QStringLiteral("Min") + n, kPeriodRange, 1);
        lblMax = Make<QLabel>(group, QStringLiteral("lbl") + name + QStringLiteral("Max") + n);
        speMax =
            MakeSpin(group, QStringLiteral("spe") + name + QStringLiteral("Max") + n, kPeriodMaxRange, 2);
        AddRow(form, lblMin, speMin);
        AddRow(form, lblMax, speMax);
        random->addWidget(group);
    };
    makeLimits(QStringLiteral("PeriodOn"), gbPeriodOn, lblPeriodOnMin, spePeriodOnMin, lblPeriodOnMax,
               spePeriodOnMax);
    makeLimits(QStringLiteral("PeriodOff"), gbPeriodOff, lblPeriodOffMin, spePeriodOffMin, lblPeriodOffMax,
               spePeriodOffMax);
    FModeArea->addWidget(gbRandom);

    // Tariff.
    gbTariff = Make<QGroupBox>(this, QStringLiteral("gbTariff") + n);
    auto* tariff = new QVBoxLayout(gbTariff);
    // The row starts with only a stretch, so Host can insert the label and button in front of it.
    FTariffRow = new QHBoxLayout();
    FTariffRow->addStretch(1);
    tariff->addLayout(FTariffRow);
    auto* zoneRow = new QHBoxLayout();
    lblZone = Make<QLabel>(gbTariff, QStringLiteral("lblZone") + n);
    cbZone = Make<TComboList>(gbTariff, QStringLiteral("cbZone") + n);
    // Item 0 is a blank placeholder that ApplyLanguage renames to the no-zone text; the zone
    // letters follow from index 1.
    cbZone->SetItems(QStringList{QString()} + ToQt(ZoneLetters()));
    cbZone->SetItemIndex(FNumber);  // relays 1..3 start on "A", "B", "C"
    cbZone->setMinimumWidth(80);
    chbInverted = Make<QCheckBox>(gbTariff, QStringLiteral("chbInverted") + n);
    lblZone->setBuddy(cbZone);
    zoneRow->addWidget(lblZone);
    zoneRow->addWidget(cbZone);
    zoneRow->addSpacing(12);
    zoneRow->addWidget(chbInverted);
    zoneRow->addStretch(1);
    tariff->addLayout(zoneRow);
    FModeArea->addWidget(gbTariff);

    // Sunrise and sunset.
    gbSun = Make<QGroupBox>(this, QStringLiteral("gbSun") + n);
    auto* sun = new QHBoxLayout(gbSun);
    gbTimeCorrection = Make<QGroupBox>(gbSun, QStringLiteral("gbTimeCorrection") + n);
    QFormLayout* correction = FormIn(gbTimeCorrection);
    lblSunriseCorrect = Make<QLabel>(gbTimeCorrection, QStringLiteral("lblSunriseCorrect") + n);
    speSunriseCorrect =
        MakeSpin(gbTimeCorrection, QStringLiteral("speSunriseCorrect") + n, kSunCorrectionRange, 0);
    lblSunsetCorrect = Make<QLabel>(gbTimeCorrection, QStringLiteral("lblSunsetCorrect") + n);
    speSunsetCorrect =
        MakeSpin(gbTimeCorrection, QStringLiteral("speSunsetCorrect") + n, kSunCorrectionRange, 0);
    AddRow(correction, lblSunriseCorrect, speSunriseCorrect);
    AddRow(correction, lblSunsetCorrect, speSunsetCorrect);
    rgLogic = Make<TRadioGroup>(gbSun, QStringLiteral("rgLogic") + n);
    // The sun logic has two items, night and day, whose texts come from ApplyLanguage.
    rgLogic->SetItems(QStringList(kSunLogicCount, QString()));
    rgLogic->SetItemIndex(0);
    sun->addWidget(gbTimeCorrection);
    sun->addWidget(rgLogic, 0, Qt::AlignTop);
    FModeArea->addWidget(gbSun);

    // Control pulse.
    gbControlPulse = Make<QGroupBox>(this, QStringLiteral("gbControlPulse") + n);
    auto* pulse = new QHBoxLayout(gbControlPulse);
    auto* radios = new QVBoxLayout();
    rgPulseMode = Make<TRadioGroup>(gbControlPulse, QStringLiteral("rgPulseMode") + n);
    rgPulseMode->SetItems(QStringList(kPulseModeCount, QString()));
    rgPulseMode->SetItemIndex(0);
    rgPulsePolarity = Make<TRadioGroup>(gbControlPulse, QStringLiteral("rgPulsePolarity") + n);
    rgPulsePolarity->SetItems(QStringList(kPolarityCount, QString()));
    rgPulsePolarity->SetItemIndex(0);
    radios->addWidget(rgPulseMode);
    radios->addWidget(rgPulsePolarity);
    radios->addStretch(1);
    auto* fields = new QWidget(gbControlPulse);
    QFormLayout* form = FormIn(fields);
    lblPulseLength = Make<QLabel>(fields, QStringLiteral("lblPulseLength") + n);
    // Default pulse width is 50, and the default once-a-day time is 12:00.
    spePulseLength = MakeSpin(fields, QStringLiteral("spePulseLength") + n, kRelayPulseWidthRange, 50);
    lblPulseHour = Make<QLabel>(fields, QStringLiteral("lblPulseHour") + n);
    spePulseHour = MakeSpin(fields, QStringLiteral("spePulseHour") + n, kHourRange, 12);
    lblPulseMinute = Make<QLabel>(fields, QStringLiteral("lblPulseMinute") + n);
    spePulseMinute = MakeSpin(fields, QStringLiteral("spePulseMinute") + n, kMinuteRange, 0);
    AddRow(form, lblPulseLength, spePulseLength);
    AddRow(form, lblPulseHour, spePulseHour);
    AddRow(form, lblPulseMinute, spePulseMinute);
    pulse->addLayout(radios);
    pulse->addWidget(fields, 0, Qt::AlignTop);
    FModeArea->addWidget(gbControlPulse);
    FModeArea->addStretch(1);
    imgNextDays = Make<TOverviewPicture>(this, QStringLiteral("imgNextDays") + n);
    FModeArea->addWidget(imgNextDays);

    // Every mode group starts hidden; ModeRules shows the one that matches the selected mode.
    for (QWidget* group :
         {static_cast<QWidget*>(gbRepeat), static_cast<QWidget*>(gbRandom), static_cast<QWidget*>(gbTariff),
          static_cast<QWidget*>(gbSun), static_cast<QWidget*>(gbControlPulse)})
        group->hide();
}

void TRelayPage::Host(QWidget* cyclicGroup, QWidget* tariffLabel, QWidget* tariffButton) {
    // Index 2 places the shared cyclic group after the repeat and random groups and before the
    // tariff group.
    FModeArea->insertWidget(2, cyclicGroup);
    // The label and button go in front of the stretch, at the left of the tariff row.
    FTariffRow->insertWidget(0, tariffLabel);
    FTariffRow->insertWidget(1, tariffButton);
    tariffLabel->show();  // a moved widget would otherwise show only later
    tariffButton->show();
}

// --- Rules ---------------------------------------------------------------------

int TRelayPage::ModePosition() const {
    // The value is the radio index, not the mode. ModeFromPosition needs the current item count to
    // map it, because the pulse entry shifts "inactive".
    return rgMode->ItemIndex();
}

void TRelayPage::ModeRules() {
    // At most one group matches. A position with no group of its own, such as "inactive", hides
    // them all.
    const int position = rgMode->ItemIndex();
    gbRepeat->setVisible(position == kModePositionAlternating);
    gbRandom->setVisible(position == kModePositionRandom);
    gbTariff->setVisible(position == kModePositionTariff);
    gbSun->setVisible(position == kModePositionSun);
    UpdateControlPulseVisibility();
}

void TRelayPage::UpdateControlPulseVisibility() {
    // All three conditions are needed: firmware with pulses, the pulse entry present in the list,
    // and that entry selected.
    gbControlPulse->setVisible(FHasControlPulse && rgMode->Count() == kModeCountWithPulse &&
                               rgMode->ItemIndex() == kModePositionPulse);
}

void TRelayPage::rgPulseModeClick() {
    // The hour and minute rows only make sense for once-a-day pulses; "every quarter" hides them.
    const bool onceADay = rgPulseMode->ItemIndex() == kPulsePositionOnceADay;
    for (QWidget* w : {static_cast<QWidget*>(lblPulseHour), static_cast<QWidget*>(spePulseHour),
                       static_cast<QWidget*>(lblPulseMinute), static_cast<QWidget*>(spePulseMinute)})
        w->setVisible(onceADay);
}

void TRelayPage::chbInvertedClick() {
    // Inverting the relay turns the zone caption from closed-in-zone into open-in-zone.
    lblZone->setText(Tx(chbInverted->isChecked() ? sOpenInZone : sClosedInZone));
}

void TRelayPage::ApplyFirmware(const TFirmwareFeatures& features) {
    FHasControlPulse = features.HasControlPulse;
    if (features.HasControlPulse && rgMode->Count() == kModeCountWithoutPulse) {
        // Must be read before the insertion, because InactivePosition depends on the item count
        // and the insertion changes that count.
        const bool wasInactive = rgMode->ItemIndex() == InactivePosition(kModeCountWithoutPulse);
        rgMode->InsertItem(kModePositionPulse, Tx(sModePulse));
        // The insertion left an inactive relay on the new entry; selecting
        // "inactive" again runs the mode rules like any selection.
        if (wasInactive) rgMode->SetItemIndex(InactivePosition(kModeCountWithPulse));
    } else if (!features.HasControlPulse && rgMode->Count() == kModeCountWithPulse) {
        rgMode->RemoveItem(kModePositionPulse);  // a pulse relay ends on "inactive"
    }
    // Runs on every firmware change, whether the list changed or not, so the pulse group follows
    // FHasControlPulse.
    UpdateControlPulseVisibility();
}

// --- Texts ---------------------------------------------------------------------

void TRelayPage::ApplyLanguage() {
    // The seven ordinary modes sit at positions 0 to 6. The pulse entry and "inactive" are set
    // separately because their positions depend on the count.
    static constexpr TextId kModes[] = {sModePeriodic, sModeRandom, sModeDaily, sModeWeekly,
                                        sModeYearly,   sModeTariff, sModeSun};
    rgMode->setTitle(Tx(sModeGroup));
    for (int i = 0; i < int(std::size(kModes)); ++i) rgMode->SetItemText(i, Tx(kModes[i]));
    if (rgMode->Count() == kModeCountWithPulse) rgMode->SetItemText(kModePositionPulse, Tx(sModePulse));
    // Whatever the count, the last item is set to "inactive".
    rgMode->SetItemText(InactivePosition(rgMode->Count()), Tx(sModeInactive));
    gbRepeat->setTitle(Tx(sPeriodicGroup));
    lblPeriodOn->setText(Tx(sPeriodOn));
    lblPeriodOff->setText(Tx(sPeriodOff));
    gbRandom->setTitle(Tx(sRandomGroup));
    gbPeriodOn->setTitle(Tx(sPeriodOnGroup));
    lblPeriodOnMin->setText(Tx(sPeriodOnMin));
    lblPeriodOnMax->setText(Tx(sPeriodOnMax));
    gbPeriodOff->setTitle(Tx(sPeriodOffGroup));
    lblPeriodOffMin->setText(Tx(sPeriodOffMin));
    lblPeriodOffMax->setText(Tx(sPeriodOffMax));
    gbTariff->setTitle(Tx(sTariffGroup));
    // Re-sets the zone caption in the new language for the current inversion state.
    chbInvertedClick();
    // setItemText renames the placeholder item without moving the current index.
    cbZone->setItemText(0, Tx(sZoneNone));  // keeps the selection
    chbInverted->setText(Tx(sInverted));
    gbSun->setTitle(Tx(sSunGroup));
    gbTimeCorrection->setTitle(Tx(sTimeCorrection));
    lblSunriseCorrect->setText(Tx(sSunriseCorrect));
    lblSunsetCorrect->setText(Tx(sSunsetCorrect));
    rgLogic->setTitle(Tx(sLogicGroup));
    rgLogic->SetItemText(0, Tx(sLogicNight));
    rgLogic->SetItemText(1, Tx(sLogicDay));
    gbControlPulse->setTitle(Tx(sPulseGroup));
    rgPulseMode->setTitle(Tx(sSyncMode));
    rgPulseMode->SetItemText(0, Tx(sSyncOnceADay));
    rgPulseMode->SetItemText(1, Tx(sPulseEveryQuarter));
    lblPulseLength->setText(Tx(sPulseLength));
    rgPulsePolarity->setTitle(Tx(sPulseLevelGroup));
    rgPulsePolarity->SetItemText(0, Tx(sPulseOpen));
    rgPulsePolarity->SetItemText(1, Tx(sPulseClose));
    lblPulseHour->setText(Tx(sPulseHour));
    lblPulseMinute->setText(Tx(sPulseMinute));
    ApplyAccessibleNames();
    imgNextDays->ApplyTexts();
    // The strip's hint texts are language-dependent, so the strip is redrawn too.
    RefreshNextDays();
}

void TRelayPage::ApplyAccessibleNames() {
    // Every accessible name begins with the relay's tab caption, which tells the same control on
    // the different relay pages apart.
    const QString relay = TxF(sRelayTab, FNumber);
    NameControl(rgMode, {relay, Tx(sAccMode)});
    NameControl(spePeriodOn, {relay, Tx(sAccCycle), Tx(sAccClosedTime)});
    NameControl(spePeriodOff, {relay, Tx(sAccCycle), Tx(sAccOpenTime)});
    NameControl(spePeriodOnMin, {relay, Tx(sAccRandom), Tx(sAccClosedTime), Tx(sAccMinimum)});
    NameControl(spePeriodOnMax, {relay, Tx(sAccRandom), Tx(sAccClosedTime), Tx(sAccMaximum)});
    NameControl(spePeriodOffMin, {relay, Tx(sAccRandom), Tx(sAccOpenTime), Tx(sAccMinimum)});
    NameControl(spePeriodOffMax, {relay, Tx(sAccRandom), Tx(sAccOpenTime), Tx(sAccMaximum)});
    NameControl(cbZone, {relay, Tx(sAccTariff), Tx(sAccZone)});
    NameControl(chbInverted, {relay, Tx(sAccTariff), Tx(sAccInverted)});
    NameControl(speSunriseCorrect, {relay, Tx(sAccSun), Tx(sAccSunriseCorrection)});
    NameControl(speSunsetCorrect, {relay, Tx(sAccSun), Tx(sAccSunsetCorrection)});
    NameControl(rgLogic, {relay, Tx(sAccSun), Tx(sAccSunLogic)});
    NameControl(rgPulseMode, {relay, Tx(sAccControlPulse), Tx(sAccMode)});
    NameControl(rgPulsePolarity, {relay, Tx(sAccControlPulse), Tx(sAccPulseLevel)});
    NameControl(spePulseLength, {relay, Tx(sAccControlPulse), Tx(sAccDurationMs)});
    NameControl(spePulseHour, {relay, Tx(sAccControlPulse), Tx(sAccHour)});
    NameControl(spePulseMinute, {relay, Tx(sAccControlPulse), Tx(sAccMinute)});
}

QString TRelayPage::ApplyKeyboardHelp(const QString& taken) {
    static constexpr TextId kModeTips[] = {sTipModePeriodic, sTipModeRandom, sTipModeDaily, sTipModeWeekly,
                                           sTipModeYearly,   sTipModeTariff, sTipModeSun,   sTipModePulse};
    // pageTaken starts as the letters the caller has already used. It goes through WithMnemonic
    // for each mode button and is returned so the caller can pass it on.
    QString pageTaken = taken;
    // The pulse entry exists from firmware 01.01 on; "inactive" is always last.
    for (int i = 0; i < rgMode->Count(); ++i) {
        QRadioButton* button = rgMode->Button(i);
        // Buttons that do not exist are skipped.
        if (!button) continue;
        button->setText(WithMnemonic(rgMode->Items()[i], pageTaken));
        // The inactive entry gets its own tip wherever it sits; any other index i takes
        // kModeTips[i].
        button->setToolTip(Tx(i == InactivePosition(rgMode->Count()) ? sTipModeInactive : kModeTips[i]));
    }
    return pageTaken;
}

// --- The relay's part of the document ------------------------------------------

void TRelayPage::BindFields() {
    // The relay index used for every per-relay array in the settings.
    const int r = Relay();
    using TShown = std::optional<int>;
    // The firmware test reads the version stored in the settings' header, so the readers follow
    // the settings being shown.
    const auto hasPulse = [](const TSettings& s) {
        return FirmwareFeatures(VersionNumber(s.Header.Version)).HasControlPulse;
    };
    // Each entry pairs a control with a reader that returns the value to show, or std::nullopt
    // when the settings lack that field, and a writer. The mode entry has no plain writer; it
    // changes the document through SetRelayMode instead.
    FFields->Bind(
        *FDocument,
        {
            {rgMode,
             [this, r](const TSettings& s) -> TShown { return PositionFromMode(s.Mode[r], rgMode->Count()); },
             {},
             [this, r](TConfigDocument& document, int position) {
                 // The mode is written through the document instead of a TSettings field, and the
                 // position is mapped with the current item count.
                 document.SetRelayMode(r, ModeFromPosition(position, rgMode->Count()));
             }},
            PlainField(
                spePeriodOn, [r](const TSettings& s) { return s.Cyclic[r].PeriodOn; },
                [r](TSettings& s, int v) { s.Cyclic[r].PeriodOn = v; }),
            PlainField(
                spePeriodOff, [r](const TSettings& s) { return s.Cyclic[r].PeriodOff; },
                [r](TSettings& s, int v) { s.Cyclic[r].PeriodOff = v; }),
            PlainField(
                spePeriodOnMin, [r](const TSettings& s) { return s.Random[r].PeriodOnMin; },
                [r](TSettings& s, int v) { s.Random[r].PeriodOnMin = v; }),
            PlainField(
                spePeriodOnMax, [r](const TSettings& s) { return s.Random[r].PeriodOnMax; },
                [r](TSettings& s, int v) { s.Random[r].PeriodOnMax = v; }),
            PlainField(
                spePeriodOffMin, [r](const TSettings& s) { return s.Random[r].PeriodOffMin; },
                [r](TSettings& s, int v) { s.Random[r].PeriodOffMin = v; }),
            PlainField(
                spePeriodOffMax, [r](const TSettings& s) { return s.Random[r].PeriodOffMax; },
                [r](TSettings& s, int v) { s.Random[r].PeriodOffMax = v; }),
            // "Brak" first, then the letters; a zone byte of none of them selects nothing.
            {cbZone,
             [r](const TSettings& s) -> TShown {
                 // Zone 0 shows position 0 and a letter shows letter - 'A' + 1, so 'C' gives 3.
                 // Any other byte gives -1.
                 const char zone = s.TariffDef.Relays[r].Zone;
                 if (zone == 0) return 0;
                 return IsTariffZone(zone) ? zone - 'A' + 1 : -1;
             },
             [r](TSettings& s, int position) {
                 // Position -1 (nothing selected) leaves the byte unchanged. 0 writes a zero byte,
                 // and for example 2 writes 'B'.
                 if (position >= 0)
                     s.TariffDef.Relays[r].Zone = position == 0 ? char(0) : char('A' + position - 1);
             }},
            {chbInverted, [r](const TSettings& s) -> TShown { return s.TariffDef.Relays[r].Inverted != 0; },
             [r](TSettings& s, int checked) {
                 // The checkbox state arrives as an int and is stored as is in the byte.
                 s.TariffDef.Relays[r].Inverted = static_cast<uint8_t>(checked);
             }},
            PlainField(
                speSunriseCorrect, [r](const TSettings& s) { return s.SunRiseSet[r].SunriseCorrect; },
                [r](TSettings& s, int v) { s.SunRiseSet[r].SunriseCorrect = v; }),
            PlainField(
                speSunsetCorrect, [r](const TSettings& s) { return s.SunRiseSet[r].SunsetCorrect; },
                [r](TSettings& s, int v) { s.SunRiseSet[r].SunsetCorrect = v; }),
            PlainField(
                rgLogic, [r](const TSettings& s) { return s.SunRiseSet[r].Logic; },
                [r](TSettings& s, int v) { s.SunRiseSet[r].Logic = v; }),
            // The hour and minute boxes keep their values while "every quarter" hides them,
            // and give them back when "once a day" comes again.
            {rgPulseMode,
             [hasPulse, r](const TSettings& s) -> TShown {
                 // RelaySync Mode is stored 1-based: 1 is once a day and 2 is every quarter. The
                 // radio position is Mode - 1.
                 if (!hasPulse(s)) return std::nullopt;
                 return s.RelaySync[r].Mode - 1;
             },
             [this, r](TSettings& s, int position) {
                 TRelayPulse& pulse = s.RelaySync[r];
                 // Position 0 gives Mode 1, which takes the hour and minute from the boxes even
                 // while they are hidden. Position 1 gives Mode 2, which writes
                 // kQuarterlyPulseHour and minute 0. Any other mode leaves both untouched.
                 pulse.Mode = static_cast<uint8_t>(position + 1);
                 if (pulse.Mode == 1) {
                     pulse.Hour = static_cast<uint8_t>(spePulseHour->Value());
                     pulse.Minute = static_cast<uint8_t>(spePulseMinute->Value());
                 } else if (pulse.Mode == 2) {
                     pulse.Hour = kQuarterlyPulseHour;
                     pulse.Minute = 0;
                 }
             }},
            {spePulseLength,
             [hasPulse, r](const TSettings& s) -> TShown {
                 if (!hasPulse(s)) return std::nullopt;
                 return int(s.RelaySync[r].Width);
             },
             [r](TSettings& s, int value) { s.RelaySync[r].Width = static_cast<uint16_t>(value); }},
            {rgPulsePolarity,
             [hasPulse, r](const TSettings& s) -> TShown {
                 if (!hasPulse(s)) return std::nullopt;
                 return int(s.RelaySync[r].Polarity);
             },
             [r](TSettings& s, int value) { s.RelaySync[r].Polarity = static_cast<uint8_t>(value); }},
            {spePulseHour,
             [hasPulse, r](const TSettings& s) -> TShown {
                 // Hour and minute are shown only for firmware with pulses and once-a-day mode.
                 if (!hasPulse(s) || s.RelaySync[r].Mode != 1) return std::nullopt;
                 return int(s.RelaySync[r].Hour);
             },
             [r](TSettings& s, int value) { s.RelaySync[r].Hour = static_cast<uint8_t>(value); }},
            {spePulseMinute,
             [hasPulse, r](const TSettings& s) -> TShown {
                 if (!hasPulse(s) || s.RelaySync[r].Mode != 1) return std::nullopt;
                 return int(s.RelaySync[r].Minute);
             },
             [r](TSettings& s, int value) { s.RelaySync[r].Minute = static_cast<uint8_t>(value); }},
        });
}

void TRelayPage::Redraw(unsigned parts) {
    // Both the relay's own part and a firmware change can alter the mode list and the fields
    // shown. ApplyFirmware is handed to FFields->Showing, then Show redisplays the bound fields.
    if (parts & (RelayPart(Relay()) | dpFirmware)) {
        FFields->Showing([this] { ApplyFirmware(FirmwareFeatures(FDocument->Version())); });
        FFields->Show();
    }
    // Timeline parts may belong to any relay, so the strip is redrawn for each of them.
    if (parts & kTimelineParts) RefreshNextDays();
}

bool TRelayPage::FocusFailure(TFocusTarget target) {
    // Only the two maximum boxes can receive focus after a failed check. The result of FocusTarget
    // tells whether this page handled the target.
    return FocusTarget(
        {{TFocusTarget::PeriodOnMax, spePeriodOnMax}, {TFocusTarget::PeriodOffMax, spePeriodOffMax}}, target);
}

// --- The strip of the next seven days -------------------------------------------

void TRelayPage::Bind(TConfigDocument& document, std::function<QDate()> today) {
    // The order matters. Fields are bound before the observer is registered, and Redraw(~0u) then
    // fills every field and the strip once.
    FDocument = &document;
    FToday = std::move(today);
    // TPageFields is a child of the page and is freed with it.
    FFields = new TPageFields(this);
    BindFields();
    FObserver = document.Observe([this](unsigned parts) { Redraw(parts); });
    Redraw(~0u);
}

void TRelayPage::RefreshNextDays() {
    if (!FDocument) return;
    // A page not on screen draws its strip when it is shown: the start draws one, not
    // three, and only once the window shows.
    FNextDaysStale = !isVisible();
    if (FNextDaysStale) return;
    const TSettings& settings = FDocument->Settings();
    const QDate today = FToday();
    // The strip starts today, as given by the caller's FToday.
    const TDateTime first = EncodeDate(today.year(), today.month(), today.day());
    // The days are shared so the hint lambda can still read them after this call returns.
    const auto days = std::make_shared<const std::vector<TTimelineDay>>(
        ComputeTimeline(settings, FDocument->Version(), first, kWeekDays));
    std::array<uint8_t, kRelayCount> modes{};
    // Modes of all relays are copied by value into the hint lambda, because OverviewPointText
    // takes the whole array.
    for (int r = 0; r < kRelayCount; ++r) modes[r] = settings.Mode[r];
    imgNextDays->SetPicture(
        RenderRelayStrip(*days, Relay(), modes[Relay()]),
        [first](int x, int y) { return StripPointAt(first, x, y); },
        [days, modes](const TOverviewPoint& point) {
            // A linear search over the few computed days. A point outside them gets an empty hint.
            for (const TTimelineDay& day : *days)
                if (day.Date == point.Date) return OverviewPointText(day, point.Minute, modes);
            return QString();
        });
}

bool TRelayPage::event(QEvent* event) {
    // ShowToParent comes whenever the tabs bring the page to the front, Show when the
    // window shows.
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::Show) && FNextDaysStale)
        RefreshNextDays();
    // The event always goes on to QWidget, whether or not the strip was redrawn.
    return QWidget::event(event);
}

}  // namespace velor
