// The overview page in the main window: entering it, its date, the pictures'
// tooltips, double clicks, context menu, the sheet, and the relay pages' strips.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/YearlyHours.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "overview/OverviewPictures.h"
#include "support/MainFormSupport.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewPage.h"
#include "ui/main/YearHoursTable.h"

namespace velor {
namespace {

// The preview and overview are tabs 4 and 5, the last two of the six tabs the first test counts.
constexpr int kPreviewPage = 4;
constexpr int kOverviewPage = 5;

class OverviewPageTest : public test::MainFormTest {
protected:
    // The window is shown because the relay strips are not drawn for a window that is not on
    // screen.
    TMainForm& StartShown() {
        TMainForm& form = Start();
        form.show();
        return form;
    }
    // Wide enough that the strips show every column of their pictures, whatever the
    // fonts make of the least width: the tests point at single minutes.
    TMainForm& StartShownWide() {
        TMainForm& form = StartShown();
        // After the resize, processEvents applies the new layout before the tests read any
        // positions.
        form.resize(1600, form.height());
        QCoreApplication::processEvents();
        return form;
    }
    // Loads a file with relay 1 daily, closed 08:00..08:59 every day, relays 2 and 3 inactive.
    void LoadDailyRelay1() {
        const auto settings = MakeDefaultSettings(104);
        settings->Mode = {rmDaily, rmInactive, rmInactive};
        settings->Relays[0][0][0][8].fill(1);
        const QString path = Folder.filePath("daily.ksc");
        auto image = std::make_unique<TDeviceSettings>();
        ASSERT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
        Dialogs.fileNames.enqueue(path);
        Find<QPushButton>("btnLoadFile")->click();
        ASSERT_TRUE(Dialogs.messages.isEmpty());
        ASSERT_EQ(Form->FileName(), path);
    }
    // The daily file, then relay 1 switched to sunrise/sunset on its page; the overview in front.
    TMainForm& StartWithRelay1BySun() {
        TMainForm& form = StartShown();
        LoadDailyRelay1();
        // The date is set before relay 1 changes mode, so the overview entered afterwards draws 17
        // July 2019.
        Page()->SetDate(QDate(2019, 7, 17));
        form.SetActivePage(0);
        Radio("rgMode1")->SetItemIndex(kModePositionSun);
        form.SetActivePage(kOverviewPage);
        return form;
    }
    TOverviewPage* Page() const { return Form->Overview(); }
    // The widget position of a picture's pixel.
    static QPoint At(const TOverviewPicture* picture, int x, int y) {
        // scale is the widget width over the picture width, capped at 1. For example, pixel 300 of
        // a 1000-wide picture in an 800-wide widget maps to int(240 + 0.5) = 240. The cap means At
        // only fits pictures shown at most at their own size; the growth test computes its own
        // scale.
        const double scale = std::min(1.0, double(picture->width()) / picture->Picture().width());
        return QPoint(int(x * scale + 0.5), int(y * scale + 0.5));
    }
};

TEST_F(OverviewPageTest, SixthPageTitledInBothLanguages) {
    TMainForm& form = Start();
    auto* tabs = Find<QTabWidget>("pgcRelays");
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(kOverviewPage), QString::fromUtf8("Przegląd"));
    EXPECT_EQ(Find<QPushButton>("btnPrint")->text(), "Drukuj...");
    EXPECT_EQ(Find<QPushButton>("btnExportPdf")->text(), "Eksport PDF...");
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(tabs->tabText(kOverviewPage), "Overview");
    EXPECT_EQ(Find<QPushButton>("btnPrint")->text(), "Print...");
    EXPECT_EQ(Find<QPushButton>("btnExportPdf")->text(), "Export PDF...");
    EXPECT_EQ(Find<TOverviewPicture>("imgWeek")->actions().at(0)->text(), "Save picture as PNG...");
    // Before any date is picked, the overview date is Clock's date.
    EXPECT_EQ(form.Overview()->Date(), Clock.date());
}

TEST_F(OverviewPageTest, EnteringDrawsTheWeekAndTheYearsOfThePickedDate) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    Page()->SetDate(QDate(2019, 7, 17));
    form.SetActivePage(kOverviewPage);
    ASSERT_TRUE(Dialogs.messages.isEmpty());
    const TSettings& s = form.Settings();
    EXPECT_EQ(s.Mode[0], rmDaily);
    // 17 July 2019 is a Wednesday, so its week starts on Monday 15 July. The year picture starts
    // on 1 January and spans 365 days.
    const TDateTime monday = EncodeDate(2019, 7, 15);
    EXPECT_EQ(Page()->WeekPicture()->Picture(),
              RenderWeekPicture(ComputeTimeline(s, 104, monday, 7), s.Holidays));
    EXPECT_EQ(Page()->YearPicture(0)->Picture(),
              RenderYearPicture(ComputeTimeline(s, 104, EncodeDate(2019, 1, 1), 365), 0, rmDaily));
    EXPECT_EQ(Page()->YearPicture(1)->Picture(), RenderRelayNotice(1, rmInactive, TYearLayout::Width));
    // A closed minute of relay 1 is red where the picture shows it.
    const QImage week = Page()->WeekPicture()->Picture();
    // 0xFFFF0000 is opaque red in Qt's ARGB pixel value.
    EXPECT_EQ(
        week.pixel(TWeekLayout::ChartLeft + OverviewColumnOfMinute(8 * 60 + 30), TWeekLayout::LaneTop(2, 0)),
        0xFFFF0000u);

