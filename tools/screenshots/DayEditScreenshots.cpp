// Pictures of the schedule editor for a look by eye; scripts/screenshot-dayedit.sh
// runs these with VELOR_SCREENSHOT_DIR set. Without it they are skipped.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "i18n/Languages.h"
#include "support/QtTestSupport.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// Marks minutes first to last, both included, as day[hour][minute]: 6 * 60 to 9 * 60 + 7 sets
// 06:00 through 09:07.
void SetMinutes(TDayArray& day, int first, int last) {
    for (int i = first; i <= last; ++i) day[i / 60][i % 60] = 1;
}

// Clicks the centre of the row's rectangle inside the list's viewport.
void ClickRow(QTreeWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->topLevelItem(row)).center());
}

TEST(DayEditScreenshot, YearlyModeInBothLanguages) {
    const QString folder = test::ScreenshotFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    auto settings = std::make_unique<TSettings>();
    // The entry the test later selects with row 2 of lvMonths and row 0 of lvDays, so its two
    // periods are on show.
    TDayArray& relay1 = settings->Relays[0][2][0];
    SetMinutes(relay1, 6 * 60, 9 * 60 + 7);
    SetMinutes(relay1, 17 * 60 + 30, 22 * 60 + 44);
    TDayArray& relay2 = settings->Relays[1][2][0];
    SetMinutes(relay2, 8 * 60 + 5, 8 * 60 + 40);
    SetMinutes(relay2, 20 * 60, 23 * 60 + 59);
    // Relay 3 gets 00:00 to 05:59 in every entry of its table.
    for (auto& month : settings->Relays[2])
        for (auto& day : month) SetMinutes(day, 0, 5 * 60 + 59);

    test::InBothLanguages([&](const QString& suffix) {
        // A new form for each language; relays 1 and 2 yearly, relay 3 daily.
        TDayEditForm form(*settings, 0, {rmYearly, rmYearly, rmDaily});
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        ClickRow(form.findChild<QTreeWidget*>("lvMonths"), 2);
        ClickRow(form.findChild<QTreeWidget*>("lvDays"), 0);
        QTest::mouseClick(form.Dial(), Qt::LeftButton, Qt::NoModifier, form.Dial()->SegmentPoint(2, 33));
        test::SaveScreenshot(form, folder, QString("dayedit-%1-yearly.png").arg(suffix));
    });
}

}  // namespace
}  // namespace velor
