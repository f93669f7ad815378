// The overview page's steps in the main window, and the relay pages' strips of the
// next seven days.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/ConfigDocument.h"
#include "overview/OverviewPictures.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

void TMainForm::OverviewEntered() {
    TBusyCursor busy;
    LockControls();
    if (!ValidateSettings()) return;  // the previous pictures stay
    CollectSettings();
    FOverview->Recompute(Settings(), FDeviceInfo, FileName());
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

void TMainForm::ConnectRelayStrips() {
    for (TRelayPage& p : FRelays)
        connect(p.imgNextDays, &TOverviewPicture::DayDoubleClicked, this, &TMainForm::OverviewDayChosen);
}

void TMainForm::RefreshRelayStrips() {
    const TSettings& settings = FDocument->Settings();
    const QDate today = Now().date();
    FStripsFirstDay = today;
    const TDateTime first = EncodeDate(today.year(), today.month(), today.day());
    const auto days = std::make_shared<const std::vector<TTimelineDay>>(
        ComputeTimeline(settings, FDocument->Version(), first, kWeekDays));
    std::array<uint8_t, kRelayCount> modes{};
    for (int r = 0; r < kRelayCount; ++r) modes[r] = settings.Mode[r];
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
