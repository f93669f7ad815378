/*
 * Tests the preview page on its own. SetUp fills a heap `TSettings`: relay 1 daily with minutes
 * 0–7 of hour 8 set, relay 2 on sun times, and relay 3 inactive but with data. SetUp then builds
 * the page at a fixed date. Enter copies those settings into the document, makes the page follow
 * it and recompute. Tests then check the rings' and bar's fixed look, the ring states computed for
 * a day, what a segment click puts on the bar, and how a year outside 2000–2099 is refused through
 * a message that `RecordingDialogs` records.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"
#include "schedule/Preview.h"
#include "schedule/RelayColours.h"
#include "support/QtTestSupport.h"
#include "ui/main/PreviewPage.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// `settings` reaches the page only through Enter, so a test can edit it afterwards to prove the
// page no longer reads it.
class PreviewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLanguage(kPolish);
        settings->Mode = {rmDaily, rmSun, rmInactive};
        settings->AutoTimeChange = 1;
        settings->SunRiseSet[1] = {0, 0, 0};
        SetDefaultHolidays(*settings);
        // Relay 1, hour 8, minutes 0–7: 8 of the 15 minutes of segment 32 (08:00–08:15), so that
        // segment is drawn as partial.
        for (int m = 0; m <= 7; ++m) settings->Relays[0][0][0][8][m] = 1;
        // Hour 12 is filled on every day of relay 3, so an empty ring 1 can only come from the
        // relay being inactive.
        for (auto& day : settings->Relays[2][0]) day[12].fill(1);  // never shown: inactive
        // The page is given the document's configuration, whose daily days are spread.
        SpreadSchedules(*settings);
        page = std::make_unique<TPreviewPage>();  // after the texts are loaded
        page->resize(1000, 380);
        // This date is set before any document is followed; Enter's recompute uses it, so every
        // test starts on 21 December 2019.
        page->SetDate(QDate(2019, 12, 21));
    }
    // The page comes to the front showing a document with `settings`.
    void Enter() {
        // The version is stamped on the settings before the reset, so the document carries
        // firmware 01.00, which the sun times below depend on.
        settings->Header.Version = VersionBytes(100);
        document.Reset(*settings, {});
        // Follow comes before Recompute so the recompute reads this document and not an earlier
        // one.
        page->Follow(document);
        page->Recompute();
    }
    QDateEdit* Picker() { return page->findChild<QDateEdit*>("dtpDate"); }
    // Clicks, with no modifiers, at the point that `SegmentPoint` gives inside that ring's
    // segment, so the click lands where the page's hit test expects it.
    void ClickRing(int ring, int segment, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(page->Ring(), button, {}, page->Ring()->SegmentPoint(ring, segment));
    }

    // Declared first, so it is constructed before the page and destroyed after it; every message
    // box the page raises is recorded here instead of being shown.
    test::RecordingDialogs dialogs;
    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
    TConfigDocument document{100};
    std::unique_ptr<TPreviewPage> page;
};

// Runs without Enter: the page follows no document yet, so no ring or bar is enabled.
TEST_F(PreviewPageTest, Controls) {
    Tqel3CircleTimer* ring = page->Ring();
    EXPECT_EQ(ring->geometry(), QRect(8, 16, 312, 304));
    EXPECT_EQ(ring->RingColor1(), QColor("#0000FF"));
    EXPECT_EQ(ring->RingColor2(), QColor("#007000"));
    EXPECT_EQ(ring->RingColor3(), QColor("#FF0000"));
    EXPECT_EQ(ring->RingPartialColor1(), QColor("#51C5FF"));
    EXPECT_EQ(ring->RingPartialColor2(), QColor("#00AA00"));
    EXPECT_EQ(ring->RingPartialColor3(), QColor("#FF9637"));
    // The radii grow by 10 from ring 0 outward.
    EXPECT_EQ((std::array{ring->Radius0(), ring->Radius1(), ring->Radius2(), ring->Radius3()}),
              (std::array{50, 60, 70, 80}));
    EXPECT_FALSE(ring->Enabled1() || ring->Enabled2() || ring->Enabled3());
    // The logo is centred in the ring: 115 + 82/2 = 156 = 312/2, and 111 + 41 = 152 = 304/2.
    EXPECT_EQ(ring->findChild<QLabel*>("imgLogo")->geometry(), QRect(115, 111, 82, 82));

    Tqel3BarTimer* bar = page->Bar();
    EXPECT_EQ(bar->geometry(), QRect(344, 16, 400, 132));
    EXPECT_EQ(bar->BarColor1(), QColor("#FF0000"));
    EXPECT_EQ(bar->BarColor2(), QColor("#007000"));
    EXPECT_EQ(bar->BarColor3(), QColor("#0000FF"));
    EXPECT_EQ(bar->BarLeft(), 16);
    // 16 + 368 = 384, which leaves 16 px on each side of the 400-wide bar.
    EXPECT_EQ(bar->BarLength(), 368);
    EXPECT_EQ((std::array{bar->Width1(), bar->Width2(), bar->Width3()}), (std::array{25, 25, 25}));
    EXPECT_EQ(bar->LabelLeft(), QString());
    EXPECT_EQ(bar->LabelRight(), QString());
    EXPECT_FALSE(bar->Enabled1() || bar->Enabled2() || bar->Enabled3());

    // The legend lines are the relays' colours, darkened where a colour would be hard
    // to read on the page (red and the partial colours on a light page).
    const QColor background = page->palette().color(QPalette::Window);
    // A text colour passes if it equals the design colour or is no lighter in any channel, and it
    // meets the minimum contrast. If it differs from the design colour, the design colour itself
    // must fail the contrast, so colours are darkened only where needed.
    const auto readableShadeOf = [&](const QColor& text, const char* design) {
        const QColor colour(design);
        const bool same = text == colour;
        const bool darker =
            text.red() <= colour.red() && text.green() <= colour.green() && text.blue() <= colour.blue();
        // Masking drops the alpha byte, so both colours reach `ContrastRatio` as plain 24-bit RGB.
        const double contrast = ContrastRatio(text.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF);
        return (same || darker) && contrast >= kMinTextContrast &&
               (same ||
                ContrastRatio(colour.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF) < kMinTextContrast);
    };
    // The order is relay 1 to 3, the same as the bar colours 1 to 3. The ring colours run the
    // other way: ring 3 is relay 1.
    const char* closed[] = {"#FF0000", "#007000", "#0000FF"};
    const char* partial[] = {"#FF9637", "#00AA00", "#51C5FF"};
    for (int n = 1; n <= 3; ++n) {
        auto* on = page->findChild<QLabel*>(QStringLiteral("lblRelay%1").arg(n));
        auto* part = page->findChild<QLabel*>(QStringLiteral("lblPartRelay%1").arg(n));
        ASSERT_TRUE(on && part);
        EXPECT_EQ(on->text(), QStringLiteral("Przekaźnik %1 załączony").arg(n));
        EXPECT_EQ(part->text(), QStringLiteral("Przekaźnik %1 - kwadrans częściowo zaznaczony").arg(n));
        EXPECT_TRUE(on->font().bold());
        EXPECT_TRUE(readableShadeOf(on->palette().color(QPalette::WindowText), closed[n - 1])) << n;
        EXPECT_TRUE(readableShadeOf(part->palette().color(QPalette::WindowText), partial[n - 1])) << n;
    }
    EXPECT_EQ(page->findChild<QLabel*>("lblDate")->text(), QStringLiteral("Data:"));
    EXPECT_NE(page->findChild<QLabel*>("imgRelDescr"), nullptr);
}

TEST_F(PreviewPageTest, EnteringShowsTheRings) {
    Enter();
    Tqel3CircleTimer* ring = page->Ring();
    // Segments are quarters of an hour: segment s covers hour s/4, so segment 32 is 08:00–08:15.
    for (int s = 0; s < kPreviewSegmentCount; ++s) {
        EXPECT_EQ(ring->State(3, s), s == 32 ? segPartial : segOff) << s;
        EXPECT_EQ(ring->State(1, s), segOff) << s;  // relay 3 inactive
    }
    // Sun relay, firmware 01.00, 21 December 2019: closed until 07:49 and from 15:31.
    EXPECT_EQ(ring->State(2, 30), segOn);
    // Segment 31 is 07:45–08:00 and holds 07:49, so it is partial; segment 32 starts after
    // sunrise, so it is off.
    EXPECT_EQ(ring->State(2, 31), segPartial);
    EXPECT_EQ(ring->State(2, 32), segOff);
    // Segment 62 is 15:30–15:45 and holds 15:31, so it is partial; from segment 63 the relay is
    // closed.
    EXPECT_EQ(ring->State(2, 62), segPartial);
    EXPECT_EQ(ring->State(2, 63), segOn);
}

TEST_F(PreviewPageTest, SegmentClickShowsTheHourOnTheBar) {
    Enter();
    page->show();
    // Segment 33 is 08:15–08:30, but the bar shows the whole hour 33/4 = 8, labelled from 8 to 9.
    ClickRing(3, 33);
    Tqel3BarTimer* bar = page->Bar();
    EXPECT_EQ(bar->LabelLeft(), QStringLiteral("8"));
    EXPECT_EQ(bar->LabelRight(), QStringLiteral("9"));
    for (int m = 0; m < kMinutesPerHour; ++m) {
        EXPECT_EQ(bar->State(1, m), m <= 7 ? segOn : segOff) << m;
        EXPECT_EQ(bar->State(2, m), segOff) << m;  // sun relay open at 08:xx
        EXPECT_EQ(bar->State(3, m), segOff) << m;
    }
    // Hour 23 from the inner ring with the right button; the sun relay is closed.
    ClickRing(1, 95, Qt::RightButton);
    EXPECT_EQ(bar->LabelLeft(), QStringLiteral("23"));
    EXPECT_EQ(bar->LabelRight(), QStringLiteral("24"));
    for (int m = 0; m < kMinutesPerHour; ++m) EXPECT_EQ(bar->State(2, m), segOn) << m;
    // The middle button does nothing; the ring stays as it was.
    ClickRing(3, 32, Qt::MiddleButton);
    EXPECT_EQ(bar->LabelLeft(), QStringLiteral("23"));
    // The bar keeps hour 23 and the ring is not redrawn.
    EXPECT_EQ(page->Ring()->State(3, 32), segPartial);
}

TEST_F(PreviewPageTest, DateChangeRecomputesFromTheCopyAndClearsTheBar) {
    Enter();
    page->show();
    ClickRing(3, 32);
    settings->Mode[1] = rmInactive;  // not the document: the page shows the document only
    // Setting the date on the picker makes the page recompute with the new date and clear the bar.
    Picker()->setDate(QDate(2019, 6, 21));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Summer time: sunrise 04:22, sunset 21:05.
    EXPECT_EQ(page->Ring()->State(2, 16), segOn);
    EXPECT_EQ(page->Ring()->State(2, 17), segPartial);
    EXPECT_EQ(page->Ring()->State(2, 18), segOff);
    // Sunset is 21:05, inside segment 84 (21:00–21:15).
    EXPECT_EQ(page->Ring()->State(2, 84), segPartial);
    EXPECT_EQ(page->Bar()->LabelLeft(), QString());
    EXPECT_EQ(page->Bar()->State(1, 0), segOff);
}

// The first two cases are the nearest dates outside each end of the accepted range.
TEST_F(PreviewPageTest, DateOutsideTheCenturyIsRejected) {
    Enter();
    const struct {
        int language;
        QDate date;
        QString caption, text;
    } cases[] = {
        {kPolish, QDate(2100, 1, 1), QStringLiteral("Błąd"),
         QStringLiteral("Data poza dopuszczalnym zakresem!\nWprowadź rok z zakresu 2000 - 2099.")},
        {kPolish, QDate(1999, 12, 31), QStringLiteral("Błąd"),
         QStringLiteral("Data poza dopuszczalnym zakresem!\nWprowadź rok z zakresu 2000 - 2099.")},
        {kEnglish, QDate(2100, 6, 30), QStringLiteral("Error"),
         QStringLiteral("Data poza dopuszczalnym zakresem!\nEnter a year between 2000 - 2099.")},
    };
    for (const auto& c : cases) {
        // The language is loaded on each pass, so the caption and the text follow it.
        LoadLanguage(c.language);
        dialogs.messages.clear();
        Picker()->setDate(c.date);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].caption, c.caption);
        EXPECT_EQ(dialogs.messages[0].text, c.text);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        // A refused date sets the page's date to 1 January 2000, not back to the earlier date.
        EXPECT_EQ(page->Date(), QDate(2000, 1, 1));
        // Nothing was recomputed: still 21 December 2019.
        EXPECT_EQ(page->Ring()->State(2, 31), segPartial);
    }
    dialogs.messages.clear();
    // 31 December 2099 is the last day accepted.
    Picker()->setDate(QDate(2099, 12, 31));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreviewPageTest, TypedYearIsJudgedWhenCommitted) {
    Enter();
    page->show();
    page->activateWindow();
    // The window must be active for key clicks to reach the focused picker.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QDateEdit* picker = Picker();
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker, "2100");
    EXPECT_TRUE(dialogs.messages.isEmpty());  // nothing judged while typing
    // Return commits the edit, and only then is the year judged.
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(page->Date(), QDate(2000, 1, 1));
}

}  // namespace
}  // namespace velor
