// Building the main window's controls. Texts are set by ApplyLanguage; only the
// fixed items (zone letters, time-zone and interval lists, versions) are set here.
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"
#include "ui/widgets/LegendWidget.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

template <class W>
W* Make(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

TSpinEdit* MakeSpin(QWidget* parent, const QString& name, TRange range, int value) {
    auto* spin = new TSpinEdit(range.Min, range.Max, value, parent);
    spin->setObjectName(name);
    spin->setMinimumWidth(70);
    return spin;
}

QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    return list;
}

// A group with a form of label + field rows.
QFormLayout* FormIn(QWidget* group) {
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(4);
    return form;
}

void KeepSpaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace

void TMainForm::BuildWindow() {
    setObjectName(QStringLiteral("MainForm"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 0);
    layout->setSpacing(2);

    pgcRelays = Make<QTabWidget>(central, QStringLiteral("pgcRelays"));
    layout->addWidget(pgcRelays, 1);
    for (int r = 0; r < kRelayCount; ++r) {
        FRelays[r].Number = r + 1;
        BuildRelayPage(FRelays[r]);
    }
    BuildGeneralPage();
    tshPreview = Make<QWidget>(pgcRelays, QStringLiteral("tshPreview"));
    pgcRelays->addTab(tshPreview, QString());
    auto* preview = new QVBoxLayout(tshPreview);
    preview->setContentsMargins(0, 0, 0, 0);
    FPreview = new TPreviewPage(tshPreview);
    preview->addWidget(FPreview);
    tshOverview = Make<QWidget>(pgcRelays, QStringLiteral("tshOverview"));
    pgcRelays->addTab(tshOverview, QString());
    auto* overview = new QVBoxLayout(tshOverview);
    overview->setContentsMargins(0, 0, 0, 0);
    FOverview = new TOverviewPage(tshOverview);
    overview->addWidget(FOverview);

    // The schedule group and the tariff label with its button are shared; the
    // page-change rules move them onto the page in front.
    gbCyclic = Make<QGroupBox>(FRelays[0].tshRelay, QStringLiteral("gbCyclic"));
    auto* cyclic = new QHBoxLayout(gbCyclic);
    btnDayEdit = Make<QPushButton>(gbCyclic, QStringLiteral("btnDayEdit"));
    cyclic->addWidget(btnDayEdit);
    cyclic->addStretch(1);
    FRelays[0].ModeArea->insertWidget(2, gbCyclic);
    lblTariff1 = Make<QLabel>(FRelays[0].gbTariff, QStringLiteral("lblTariff1"));
    btnTariffEdit1 = Make<QPushButton>(FRelays[0].gbTariff, QStringLiteral("btnTariffEdit1"));
    FRelays[0].TariffRow->insertWidget(0, lblTariff1);
    FRelays[0].TariffRow->insertWidget(1, btnTariffEdit1);

    BuildBottomRow(layout);

    stbStatus = Make<QStatusBar>(this, QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    FStatusPanel = Make<QLabel>(stbStatus, QStringLiteral("stbStatusPanel0"));
    stbStatus->addWidget(FStatusPanel, 1);
    setStatusBar(stbStatus);
}

void TMainForm::BuildRelayPage(TRelayPage& p) {
    const QString n = QString::number(p.Number);
    p.tshRelay = Make<QWidget>(pgcRelays, QStringLiteral("tshRelay") + n);
    pgcRelays->addTab(p.tshRelay, QString());
    auto* row = new QHBoxLayout(p.tshRelay);

    p.rgMode = Make<TRadioGroup>(p.tshRelay, QStringLiteral("rgMode") + n);
    p.rgMode->setProperty("tag", p.Number);
    p.rgMode->SetItems(QStringList(kModeCountWithPulse, QString()));
    row->addWidget(p.rgMode, 0, Qt::AlignTop);

    p.ModeArea = new QVBoxLayout();
    row->addLayout(p.ModeArea);
    row->addStretch(1);

    // Alternating cycle.
    p.gbRepeat = Make<QGroupBox>(p.tshRelay, QStringLiteral("gbRepeat") + n);
    QFormLayout* repeat = FormIn(p.gbRepeat);
    p.lblPeriodOn = Make<QLabel>(p.gbRepeat, QStringLiteral("lblPeriodOn") + n);
    p.spePeriodOn = MakeSpin(p.gbRepeat, QStringLiteral("spePeriodOn") + n, kPeriodRange, 1);
    p.lblPeriodOff = Make<QLabel>(p.gbRepeat, QStringLiteral("lblPeriodOff") + n);
    p.spePeriodOff = MakeSpin(p.gbRepeat, QStringLiteral("spePeriodOff") + n, kPeriodRange, 1);
    repeat->addRow(p.lblPeriodOn, p.spePeriodOn);
    repeat->addRow(p.lblPeriodOff, p.spePeriodOff);
    p.ModeArea->addWidget(p.gbRepeat);

    // Random.
    p.gbRandom = Make<QGroupBox>(p.tshRelay, QStringLiteral("gbRandom") + n);
    auto* random = new QHBoxLayout(p.gbRandom);
    // The closed and the open time: a group each with a minimum and a maximum.
    const auto makeLimits = [&](const QString& name, QGroupBox*& group, QLabel*& lblMin, TSpinEdit*& speMin,
                                QLabel*& lblMax, TSpinEdit*& speMax) {
        group = Make<QGroupBox>(p.gbRandom, QStringLiteral("gb") + name + n);
        QFormLayout* form = FormIn(group);
        lblMin = Make<QLabel>(group, QStringLiteral("lbl") + name + QStringLiteral("Min") + n);
        speMin = MakeSpin(group, QStringLiteral("spe") + name + QStringLiteral("Min") + n, kPeriodRange, 1);
        lblMax = Make<QLabel>(group, QStringLiteral("lbl") + name + QStringLiteral("Max") + n);
        speMax =
            MakeSpin(group, QStringLiteral("spe") + name + QStringLiteral("Max") + n, kPeriodMaxRange, 2);
        form->addRow(lblMin, speMin);
        form->addRow(lblMax, speMax);
    };
    makeLimits(QStringLiteral("PeriodOn"), p.gbPeriodOn, p.lblPeriodOnMin, p.spePeriodOnMin, p.lblPeriodOnMax,
               p.spePeriodOnMax);
    makeLimits(QStringLiteral("PeriodOff"), p.gbPeriodOff, p.lblPeriodOffMin, p.spePeriodOffMin,
               p.lblPeriodOffMax, p.spePeriodOffMax);
    random->addWidget(p.gbPeriodOn);
    random->addWidget(p.gbPeriodOff);
    p.ModeArea->addWidget(p.gbRandom);

    // Tariff.
    p.gbTariff = Make<QGroupBox>(p.tshRelay, QStringLiteral("gbTariff") + n);
    auto* tariff = new QVBoxLayout(p.gbTariff);
    p.TariffRow = new QHBoxLayout();
    p.TariffRow->addStretch(1);
    tariff->addLayout(p.TariffRow);
    auto* zoneRow = new QHBoxLayout();
    p.lblZone = Make<QLabel>(p.gbTariff, QStringLiteral("lblZone") + n);
    p.cbZone = Make<TComboList>(p.gbTariff, QStringLiteral("cbZone") + n);
    p.cbZone->SetItems(QStringList{QString()} + ToQt(ZoneLetters()));
    p.cbZone->SetItemIndex(p.Number);  // relays 1..3 start on "A", "B", "C"
    p.cbZone->setMinimumWidth(80);
    p.chbInverted = Make<QCheckBox>(p.gbTariff, QStringLiteral("chbInverted") + n);
    zoneRow->addWidget(p.lblZone);
    zoneRow->addWidget(p.cbZone);
    zoneRow->addSpacing(12);
    zoneRow->addWidget(p.chbInverted);
    zoneRow->addStretch(1);
    tariff->addLayout(zoneRow);
    p.ModeArea->addWidget(p.gbTariff);

    // Sunrise and sunset.
    p.gbSun = Make<QGroupBox>(p.tshRelay, QStringLiteral("gbSun") + n);
    auto* sun = new QHBoxLayout(p.gbSun);
    p.gbTimeCorrection = Make<QGroupBox>(p.gbSun, QStringLiteral("gbTimeCorrection") + n);
    QFormLayout* correction = FormIn(p.gbTimeCorrection);
    p.lblSunriseCorrect = Make<QLabel>(p.gbTimeCorrection, QStringLiteral("lblSunriseCorrect") + n);
    p.speSunriseCorrect =
        MakeSpin(p.gbTimeCorrection, QStringLiteral("speSunriseCorrect") + n, kSunCorrectionRange, 0);
    p.lblSunsetCorrect = Make<QLabel>(p.gbTimeCorrection, QStringLiteral("lblSunsetCorrect") + n);
    p.speSunsetCorrect =
        MakeSpin(p.gbTimeCorrection, QStringLiteral("speSunsetCorrect") + n, kSunCorrectionRange, 0);
    correction->addRow(p.lblSunriseCorrect, p.speSunriseCorrect);
    correction->addRow(p.lblSunsetCorrect, p.speSunsetCorrect);
    p.rgLogic = Make<TRadioGroup>(p.gbSun, QStringLiteral("rgLogic") + n);
    p.rgLogic->SetItems(QStringList(kSunLogicCount, QString()));
    p.rgLogic->SetItemIndex(0);
    sun->addWidget(p.gbTimeCorrection);
    sun->addWidget(p.rgLogic, 0, Qt::AlignTop);
    p.ModeArea->addWidget(p.gbSun);

    // Control pulse.
    p.gbControlPulse = Make<QGroupBox>(p.tshRelay, QStringLiteral("gbControlPulse") + n);
    auto* pulse = new QHBoxLayout(p.gbControlPulse);
    auto* radios = new QVBoxLayout();
    p.rgPulseMode = Make<TRadioGroup>(p.gbControlPulse, QStringLiteral("rgPulseMode") + n);
    p.rgPulseMode->SetItems(QStringList(kPulseModeCount, QString()));
    p.rgPulseMode->SetItemIndex(0);
    p.rgPulsePolarity = Make<TRadioGroup>(p.gbControlPulse, QStringLiteral("rgPulsePolarity") + n);
    p.rgPulsePolarity->SetItems(QStringList(kPolarityCount, QString()));
    p.rgPulsePolarity->SetItemIndex(0);
    radios->addWidget(p.rgPulseMode);
    radios->addWidget(p.rgPulsePolarity);
    radios->addStretch(1);
    auto* fields = new QWidget(p.gbControlPulse);
    QFormLayout* form = FormIn(fields);
    p.lblPulseLength = Make<QLabel>(fields, QStringLiteral("lblPulseLength") + n);
    p.spePulseLength = MakeSpin(fields, QStringLiteral("spePulseLength") + n, kRelayPulseWidthRange, 50);
    p.lblPulseHour = Make<QLabel>(fields, QStringLiteral("lblPulseHour") + n);
    p.spePulseHour = MakeSpin(fields, QStringLiteral("spePulseHour") + n, kHourRange, 12);
    p.lblPulseMinute = Make<QLabel>(fields, QStringLiteral("lblPulseMinute") + n);
    p.spePulseMinute = MakeSpin(fields, QStringLiteral("spePulseMinute") + n, kMinuteRange, 0);
    form->addRow(p.lblPulseLength, p.spePulseLength);
    form->addRow(p.lblPulseHour, p.spePulseHour);
    form->addRow(p.lblPulseMinute, p.spePulseMinute);
    pulse->addLayout(radios);
    pulse->addWidget(fields, 0, Qt::AlignTop);
    p.ModeArea->addWidget(p.gbControlPulse);
    p.ModeArea->addStretch(1);
    p.imgNextDays = Make<TOverviewPicture>(p.tshRelay, QStringLiteral("imgNextDays") + n);
    p.ModeArea->addWidget(p.imgNextDays);

    for (QWidget* group : {static_cast<QWidget*>(p.gbRepeat), static_cast<QWidget*>(p.gbRandom),
                           static_cast<QWidget*>(p.gbTariff), static_cast<QWidget*>(p.gbSun),
                           static_cast<QWidget*>(p.gbControlPulse)})
        group->hide();
}

void TMainForm::BuildGeneralPage() {
    tshGeneral = Make<QWidget>(pgcRelays, QStringLiteral("tshGeneral"));
    pgcRelays->addTab(tshGeneral, QString());
    auto* grid = new QGridLayout(tshGeneral);
    grid->setHorizontalSpacing(8);

    // Time-synchronisation output.
    gbSyncPulses = Make<QGroupBox>(tshGeneral, QStringLiteral("gbSyncPulses"));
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
    syncForm->addRow(lblPulseLength, spePulseLength);
    syncForm->addRow(lblPulseHour, spePulseHour);
    syncForm->addRow(lblPulseInterval, cbPulseInterval);
    sync->addWidget(rgSyncMode);
    sync->addWidget(rgPulsePolarity);
    sync->addWidget(syncFields);
    sync->addStretch(1);

    // Display.
    gbDisplay = Make<QGroupBox>(tshGeneral, QStringLiteral("gbDisplay"));
    auto* display = new QHBoxLayout(gbDisplay);
    rgDisplayMode = Make<TRadioGroup>(gbDisplay, QStringLiteral("rgDisplayMode"));
    rgDisplayMode->SetItems(QStringList(kDisplayModeCount, QString()));
    rgDisplayMode->SetItemIndex(0);
    auto* dimFields = new QWidget(gbDisplay);
    QFormLayout* dimForm = FormIn(dimFields);
    lblDimmingTime = Make<QLabel>(dimFields, QStringLiteral("lblDimmingTime"));
    speDimmingTime = MakeSpin(dimFields, QStringLiteral("speDimmingTime"), kDimmingTimeRange, 30);
    dimForm->addRow(lblDimmingTime, speDimmingTime);
    display->addWidget(rgDisplayMode);
    display->addWidget(dimFields, 0, Qt::AlignTop);

    // Clocks.
    gbDateTime = Make<QGroupBox>(tshGeneral, QStringLiteral("gbDateTime"));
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
    chbAutoTimeChange = Make<QCheckBox>(tshGeneral, QStringLiteral("chbAutoTimeChange"));
    btnCalendar = Make<QPushButton>(tshGeneral, QStringLiteral("btnCalendar"));

    // Locale.
    gbLocale = Make<QGroupBox>(tshGeneral, QStringLiteral("gbLocale"));
    auto* locale = new QGridLayout(gbLocale);
    lblDeviceLanguage = Make<QLabel>(gbLocale, QStringLiteral("lblDeviceLanguage"));
    cbDeviceLanguage = Make<TComboList>(gbLocale, QStringLiteral("cbDeviceLanguage"));
    cbDeviceLanguage->SetItems({QStringLiteral("Polski"), QStringLiteral("English")});
    cbDeviceLanguage->SetItemIndex(0);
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
    locale->addWidget(lblDeviceLanguage, 0, 0);
    locale->addWidget(cbDeviceLanguage, 0, 1, 1, 2);
    locale->addWidget(lblTimeZone, 1, 0);
    locale->addWidget(cbTZHour, 1, 1);
    locale->addWidget(lblTZHour, 1, 2);
    locale->addWidget(cbTZMinute, 1, 3);
    locale->addWidget(lblTZMinute, 1, 4);
    const QString degreeSign = QStringLiteral("º"), minuteSign = QStringLiteral("'");
    int row = 2;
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

void TMainForm::BuildBottomRow(QVBoxLayout* layout) {
    QWidget* parent = centralWidget();
    auto* groups = new QHBoxLayout();
    groups->setSpacing(6);

    gbConfigFor = Make<QGroupBox>(parent, QStringLiteral("gbConfigFor"));
    auto* links = new QHBoxLayout(gbConfigFor);
    for (int r = 0; r < kRelayCount; ++r) {
        chbRelay[r] = Make<QCheckBox>(gbConfigFor, QStringLiteral("chbRelay%1").arg(r + 1));
        chbRelay[r]->setProperty("tag", r + 1);
        chbRelay[r]->setChecked(true);
        links->addWidget(chbRelay[r]);
    }
    KeepSpaceWhenHidden(gbConfigFor);

    gbDeviceVersion = Make<QGroupBox>(parent, QStringLiteral("gbDeviceVersion"));
    gbDeviceVersion->setTitle(QStringLiteral("Firmware:"));
    auto* version = new QVBoxLayout(gbDeviceVersion);
    lblDeviceVersion = Make<QLabel>(gbDeviceVersion, QStringLiteral("lblDeviceVersion"));
    cbDeviceVersion = Make<TComboList>(gbDeviceVersion, QStringLiteral("cbDeviceVersion"));
    cbDeviceVersion->SetItems(ToQt(VersionItems()));
    version->addWidget(lblDeviceVersion);
    version->addWidget(cbDeviceVersion);

    gbProgramLocale = Make<QGroupBox>(parent, QStringLiteral("gbProgramLocale"));
    gbProgramLocale->setTitle(QStringLiteral("Program:"));
    auto* program = new QVBoxLayout(gbProgramLocale);
    lblProgramLanguage = Make<QLabel>(gbProgramLocale, QStringLiteral("lblProgramLanguage"));
    cbProgramLanguage = Make<TComboList>(gbProgramLocale, QStringLiteral("cbProgramLanguage"));
    cbProgramLanguage->SetItems({QStringLiteral("Polski"), QStringLiteral("English")});
    cbProgramLanguage->SetItemIndex(0);
    program->addWidget(lblProgramLanguage);
    program->addWidget(cbProgramLanguage);

    gbConnection = Make<QGroupBox>(parent, QStringLiteral("gbConnection"));
    auto* connection = new QGridLayout(gbConnection);
    lblCOMPort = Make<QLabel>(gbConnection, QStringLiteral("lblCOMPort"));
    cbCOMPort = Make<TComboList>(gbConnection, QStringLiteral("cbCOMPort"));
    cbCOMPort->setMinimumWidth(110);
    cbCOMPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chbDetectCOMs = Make<QCheckBox>(gbConnection, QStringLiteral("chbDetectCOMs"));
    chbDetectCOMs->setChecked(true);
    connection->addWidget(lblCOMPort, 0, 0);
    connection->addWidget(cbCOMPort, 0, 1);
    connection->addWidget(chbDetectCOMs, 1, 0, 1, 2);
    connection->setColumnStretch(1, 1);

    // Tight margins: the pages above need the height.
    for (QGroupBox* group : {gbConfigFor, gbDeviceVersion, gbProgramLocale, gbConnection}) {
        group->layout()->setContentsMargins(6, 2, 6, 2);
        group->layout()->setSpacing(2);
    }
    groups->addWidget(gbConfigFor);
    groups->addWidget(gbDeviceVersion);
    groups->addWidget(gbProgramLocale);
    groups->addWidget(gbConnection);
    groups->addStretch(1);
    layout->addLayout(groups);

    gbFunctions = Make<QGroupBox>(parent, QStringLiteral("gbFunctions"));
    auto* buttons = new QHBoxLayout(gbFunctions);
    buttons->setContentsMargins(4, 2, 4, 2);
    btnLoadFile = Make<QPushButton>(gbFunctions, QStringLiteral("btnLoadFile"));
    btnSaveFile = Make<QPushButton>(gbFunctions, QStringLiteral("btnSaveFile"));
    btnReadDevice = Make<QPushButton>(gbFunctions, QStringLiteral("btnReadDevice"));
    btnWriteDevice = Make<QPushButton>(gbFunctions, QStringLiteral("btnWriteDevice"));
    btnCompare = Make<QPushButton>(gbFunctions, QStringLiteral("btnCompare"));
    for (QPushButton* button : {btnLoadFile, btnSaveFile, btnReadDevice, btnWriteDevice, btnCompare}) {
        // Widths from the widest language (WidenBottomGroups), not from the current texts.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        buttons->addWidget(button, 1);
    }
    layout->addWidget(gbFunctions);
}

void TMainForm::WidenBottomGroups() {
    const auto widen = [](QWidget* widget) {
        widget->setMinimumWidth(std::max(widget->minimumWidth(), widget->sizeHint().width()));
    };
    for (QGroupBox* group : {gbConfigFor, gbDeviceVersion, gbProgramLocale, gbConnection}) {
        // Labels and boxes first: a wider label pushes its neighbours.
        for (QLabel* label : group->findChildren<QLabel*>()) widen(label);
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) widen(box);
        widen(group);
    }
    for (QPushButton* button : gbFunctions->findChildren<QPushButton*>()) widen(button);
}

void TMainForm::PlaceOnScreen(const QRect& available) {
    // Room for the window frame, which is not known before the window is shown.
    constexpr QSize kFrame(16, 48);
    const QSize room = available.size() - kFrame;
    if (width() > room.width() || height() > room.height()) {
        layout()->activate();
        const QSize content = centralWidget()->size();
        const QSize fitted = size().boundedTo(room);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrWindow"));
        scroll->setFrameShape(QFrame::NoFrame);
        QWidget* pages = takeCentralWidget();
        pages->setMinimumSize(content);
        scroll->setWidget(pages);
        setCentralWidget(scroll);
        setFixedSize(fitted);
    }
    move(available.center() - rect().center());
}

}  // namespace velor
