// The overview's pictures as the README shows them, and the overview page in both
// languages; run by scripts/overview-screenshots.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"

namespace velor {
namespace {

// Marks minutes from first up to end, end excluded: 6 * 60 to 8 * 60 sets 06:00 through 07:59.
void CloseMinutes(TDayArray& day, int first, int end) {
    for (int m = first; m < end; ++m) day[m / 60][m % 60] = 1;
}

// Relay 1 by the sun at night; relay 2 weekly: working-day mornings and evenings, a
// Saturday morning; relay 3 yearly: winter evenings.
std::unique_ptr<TSettings> SampleSettings() {
    auto settings = MakeDefaultSettings(104);
    settings->Mode = {rmSun, rmWeekly, rmYearly};
    settings->SunRiseSet[0] = {0, -15, 20};
    // Relays 2 and 3 are cleared in full, so only the minutes marked below are on.
    for (int r : {1, 2})
        for (auto& month : settings->Relays[r])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
    // Indexes 0 to 4 of the first table get 06:00–07:59 and 16:30–21:59; index 5 only 08:00–11:59.
    for (int kind = 0; kind < 5; ++kind) {
        CloseMinutes(settings->Relays[1][0][kind], 6 * 60, 8 * 60);
        CloseMinutes(settings->Relays[1][0][kind], 16 * 60 + 30, 22 * 60);
    }
    CloseMinutes(settings->Relays[1][0][5], 8 * 60, 12 * 60);
    // Table indexes 0–2 and 9–11 of relay 3 get 17:00–22:59 on every day.
    for (int month : {0, 1, 2, 9, 10, 11})
        for (auto& day : settings->Relays[2][month]) CloseMinutes(day, 17 * 60, 23 * 60);
    return settings;
}

TEST(OverviewScreenshots, PicturesAndPage) {
    // With no VELOR_SCREENSHOT_DIR the pictures go to the temporary folder, so this test always
    // runs.
    const QString folder = qEnvironmentVariable("VELOR_SCREENSHOT_DIR", QDir::tempPath());
    const auto settings = SampleSettings();
    LoadLanguage(kEnglish);
    // A week from 2019-06-17 for the week picture and 365 days from 2019-01-01 for the year
    // pictures.
    const auto week = ComputeTimeline(*settings, 104, EncodeDate(2019, 6, 17), kWeekDays);
    ASSERT_TRUE(RenderWeekPicture(week, settings->Holidays).save(folder + "/overview-week.png"));
    const auto year = ComputeTimeline(*settings, 104, EncodeDate(2019, 1, 1), 365);
    // One year picture per relay, numbered from 1 in its file name.
    for (int r = 0; r < kRelayCount; ++r)
        ASSERT_TRUE(RenderYearPicture(year, r, settings->Mode[r])
                        .save(folder + QStringLiteral("/overview-year-%1.png").arg(r + 1)));

    for (int language : {kPolish, kEnglish}) {
        LoadLanguage(language);
        TConfigDocument document;
        document.Reset(*settings, "site.ksc");
        QTabWidget tabs;
        // Created without a parent; addTab makes the tab widget its owner.
        auto* page = new TOverviewPage;
        page->Follow(document);
        tabs.addTab(page, QString::fromStdString(Text(sOverviewTab)));
        tabs.resize(1001, 400);
        // Size and date are set before showing and recomputing, and events are processed before
        // the grab, so the picture shows the final layout.
        page->SetDate(QDate(2019, 6, 20));
        tabs.show();
        page->Recompute();
        QApplication::processEvents();
        ASSERT_TRUE(
            tabs.grab().save(folder + "/overview-page-" + (language == kPolish ? "pl" : "en") + ".png"));
    }
}

// A full HD window: the years drawn larger beside their hours, relay 1 with a load.
TEST(OverviewScreenshots, LargePage) {
    const QString folder = qEnvironmentVariable("VELOR_SCREENSHOT_DIR", QDir::tempPath());
    const auto settings = SampleSettings();
    LoadLanguage(kEnglish);
    TConfigDocument document;
    document.Reset(*settings, "site.ksc");
    QTabWidget tabs;
    auto* page = new TOverviewPage;
    page->Follow(document);
    tabs.addTab(page, QString::fromStdString(Text(sOverviewTab)));
    tabs.resize(1900, 780);
    page->SetDate(QDate(2019, 6, 20));
    // The load that gives relay 1 its load in this picture.
    page->SetSheetDetails({"", "", "", {150, 0, 0}});
    tabs.show();
    page->Recompute();
    QApplication::processEvents();
    // Scrolls the year picture of relay 1 into view when the scroll area exists; the next
    // processEvents lets the scroll be drawn.
    if (auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("scbOverview")))
        scroll->ensureWidgetVisible(page->YearPicture(0), 0, 0);
    QApplication::processEvents();
    ASSERT_TRUE(tabs.grab().save(folder + "/overview-page-large-en.png"));
}

}  // namespace
}  // namespace velor
