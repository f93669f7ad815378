// The overview page's steps in the main window, and the relay pages' strips of the
// next seven days.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "overview/OverviewPictures.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/OverviewWidget.h"
#include "ui/main/PreviewWidget.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

void TMainForm::OverviewEntered() {
    TBusyCursor busy;
    LockControls();
    if (!ValidateSettings()) return;  // the previous pictures stay
    CollectSettings();
    FOverview->Recompute(*FSettings, FDeviceInfo, FFileName);
    UnlockControls();
}

void TMainForm::PrintSheet() {
    SetActivePage(pgcRelays->indexOf(tshOverview));
    if (pgcRelays->currentWidget() == tshOverview) FOverview->btnPrintClick();  // validation passed
}

void TMainForm::OverviewDayChosen(const QDate& date) {
    FPreview->SetDate(date);
    SetActivePage(pgcRelays->indexOf(tshPreview));
}

// Every control a relay's days depend on asks for the strips to be drawn anew; the
// requests of one change (a file shown sets dozens of controls) are drawn once.
void TMainForm::ConnectRelayStrips() {
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tmRelayStrips"));
    timer->setSingleShot(true);
    timer->setInterval(0);
    connect(timer, &QTimer::timeout, this, &TMainForm::RefreshRelayStrips);
    const auto request = [timer] { timer->start(); };
    for (TRelayPage& p : FRelays) {
        connect(p.imgNextDays, &TOverviewPicture::DayDoubleClicked, this, &TMainForm::OverviewDayChosen);
        connect(p.rgMode, &TRadioGroup::Click, timer, request);
        connect(p.cbZone, &TComboList::Change, timer, request);
        connect(p.chbInverted, &QCheckBox::toggled, timer, request);
        connect(p.rgLogic, &TRadioGroup::Click, timer, request);
        connect(p.speSunriseCorrect, &QSpinBox::valueChanged, timer, request);
        connect(p.speSunsetCorrect, &QSpinBox::valueChanged, timer, request);
    }
    for (TComboList* combo : {cbTZHour, cbTZMinute, cbDeviceVersion}) connect(combo, &TComboList::Change, timer, request);
    for (TSpinEdit* spin : {speLatitDegree, speLatitMinute, speLongitDegree, speLongitMinute})
        connect(spin, &QSpinBox::valueChanged, timer, request);
    connect(chbAutoTimeChange, &QCheckBox::toggled, timer, request);
    // The editors change the schedules, the tariff and the holidays when they close.
    for (QPushButton* editor : {btnDayEdit, btnTariffEdit1, btnCalendar})
        connect(editor, &QPushButton::clicked, timer, request);
}

void TMainForm::RefreshRelayStrips() {
    auto settings = std::make_unique<TSettings>(*FSettings);
    CollectPages(ReadPages(), FTariff, FDeviceInfo, *settings);
    const QDate today = Now().date();
    FStripsFirstDay = today;
    const TDateTime first = EncodeDate(today.year(), today.month(), today.day());
    const auto days = std::make_shared<const std::vector<TTimelineDay>>(
        ComputeTimeline(*settings, FDeviceInfo.Version, first, kWeekDays));
    std::array<uint8_t, kRelayCount> modes{};
    for (int r = 0; r < kRelayCount; ++r) modes[r] = settings->Mode[r];
    for (int r = 0; r < kRelayCount; ++r) {
        FRelays[r].imgNextDays->SetPicture(
            RenderRelayStrip(*days, r, modes[r]), [first](int x, int y) { return StripPointAt(first, x, y); },
            [days, modes](const TOverviewPoint& point) {
                for (const TTimelineDay& day : *days)
                    if (day.Date == point.Date) return OverviewPointText(day, point.Minute, modes);
                return QString();
            });
    }
}

}  // namespace velor