    // A new date redraws from the configuration taken on entry.
    Page()->findChild<QDateEdit*>("dtpWeek")->setDate(QDate(2020, 2, 29));
    EXPECT_EQ(Page()->YearPicture(0)->Picture().height(), TYearLayout::Height(2020));
    EXPECT_EQ(Page()->WeekPicture()->Picture(),
              RenderWeekPicture(ComputeTimeline(s, 104, EncodeDate(2020, 2, 24), 7), s.Holidays));
}

// Undo while the page is in front: the pictures follow the document, not the page change.
TEST_F(OverviewPageTest, PicturesInFrontFollowUndoAndRedo) {
    TMainForm& form = StartWithRelay1BySun();
    ASSERT_EQ(form.Settings().Mode[0], rmSun);
    const QImage sun = Page()->YearPicture(0)->Picture();
    const auto daily = [&] {
        const TSettings& s = form.Settings();
        return RenderYearPicture(ComputeTimeline(s, 104, EncodeDate(2019, 1, 1), 365), 0, rmDaily);
    };

    form.UndoEdit();
    ASSERT_EQ(form.Settings().Mode[0], rmDaily);
    EXPECT_EQ(form.ActivePage(), kOverviewPage);
    // After the undo, the page stays in front and its year picture is redrawn from the document's
    // daily mode.
    EXPECT_EQ(Page()->YearPicture(0)->Picture(), daily());
    form.RedoEdit();
    EXPECT_EQ(Page()->YearPicture(0)->Picture(), sun);
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

// Relay 2's random periods are left invalid, so entering the overview fails validation.
TEST_F(OverviewPageTest, FailedValidationKeepsThePreviousPictures) {
    TMainForm& form = StartShown();
    Check("chbRelay2")->setChecked(false);
    Radio("rgMode2")->SetItemIndex(1);
    Spin("spePeriodOnMin2")->SetValue(5);
    Spin("spePeriodOnMax2")->SetValue(5);
    form.SetActivePage(kOverviewPage);
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(
        Dialogs.messages[0].text,
        QString::fromUtf8("Maksymalny czas włączenia musi być większy od minimalnego czasu włączenia!"));
    // The validation sends the user to page 1, relay 2's page. The week picture stays null because
    // it was never drawn.
    EXPECT_EQ(form.ActivePage(), 1);
    EXPECT_TRUE(Page()->WeekPicture()->Picture().isNull());
    EXPECT_TRUE(Find<QGroupBox>("gbFunctions")->isEnabled());
}

TEST_F(OverviewPageTest, DateOutsideTheCenturyIsRejected) {
    StartShown();
    Page()->findChild<QDateEdit*>("dtpWeek")->setDate(QDate(2100, 1, 1));
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].caption, QString::fromUtf8("Błąd"));
    EXPECT_EQ(Dialogs.messages[0].text,
              QString::fromUtf8("Data poza dopuszczalnym zakresem!\nWprowadź rok z zakresu 2000 - 2099."));
    // After rejecting the year, the page date is 1 January 2000.
    EXPECT_EQ(Page()->Date(), QDate(2000, 1, 1));
}

