// Pictures of the settings preview page and the holiday calendar for a person
// to look at; run by scripts/preview-screenshots.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTabWidget>
#include <QTest>

#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "ui/main/PreviewPage.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

TEST(PreviewScreenshots, PageAndCalendarInBothLanguages) {
    // Falls back to the temporary folder, so this test always runs.
    const QString folder = qEnvironmentVariable("VELOR_SCREENSHOT_DIR", QDir::tempPath());
    for (int language : {kPolish, kEnglish}) {
        LoadLanguage(language);
        const QString suffix = language == kPolish ? "pl" : "en";
        // Fresh default settings for each language, so both pictures show the same data.
        auto settings = MakeDefaultSettings(104);
        // Relay 1 by tariff; relay 2 daily with partial quarters; relay 3 by the sun.
        settings->Mode = {rmTariff, rmDaily, rmSun};
        TDayArray& daily = settings->Relays[1][0][0];
        // 06:30–08:06 and 17:50–21:59, ends excluded; both start or stop inside a quarter hour.
        for (int m = 6 * 60 + 30; m < 8 * 60 + 7; ++m) daily[m / 60][m % 60] = 1;
        for (int m = 17 * 60 + 50; m < 22 * 60; ++m) daily[m / 60][m % 60] = 1;
        settings->SunRiseSet[2] = {0, -15, 20};

        TConfigDocument document;
        document.Reset(*settings, {});
        QTabWidget tabs;
        tabs.setWindowTitle("Velor");
        auto* page = new TPreviewPage;
        page->Follow(document);
        // An empty first tab titled for relay 1, so the preview shows as the second, selected tab.
        tabs.addTab(new QWidget, QString::fromStdString(FormatText(sRelayTab, 1)));
        tabs.addTab(page, QString::fromStdString(Text(sPreviewTab)));
        tabs.setCurrentWidget(page);
        tabs.resize(1001, 400);
        page->SetDate(QDate(2019, 11, 12));
        tabs.show();
        page->Recompute();
        QTest::mouseClick(page->Ring(), Qt::LeftButton, {}, page->Ring()->SegmentPoint(2, 25));
        QApplication::processEvents();
        ASSERT_TRUE(tabs.grab().save(folder + "/preview-" + suffix + ".png"));
        // The legend lines on a dark palette.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Base, Qt::black);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        tabs.setPalette(dark);
        QApplication::processEvents();
        ASSERT_TRUE(tabs.grab().save(folder + "/preview-dark-" + suffix + ".png"));
        tabs.setPalette(QPalette());

        // A copy, so the two changed entries leave settings->Holidays as it was.
        THolidays holidays = settings->Holidays;
        holidays[13] = {hkFixed, 2, 31};
        holidays[14] = {0xFF, 0, 0};
        TCalendarForm calendar(holidays);
        calendar.show();
        QApplication::processEvents();
        ASSERT_TRUE(calendar.grab().save(folder + "/calendar-" + suffix + ".png"));
    }
}

}  // namespace
}  // namespace velor
