// The page "Przegląd": the week of a picked date and the year of that date for each
// relay with its closed hours, with printing and PDF export of the programming sheet.
// The pictures grow with the room the window gives them, each seen whole.
//
// The page shows the configuration document. The owner (the main window)
// validates when the page comes to the front and then calls Recompute; from then on
// a change of the document or of the date draws anew.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "overview/ProgrammingSheet.h"
#include "schedule/Timeline.h"

class QDateEdit;
class QLabel;
class QBoxLayout;
class QPushButton;
class QScrollArea;

namespace velor {

class TConfigDocument;
class TOverviewPicture;
class TYearHoursTable;

class TOverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit TOverviewPage(QWidget* parent = nullptr);
    ~TOverviewPage() override;

    // The page shows `document`, which outlives it; while the page is in front a
    // change of a part the pictures depend on draws them anew.
    void Follow(TConfigDocument& document);
    // Entering the page, after validation: the pictures for the picked date.
    void Recompute();

    // Where the sheet's "printed" time comes from.
    void SetClock(std::function<QDateTime()> now) { FNow = std::move(now); }
    // The sheet's header fields, asked for before each print or export.
    const TSheetDetails& SheetDetails() const { return FSheetDetails; }
    // The loads among them turn the hours into kWh as well.
    void SetSheetDetails(const TSheetDetails& details);

    QDate Date() const;
    // Setting the date by program recomputes nothing.
    void SetDate(const QDate& date);
    void ApplyTexts();

    TOverviewPicture* WeekPicture() const { return FWeek; }
    TOverviewPicture* YearPicture(int relay) const { return FYears[relay]; }
    TYearHoursTable* YearHours(int relay) const { return FHours[relay]; }
    // The sheet as the buttons print it.
    TSheetContent SheetContent() const;
    void btnPrintClick();
    void btnExportPdfClick();

signals:
    // A day of a picture was double-clicked.
    void DayChosen(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dtpWeekChange();
    void RecomputeForDate();
    void ShowHours();
    // The pictures and the tables to the room the scroll area has.
    void FitToRoom();

    TConfigDocument* FDocument = nullptr;
    int FObserver = -1;
    bool FComputed = false;  // entered once: a date or a text change draws anew
    std::function<QDateTime()> FNow = [] { return QDateTime::currentDateTime(); };
    TSheetDetails FSheetDetails;
    std::vector<TTimelineDay> FWeekDays, FYearDays;

    QLabel* lblWeek;
    QDateEdit* dtpWeek;
    QPushButton *btnPrint, *btnExportPdf;
    QScrollArea* scbOverview;
    QBoxLayout* FColumn;
    TOverviewPicture* FWeek;
    std::array<TOverviewPicture*, kRelayCount> FYears{};
    std::array<TYearHoursTable*, kRelayCount> FHours{};
    std::array<QBoxLayout*, kRelayCount> FYearRows{};
};

}  // namespace velor