TEST_F(OverviewPageTest, TooltipsNameTheDateTimeAndRelayStates) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    Page()->SetDate(QDate(2019, 6, 20));
    form.SetActivePage(kOverviewPage);
    const TOverviewPicture* week = Page()->WeekPicture();
    const QString expected = QString::fromUtf8(
        "20.06.2019 (Czwartek) 08:30\nPrzekaźnik 1: załączony\nPrzekaźnik 2: nieaktywny\nPrzekaźnik 3: "
        "nieaktywny");
    // In the week picture, column ChartLeft + 255 of the chosen lane names 20 June 2019 at 08:30.
    // A point at x = 5 lies left of the chart and gives no text.
    EXPECT_EQ(week->TextAt(At(week, TWeekLayout::ChartLeft + 255, TWeekLayout::LaneTop(3, 1))), expected);
    EXPECT_EQ(week->TextAt(At(week, 5, TWeekLayout::LaneTop(3, 1))), QString());
    const TOverviewPicture* year = Page()->YearPicture(0);
    // The year picture gives the same text at the same column on 20 June's row.
    EXPECT_EQ(
        year->TextAt(At(year, TYearLayout::ChartLeft + 255, TYearLayout::RowTop(EncodeDate(2019, 6, 20)))),
        expected);
}

TEST_F(OverviewPageTest, DoubleClickOnADayOpensThePreviewOnIt) {
    struct Case {
        const char* picture;
        int x, y;
        QDate date;
    } const cases[] = {
        {"imgWeek", TWeekLayout::ChartLeft + 100, TWeekLayout::LaneTop(4, 2), QDate(2019, 7, 19)},
        {"imgYear1", TYearLayout::ChartLeft + 100, TYearLayout::RowTop(EncodeDate(2019, 3, 31)),
         QDate(2019, 3, 31)},
    };
    for (const Case& c : cases) {
        // Each case starts its own form, so the second double click does not begin from the
        // preview the first one opened.
        TMainForm& form = StartShown();
        LoadDailyRelay1();
        Page()->SetDate(QDate(2019, 7, 17));
        form.SetActivePage(kOverviewPage);
        auto* picture = Find<TOverviewPicture>(c.picture);
        QTest::mouseDClick(picture, Qt::LeftButton, {}, At(picture, c.x, c.y));
        EXPECT_EQ(form.ActivePage(), kPreviewPage) << c.picture;
        EXPECT_EQ(form.Preview()->Date(), c.date) << c.picture;
        // The preview page recomputed for that date on entry.
        EXPECT_EQ(form.Preview()->State().Ring[2][8 * 4], 1) << c.picture;
    }
}

TEST_F(OverviewPageTest, ContextMenuSavesThePictureAsPng) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    form.SetActivePage(kOverviewPage);
    const QString path = Folder.filePath("week.png");
    Dialogs.fileNames.enqueue(path);
    auto* week = Find<TOverviewPicture>("imgWeek");
    week->actions().at(0)->trigger();
    EXPECT_EQ(Dialogs.fileDialogFilters.last(), "Obrazy PNG (*.png)");
    // The saved file is converted to RGB32 so that it compares with Picture() in the same format.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), week->Picture());
    // A folder that does not exist: an error, nothing written.
    Dialogs.fileNames.enqueue(Folder.filePath("missing/week.png"));
    week->actions().at(0)->trigger();
    ASSERT_EQ(Dialogs.messages.size(), 1);
    // startsWith is used because more text may follow the path in the message.
    EXPECT_TRUE(
        Dialogs.messages[0].text.startsWith(QString::fromUtf8("Błąd zapisu obrazu!\n") +
                                            QDir::toNativeSeparators(Folder.filePath("missing/week.png"))));
}

TEST_F(OverviewPageTest, ExportAndPrintProduceTheSheet) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    form.SetActivePage(kOverviewPage);
    const QString path = Folder.filePath("sheet.pdf");
    Dialogs.fileNames.enqueue(path);
    Find<QPushButton>("btnExportPdf")->click();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(Dialogs.fileDialogFilters.last(), "Dokumenty PDF (*.pdf)");
    // The sheet's print time is taken from Clock.
    EXPECT_EQ(Page()->SheetContent().Printed, Clock);

    Find<QPushButton>("btnPrint")->click();  // cancelled
    EXPECT_TRUE(Dialogs.printed.isEmpty());
    Dialogs.printAnswers.enqueue(true);
    Find<QPushButton>("btnPrint")->click();
    ASSERT_EQ(Dialogs.printed.size(), 1);
    EXPECT_TRUE(Dialogs.printed[0].startsWith("%PDF-"));
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

