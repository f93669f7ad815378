/*
 * Shows, for a chosen date, a week picture and one year picture per relay with a table of yearly
 * hours, all inside a scroll area. The page also prints or exports these as a sheet. Nothing is
 * drawn until Recompute sets FComputed. After that, changes to the date, the language texts or the
 * sheet details redraw the page, and so do document notifications. Timelines are read from the
 * document set by Follow, and without a document RecomputeForDate does nothing. FitToRoom scales
 * the pictures to the viewport's height and decides for each relay whether its table goes beside
 * or under its year picture.
 */
#include "ui/main/OverviewPage.h"

#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ConfigDocument.h"
#include "app/YearlyHours.h"
#include "core/FileDialogRules.h"
#include "core/Version.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"
#include "schedule/Preview.h"
#include "ui/main/OverviewPicture.h"
#include "ui/main/PreviewDate.h"
#include "ui/main/YearHoursTable.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/UiText.h"

namespace velor {

namespace {

// The tooltip of a picture: the day looked up in `days`, which the picture was drawn from.
TOverviewPicture::TPointText PointText(const std::vector<TTimelineDay>& days,
                                       const std::array<uint8_t, kRelayCount>& modes) {
    // The days are captured by reference, so a tooltip reads the member vector as it stands when
    // the pointer hovers. The modes are copied.
    return [&days, modes](const TOverviewPoint& point) {
        for (const TTimelineDay& day : days)
            if (day.Date == point.Date) return OverviewPointText(day, point.Minute, modes);
        // A date outside the drawn days gives an empty text.
        return QString();
    };
}

}  // namespace

TOverviewPage::TOverviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tshOverview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout();
    lblWeek = new QLabel(this);
    lblWeek->setObjectName(QStringLiteral("lblWeek"));
    dtpWeek = new QDateEdit(QDate::currentDate(), this);
    dtpWeek->setObjectName(QStringLiteral("dtpWeek"));
    dtpWeek->setCalendarPopup(true);
    dtpWeek->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // dateChanged fires only when editing is finished, not on every keystroke, so each typed digit
    // does not trigger a recompute.
    dtpWeek->setKeyboardTracking(false);
    lblWeek->setBuddy(dtpWeek);
    connect(dtpWeek, &QDateEdit::dateChanged, this, &TOverviewPage::dtpWeekChange);
    btnPrint = new QPushButton(this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(btnPrint, &QPushButton::clicked, this, &TOverviewPage::btnPrintClick);
    btnExportPdf = new QPushButton(this);
    btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
    connect(btnExportPdf, &QPushButton::clicked, this, &TOverviewPage::btnExportPdfClick);
    top->addWidget(lblWeek);
    top->addWidget(dtpWeek);
    top->addStretch(1);
    top->addWidget(btnPrint);
    top->addWidget(btnExportPdf);
    layout->addLayout(top);

    scbOverview = new QScrollArea(this);
    scbOverview->setObjectName(QStringLiteral("scbOverview"));
    scbOverview->setWidgetResizable(true);
    auto* pictures = new QWidget(scbOverview);
    FColumn = new QVBoxLayout(pictures);
    FWeek = new TOverviewPicture(pictures);
    FWeek->setObjectName(QStringLiteral("imgWeek"));
    FColumn->addWidget(FWeek);
    for (int r = 0; r < kRelayCount; ++r) {
        FYears[r] = new TOverviewPicture(pictures);
        FYears[r]->setObjectName(QStringLiteral("imgYear%1").arg(r + 1));
        FHours[r] = new TYearHoursTable(pictures);
        FHours[r]->setObjectName(QStringLiteral("tblHours%1").arg(r + 1));
        // FitToRoom turns this row's direction to put the table beside or under the year picture.
        FYearRows[r] = new QBoxLayout(QBoxLayout::LeftToRight);
        FYearRows[r]->addWidget(FYears[r], 1);
        FYearRows[r]->addWidget(FHours[r], 0, Qt::AlignLeft | Qt::AlignTop);
        FColumn->addLayout(FYearRows[r]);
    }
    FColumn->addStretch(1);
    scbOverview->setWidget(pictures);
    // Resizing the viewport refits the pictures.
    scbOverview->viewport()->installEventFilter(this);
    layout->addWidget(scbOverview, 1);

    for (TOverviewPicture* picture : {FWeek, FYears[0], FYears[1], FYears[2]})
        connect(picture, &TOverviewPicture::DayDoubleClicked, this, &TOverviewPage::DayChosen);
    ApplyTexts();
}

TOverviewPage::~TOverviewPage() {
    // The observation ends here so the document never calls into a destroyed page.
    if (FDocument) FDocument->Forget(FObserver);
}

void TOverviewPage::ApplyTexts() {
    lblWeek->setText(Tx(sDate));
    NameControl(dtpWeek, {Tx(sOverviewTab), Tx(sAccDate)});
    UseDateLocale(*dtpWeek, InterfaceLocale(CurrentLanguage()));
    btnPrint->setText(Tx(sPrintSheet));
    btnExportPdf->setText(Tx(sExportPdf));
    for (TOverviewPicture* picture : {FWeek, FYears[0], FYears[1], FYears[2]}) picture->ApplyTexts();
    // The pictures carry texts as well.
    if (FComputed) RecomputeForDate();
}

QDate TOverviewPage::Date() const {
    return dtpWeek->date();
}

void TOverviewPage::SetSheetDetails(const TSheetDetails& details) {
    FSheetDetails = details;
    // The tables are shown again because the details carry each relay's watts.
    if (FComputed) ShowHours();
}

void TOverviewPage::SetDate(const QDate& date) {
    // With the signal blocked, dtpWeekChange does not run, so no redraw follows.
    const QSignalBlocker blocker(dtpWeek);
    dtpWeek->setDate(date);
}

void TOverviewPage::Recompute() {
    TBusyCursor busy;
    FComputed = true;
    RecomputeForDate();
}

void TOverviewPage::Follow(TConfigDocument& document) {
    FDocument = &document;
    // Redraws only when the timeline parts or the file changed, after the first compute, while the
    // page is visible, and while the document breaks no rule.
    FObserver = document.Observe([this](unsigned parts) {
        if (!(parts & (kTimelineParts | dpFile)) || !FComputed || isHidden() || FDocument->BrokenRule())
            return;
        Recompute();
    });
}

void TOverviewPage::RecomputeForDate() {
    if (!FDocument) return;
    const TSettings& settings = FDocument->Settings();
    const int version = FDocument->Version();
    const QDate date = dtpWeek->date();
    // The week runs from the start of the chosen date's week. The year runs from 1 January for
    // daysInYear days, 365 or 366.
    const TDateTime monday = WeekStart(ToDateTime(date));
    FWeekDays = ComputeTimeline(settings, version, monday, kWeekDays);
    FYearDays = ComputeTimeline(settings, version, EncodeDate(date.year(), 1, 1), date.daysInYear());
    std::array<uint8_t, kRelayCount> modes{};
    // The modes are copied into an array so the lambdas below can hold them by value.
    for (int r = 0; r < kRelayCount; ++r) modes[r] = settings.Mode[r];

    // The pictures drawn anew at a larger size read the same days and settings.
    FWeek->SetPicture(
        RenderWeekPicture(FWeekDays, settings.Holidays),
        [monday](int x, int y) { return WeekPointAt(monday, x, y); }, PointText(FWeekDays, modes),
        [this](QPainter& painter) { PaintWeekPicture(painter, FWeekDays, FDocument->Settings().Holidays); });
    const int year = date.year();
    for (int r = 0; r < kRelayCount; ++r) {
        const uint8_t mode = modes[r];
        // Only relays with a predictable forecast get a year picture with day lookup, tooltips and
        // repainting. The others get a notice at the year's width without any of these.
        if (ForecastOfMode(mode) == TRelayForecast::Predictable)
            FYears[r]->SetPicture(
                RenderYearPicture(FYearDays, r, mode),
                [year](int x, int y) { return YearPointAt(year, x, y); }, PointText(FYearDays, modes),
                [this, r, mode](QPainter& painter) { PaintYearPicture(painter, FYearDays, r, mode); });
        else
            FYears[r]->SetPicture(RenderRelayNotice(r, mode, TYearLayout::Width), {}, {});
    }
    ShowHours();
}

void TOverviewPage::ShowHours() {
    std::array<uint8_t, kRelayCount> modes{};
    for (int r = 0; r < kRelayCount; ++r) modes[r] = FDocument->Settings().Mode[r];
    // The hours are summed over the year's days and shown in each relay's table with that relay's
    // watts.
    const TYearlyHours hours = SumYearlyHours(FYearDays, modes);
    for (int r = 0; r < kRelayCount; ++r) FHours[r]->SetHours(hours, r, FSheetDetails.Watts[r]);
    FitToRoom();
}

bool TOverviewPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scbOverview->viewport() && event->type() == QEvent::Resize) FitToRoom();
    return QWidget::eventFilter(watched, event);
}