// Printing and exporting ask for the header fields first; a cancel there prints
// nothing, and the fields come back after a restart.
TEST_F(OverviewPageTest, TheSheetsHeaderFieldsAreAskedForAndRemembered) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    form.SetActivePage(kOverviewPage);
    Dialogs.sheetDetailsAnswers.enqueue(std::nullopt);
    Dialogs.printAnswers.enqueue(true);
    // Answering the header-field dialog with nullopt cancels the print before the print dialog is
    // reached, which leaves the queued print answer unused.
    Find<QPushButton>("btnPrint")->click();
    EXPECT_TRUE(Dialogs.printed.isEmpty());
    EXPECT_EQ(Dialogs.printAnswers.size(), 1);  // the print dialog never came
    const TSheetDetails details{"Hala A", "Gmina Lipno", "Jan Nowak", {60, 0, 2500}};
    Dialogs.sheetDetailsAnswers.enqueue(details);
    Find<QPushButton>("btnPrint")->click();
    ASSERT_EQ(Dialogs.printed.size(), 1);
    // The fields given in the dialog end up in the sheet that is printed.
    EXPECT_EQ(Page()->SheetContent().Details, details);
    Dialogs.sheetDetailsAnswers.enqueue(std::nullopt);
    Find<QPushButton>("btnExportPdf")->click();
    EXPECT_TRUE(Dialogs.fileDialogFolders.size() == 1);  // only the load's file dialog
    ASSERT_TRUE(form.close());
    // After the restart, the export shows the remembered fields in the dialog.
    TMainForm& again = Start();
    again.show();
    LoadDailyRelay1();
    again.SetActivePage(kOverviewPage);
    Dialogs.sheetDetailsShown.clear();
    Find<QPushButton>("btnExportPdf")->click();
    ASSERT_EQ(Dialogs.sheetDetailsShown.size(), 1);
    EXPECT_EQ(Dialogs.sheetDetailsShown[0], details);
}

// Each year's closed hours sit beside it, the numbers of the year computed anew, and
// follow the document while the page is in front; a relay that cannot be predicted says why.
TEST_F(OverviewPageTest, HoursOfEachYearFollowTheDocument) {
    TMainForm& form = StartWithRelay1BySun();
    ASSERT_EQ(form.Settings().Mode[0], rmSun);
    const auto expectComputed = [&](int relay) {
        const TYearlyHours hours = ComputeYearlyHours(form.Settings(), 104, 2019);
        const TYearHoursTable* table = Page()->YearHours(relay);
        for (int m = 0; m < kMonthCount; ++m)
            EXPECT_EQ(table->Cell(1 + m, 1).toStdString(), HoursText(hours.Relays[relay].MonthMinutes[m]))
                << m;
        EXPECT_EQ(table->Cell(13, 1).toStdString(), HoursText(hours.Relays[relay].YearMinutes));
    };
    expectComputed(0);
    // By sunrise and sunset, relay 1 closes at night, which adds up to more than 3000 hours a
    // year.
    EXPECT_GT(Page()->YearHours(0)->Cell(13, 1).toDouble(), 3000);  // the nights of a year

    form.UndoEdit();
    ASSERT_EQ(form.Settings().Mode[0], rmDaily);
    const TYearHoursTable* table = Page()->YearHours(0);
    expectComputed(0);
    // Row 0 is the header, rows 1..12 are the months and row 13 is the year. The figures work out
    // to 6 hours a day: 31 × 6 = 186, 28 × 6 = 168 and 365 × 6 = 2190.
    const struct {
        int line;
        const char *month, *hours;
    } lines[] = {{0, "", "h"},
                 {1, "Sty", "186.00"},
                 {2, "Lut", "168.00"},
                 {12, "Gru", "186.00"},
                 {13, "Rok", "2190.00"}};
    for (const auto& l : lines) {
        EXPECT_EQ(table->Cell(l.line, 0), QString::fromUtf8(l.month)) << l.line;
        EXPECT_EQ(table->Cell(l.line, 1), l.hours) << l.line;
        EXPECT_EQ(table->Cell(l.line, 2), "") << l.line;  // no load, no kWh
    }
    EXPECT_EQ(table->Notice(), "");
    // The inactive relays show a notice instead of hours.
    for (const int r : {1, 2}) {
        EXPECT_EQ(Page()->YearHours(r)->Notice(), "Nieaktywny");
        EXPECT_EQ(Page()->YearHours(r)->Cell(13, 1), "");
    }
    // A load turns the hours into kWh as well.
    Page()->SetSheetDetails({"", "", "", {100, 0, 0}});
    EXPECT_EQ(table->Cell(0, 2), "kWh");
    EXPECT_EQ(table->Cell(2, 2), "16.80");
    EXPECT_EQ(table->Cell(13, 2), "219.00");
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(table->Cell(13, 0), "Year");
    EXPECT_EQ(Page()->YearHours(1)->Notice(), "Disabled");
}

// The pictures use the room a large window gives: each year seen whole and larger,
// beside its hours; at the least size they keep their own pixels.
TEST_F(OverviewPageTest, PicturesGrowWithTheWindow) {
    TMainForm& form = StartShown();
    LoadDailyRelay1();
    Page()->SetDate(QDate(2019, 7, 17));
    form.SetActivePage(kOverviewPage);
    // settle flushes posted events around a forced layout activation, so sizes are final without
    // running an event loop.
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i) QApplication::sendPostedEvents();
        form.layout()->activate();
        for (int i = 0; i < 5; ++i) QApplication::sendPostedEvents();
    };
    settle();
    ASSERT_EQ(form.size(), QSize(1001, 525));
    TOverviewPicture* week = Page()->WeekPicture();
    TOverviewPicture* year = Page()->YearPicture(0);
    const QSize own = year->Picture().size();
    EXPECT_EQ(year->ShownSize(), own);
    EXPECT_EQ(year->height(), own.height());
    EXPECT_EQ(week->ShownSize(), week->Picture().size());

    form.resize(1920, 1040);
    settle();
    ASSERT_EQ(form.size(), QSize(1920, 1040));
    const QWidget* viewport = Find<QScrollArea>("scbOverview")->viewport();
    // At 1920×1040 the year picture grows by more than a quarter in each direction, yet still fits
    // in the viewport's height.
    EXPECT_GT(year->ShownSize().width(), own.width() * 5 / 4);
    EXPECT_GT(year->ShownSize().height(), own.height() * 5 / 4);
    EXPECT_LE(year->ShownSize().height(), viewport->height());  // seen whole without scrolling
    EXPECT_GE(year->height(), year->ShownSize().height());
    EXPECT_GT(week->ShownSize().width(), week->Picture().width());
    const TYearHoursTable* hours = Page()->YearHours(0);
    EXPECT_FALSE(hours->Across());
    // The hours table sits to the right of the shown picture and inside the viewport, not below
    // it.
    EXPECT_GE(hours->x(), year->x() + year->ShownSize().width());
    EXPECT_LE(hours->geometry().right(), viewport->width());
    EXPECT_EQ(hours->width(), hours->DownWidth()) << "the columns keep their spacing";
    // The tooltip finds the day under the mouse at the new scale.
    const double scale = double(year->ShownSize().width()) / own.width();
    const auto point =
        year->PointAt(QPoint(int((TYearLayout::ChartLeft + 300) * scale),
                             int((TYearLayout::RowTop(EncodeDate(2019, 7, 17)) + 0.5) * scale)));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Date, EncodeDate(2019, 7, 17));

    // Back at the least size, the pictures return to their own pixels.
    form.resize(1001, 525);
    settle();
    EXPECT_EQ(year->ShownSize(), own);
    EXPECT_EQ(year->height(), own.height());
    EXPECT_EQ(week->ShownSize(), week->Picture().size());
}

// Ctrl+P from any page brings the overview forward and prints its sheet.
TEST_F(OverviewPageTest, CtrlPPrintsFromAnyPage) {
    TMainForm& form = StartShown();
    ShowActive();  // shortcuts reach the active window
    LoadDailyRelay1();
    form.SetActivePage(0);
    Dialogs.printAnswers.enqueue(true);
    // Ctrl+P is pressed with page 1 in front; the print answer queued above lets the sheet print.
    QTest::keySequence(&form, QKeySequence::Print);
    EXPECT_EQ(form.ActivePage(), kOverviewPage);
    ASSERT_EQ(Dialogs.printed.size(), 1);
    EXPECT_TRUE(Dialogs.printed[0].startsWith("%PDF-"));
}