void TOverviewPage::FitToRoom() {
    // The usable room is the viewport minus the column's margins.
    const QSize room = scbOverview->viewport()->size().shrunkBy(FColumn->contentsMargins());
    // Every picture as much larger as a year still fits the room's height, so that the
    // least window keeps them at their own size.
    const int year = std::clamp(dtpWeek->date().year(), kFirstHoursYear, kLastHoursYear);
    // A room twice the year's height gives a zoom of 2. A smaller room keeps a zoom of 1, so the
    // pictures never shrink.
    const double zoom = std::max(1.0, double(room.height()) / TYearLayout::Height(year));
    for (TOverviewPicture* picture : {FWeek, FYears[0], FYears[1], FYears[2]}) picture->SetZoom(zoom);
    // A table goes beside its year where the year keeps at least its own width, else under it.
    for (int r = 0; r < kRelayCount; ++r) {
        // The table sits beside the year only when the width holds the year picture, the row
        // spacing and the table's width in its down layout.
        const bool beside =
            room.width() >= TYearLayout::Width + FYearRows[r]->spacing() + FHours[r]->DownWidth();
        FHours[r]->SetAcross(!beside);
        FYearRows[r]->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    // Laid out now, not at the next turn of the event loop: the page is never seen half done.
    FColumn->activate();
}

void TOverviewPage::dtpWeekChange() {
    TBusyCursor busy;
    // A refused date is replaced by the fallback. Because SetDate blocks the signal, this call
    // ends without drawing.
    if (RefusePreviewDate(this, dtpWeek->date())) return SetDate(PreviewFallbackDate());
    if (FComputed) RecomputeForDate();
}

TSheetContent TOverviewPage::SheetContent() const {
    TSheetContent content;
    content.Settings = &FDocument->Settings();
    content.Device.Version = FDocument->Version();
    const auto& name = FDocument->Settings().Header.Name;
    // The stored name is a char array, and only the part before the first NUL is copied, or the
    // whole array when there is no NUL.
    content.Device.Name.assign(name.begin(), std::find(name.begin(), name.end(), '\0'));
    content.Program = QLatin1String(kProgramTitle);
    content.FileName = QString::fromStdString(FDocument->FileName());
    content.Week = dtpWeek->date();
    content.Printed = FNow();
    content.Details = FSheetDetails;
    return content;
}

void TOverviewPage::btnPrintClick() {
    // Printing needs a computed page and a confirmed details dialog. That dialog may change the
    // watts, so the tables are refreshed first.
    if (!FComputed || !Dialogs().SheetDetails(this, FSheetDetails)) return;
    ShowHours();
    const TSheetContent content = SheetContent();
    Dialogs().Print(this, [&content](QPagedPaintDevice& device) { PaintProgrammingSheet(device, content); });
}

void TOverviewPage::btnExportPdfClick() {
    if (!FComputed || !Dialogs().SheetDetails(this, FSheetDetails)) return;
    ShowHours();
    const QString name = Dialogs().SaveFileName(
        this, DialogPlace().Folder, QString::fromStdString(DialogFilter(Text(sPdfFilter))),
        QStringLiteral("pdf"),
        SuggestedFileName(DialogPlace().FileInUse, Tx(sDefaultConfigName), QStringLiteral("pdf")));
    if (name.isEmpty()) return;
    // The chosen folder becomes the starting place for the next file dialog.
    DialogPlace().Folder = QFileInfo(name).absolutePath();
    TBusyCursor busy;
    QString error;
    // On failure, the message shows the target path and the writer's error text.
    if (!WriteSheetPdf(name, SheetContent(), &error))
        Dialogs().Message(this, Tx(sErrorCaption),
                          Tx(sPdfSaveFailed) + u'\n' + QDir::toNativeSeparators(name) + u'\n' + error,
                          MessageIcon::Error);
}

}  // namespace velor