TEST_F(OverviewPageTest, RelayStripFollowsTheRelaysMode) {
    TMainForm& form = StartShownWide();
    QCoreApplication::processEvents();
    auto* strip = Find<TOverviewPicture>("imgNextDays1");
    // 14 March 2026 is Clock's date, and the strip spans the 7 days starting from it.
    const TDateTime today = EncodeDate(2026, 3, 14);
    const auto days = ComputeTimeline(form.Settings(), 104, today, 7);
    // Relay 1's default mode is not inactive, so at first the strip differs from an inactive one.
    EXPECT_NE(strip->Picture(), RenderRelayStrip(days, 0, rmInactive));
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(InactivePosition(kModeCountWithPulse));  // a click on "Nieaktywny"
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->Picture(), RenderRelayStrip(days, 0, rmInactive));
    LoadDailyRelay1();
    QCoreApplication::processEvents();
    // Row 3 is 17 March, three days after 14 March. The column is 08:30, inside the daily closing.
    const int x = TStripLayout::ChartLeft + OverviewColumnOfMinute(8 * 60 + 30);
    const int y = TStripLayout::RowTop(3) + TStripLayout::DayHeight / 2;
    EXPECT_EQ(strip->Picture().pixel(x, y), 0xFFFF0000u);
    // section(0, 1) keeps only the date line and relay 1's line of the tooltip.
    EXPECT_EQ(strip->TextAt(At(strip, x, y)).section('\n', 0, 1),
              QString::fromUtf8("17.03.2026 (Wtorek) 08:30\nPrzekaźnik 1: załączony"));
}

// A page behind another draws its strip when it comes to the front, with the
// edits made meanwhile; a window not yet on screen draws none, so starting draws one.
TEST_F(OverviewPageTest, AHiddenRelayPageDrawsItsStripWhenShown) {
    TMainForm& form = Start();
    auto* strip = Find<TOverviewPicture>("imgNextDays3");
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(InactivePosition(kModeCountWithPulse));
    form.SetActivePage(2);
    // Before show() no strip is drawn, including page 3's strip that is already in front.
    EXPECT_TRUE(strip->Picture().isNull());
    EXPECT_TRUE(Find<TOverviewPicture>("imgNextDays1")->Picture().isNull());
    form.show();
    const auto days = ComputeTimeline(form.Settings(), 104, EncodeDate(2026, 3, 14), 7);
    // Relay 3 was unlinked before mode 1 was set to inactive, so it keeps a mode other than
    // inactive. Relay 2, still linked, became inactive.
    EXPECT_EQ(strip->Picture(), RenderRelayStrip(days, 2, form.Settings().Mode[2]));
    EXPECT_NE(form.Settings().Mode[2], rmInactive);
    EXPECT_EQ(form.Settings().Mode[1], rmInactive);
    form.SetActivePage(1);
    // Page 2's strip is drawn when the page comes to the front.
    EXPECT_EQ(Find<TOverviewPicture>("imgNextDays2")->Picture(), RenderRelayStrip(days, 1, rmInactive));
}

TEST_F(OverviewPageTest, RelayStripFollowsTheSunCorrectionsAndTheDay) {
    TMainForm& form = StartShownWide();
    // Relays 2 and 3 are unlinked, so only relay 1 follows the sun.
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(kModePositionSun);
    QCoreApplication::processEvents();
    auto* strip = Find<TOverviewPicture>("imgNextDays1");
    // Relay 1 closed at night: sunset on 14 March 2026 in the default place is 17:3x.
    const int y = TStripLayout::RowTop(0) + 2;
    const auto closedAt = [&](int minute) {
        return strip->Picture().pixel(TStripLayout::ChartLeft + OverviewColumnOfMinute(minute), y) ==
               0xFFFF0000u;
    };
    // The search starts at 16:00 and steps one strip column at a time until the first red column,
    // giving up at 20:00; the assert requires that sunset was found.
    int sunset = 16 * 60;
    while (sunset < 20 * 60 && !closedAt(sunset)) sunset += kOverviewMinutesPerPixel;
    ASSERT_LT(sunset, 20 * 60);
    // A +30 sunset correction delays the closing, so 20 minutes after the old start is open and 30
    // minutes after is closed.
    Spin("speSunsetCorrect1")->SetValue(30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(closedAt(sunset + 20));
    EXPECT_TRUE(closedAt(sunset + 30));

    // At midnight the strip moves on to the new day.
    Clock = QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1));
    form.tmDateTimeTimer();
    const auto first = strip->PointAt(At(strip, TStripLayout::ChartLeft, y));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Date, EncodeDate(2026, 3, 15));
}

}  // namespace
}  // namespace velor
