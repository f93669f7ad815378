/*
 * Paints the overview's pictures onto any QPainter: a week with one lane per relay and day, one
 * relay's year with a row per day, and one relay's strip of days. The Render functions wrap these
 * pictures in QImages. Each picture draws backgrounds and labels first, then the hour grid, and
 * only then the closed minutes, so relay colours lie over the grid lines. ColumnRuns folds a day's
 * minutes into pixel columns. TRunPainter then merges identical runs on adjoining rows into single
 * rectangles. Positions come from TWeekLayout, TYearLayout and TStripLayout.
 */
#include "overview/OverviewPictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "core/ConfigReport.h"
#include "i18n/Languages.h"
#include "schedule/OverviewLayout.h"
#include "schedule/Preview.h"

namespace velor {

namespace {

const QColor kBackground(0xFF, 0xFF, 0xFF);
const QColor kLaneBackground(0xF2, 0xF2, 0xF2);
const QColor kHourLine(0xDD, 0xDD, 0xDD);
const QColor kQuarterDayLine(0xA0, 0xA0, 0xA0);
const QColor kText(0x20, 0x20, 0x20);
const QColor kHolidayText(0xB0, 0x00, 0x00);
const QColor kTimeChangeText(0xC0, 0x60, 0x00);
const QColor kNotPredictable(0xB0, 0xB0, 0xB0);
// An hour's width follows from the minutes per pixel. For example, at two minutes per pixel an
// hour is 30 pixels wide.
constexpr int kPixelsPerHour = kMinutesPerHour / kOverviewMinutesPerPixel;
constexpr int kMarkWidth = 4;

QString Q(TextId id) {
    return QString::fromStdString(Text(id));
}

QString RelayText(TextId id, int relay) {
    return QString::fromStdString(FormatText(id, relay + 1));
}

QString WeekdayName(TDateTime date) {
    // Weekday names are consecutive text ids starting at sMonday. The subtraction makes a
    // DayOfTheWeek of 1 pick sMonday itself.
    return Q(static_cast<TextId>(sMonday + DayOfTheWeek(date) - 1));
}

QFont PictureFont(bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// `font`, made smaller until `text` fits in `width` pixels.
QFont FittingFont(QFont font, const QString& text, int width) {
    // Shrinks one pixel at a time and stops at 6 pixels even if the text still overflows.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QImage NewPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Hour numbers above the chart, a line every hour across the rows below, darker
// every six hours.
void PaintHourGrid(QPainter& painter, int chartLeft, int labelTop, int top, int bottom) {
    painter.setFont(PictureFont());
    for (int hour = 0; hour <= kHoursPerDay; ++hour) {
        const int x = chartLeft + hour * kPixelsPerHour;
        painter.setPen(kText);
        // Each hour number is centred on its line in a box one hour wide, so the labels for 0 and
        // 24 reach half an hour past the chart's edges.
        painter.drawText(QRect(x - kPixelsPerHour / 2, labelTop, kPixelsPerHour, kOverviewHourLabelHeight),
                         Qt::AlignCenter, QString::number(hour));
        // Hours 0, 6, 12, 18 and 24 get the darker line.
        painter.setPen(hour % 6 == 0 ? kQuarterDayLine : kHourLine);
        painter.drawLine(x, top, x, bottom - 1);
    }
}

// A run of columns of one colour in a relay's day: 1 partial, 2 closed.
struct TColumnRun {
    int First = 0;
    int End = 0;
    int Colour = 0;
    bool operator==(const TColumnRun&) const = default;
};

// The closed columns of one relay's day: closed where both minutes of a column are
// closed, partial where one is.
std::vector<TColumnRun> ColumnRuns(const TDayArray& day) {
    std::vector<TColumnRun> runs;
    for (int column = 0; column < kOverviewDayWidth; ++column) {
        int count = 0;
        for (int m = OverviewMinuteOfColumn(column); m < OverviewMinuteOfColumn(column + 1); ++m)
            count += day[m / kMinutesPerHour][m % kMinutesPerHour] == kPreviewClosed;
        // All minutes of a column closed gives 2, some closed gives 1, and none closed skips the
        // column. At two minutes per column, one closed minute gives 1.
        const int colour = count == 0 ? 0 : count == kOverviewMinutesPerPixel ? 2 : 1;
        if (colour == 0) continue;
        // A run grows only while columns are adjacent and keep the same colour. Columns 10 and 11
        // fully closed and 12 partial give {10,12,2} and {12,13,1}.
        if (!runs.empty() && runs.back().End == column && runs.back().Colour == colour)
            ++runs.back().End;
        else
            runs.push_back({column, column + 1, colour});
    }
    return runs;
}

// Rows of runs, one rectangle for each run that repeats on the rows right below it, so
// that a PDF gets a few shapes and no seams between the rows.
class TRunPainter {
public:
    TRunPainter(QPainter& painter, int left, int relay)
        : FPainter(painter), FLeft(left), FColours{QColor(), RelayPartialColor(relay), RelayColor(relay)} {}
    // The destructor paints the last pending group of rows, so the painter must still be active
    // when the TRunPainter goes away.
    ~TRunPainter() { Flush(); }

    void AddRow(int top, int height, const TDayArray& day) {
        std::vector<TColumnRun> runs = ColumnRuns(day);
        // A row joins the pending group only if it starts exactly at the group's bottom and has
        // identical runs. Otherwise the group is painted and a new one starts at `top`. Rows at 10
        // and 12, each of height 2 and with equal runs, become one rectangle from 10 to 14.
        if (top != FBottom || runs != FRuns) {
            Flush();
            FTop = top;
        }
        FRuns = std::move(runs);
        FBottom = top + height;
    }

private:
    void Flush() {
        for (const TColumnRun& run : FRuns)
            FPainter.fillRect(QRect(FLeft + run.First, FTop, run.End - run.First, FBottom - FTop),
                              FColours[run.Colour]);
        FRuns.clear();
    }

    QPainter& FPainter;
    const int FLeft;
    const QColor FColours[3];
    std::vector<TColumnRun> FRuns;
    int FTop = 0;
    // Starting at -1, the first row, with a non-negative top, always opens a new group.
    int FBottom = -1;
};

void PaintDayColumns(QPainter& painter, int left, int top, int height, const TDayArray& day, int relay) {
    // The temporary is destroyed at the end of this statement, so its single row is painted at
    // once.
    TRunPainter(painter, left, relay).AddRow(top, height, day);
}

void PaintNotPredictableLane(QPainter& painter, const QRect& lane) {
    painter.fillRect(lane, QBrush(kNotPredictable, Qt::BDiagPattern));
}

// The lines under a day's date: its holiday's name, then the clock change.
void PaintDayMarks(QPainter& painter, const QRect& area, const TTimelineDay& day, const THolidays& holidays) {
    painter.setFont(PictureFont());
    const int line = painter.fontMetrics().height();
    // The first line of the area is left for the date, which the caller draws. Each present mark
    // takes the next line, holiday first.
    int top = area.top() + line;
    const auto paintLine = [&](const QColor& colour, const QString& text) {
        painter.setPen(colour);
        painter.drawText(QRect(area.left(), top, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
        top += line;
    };
    if (day.HolidayRow >= 0)
        paintLine(kHolidayText, QString::fromStdString(HolidayName(holidays[day.HolidayRow])));
    if (day.SummerTimeChange) paintLine(kTimeChangeText, Q(sTimeChange));
}

// Holidays and clock changes get a mark beside their row; a clock change wins.
void PaintDayMark(QPainter& painter, const QRect& mark, const TTimelineDay& day) {
    if (day.SummerTimeChange)
        painter.fillRect(mark, kTimeChangeText);
    else if (day.HolidayRow >= 0)
        painter.fillRect(mark, kHolidayText);
}

}  // namespace

QColor RelayColor(int relay) {
    return QColor::fromRgb(kRelayRgb[relay]);
}

QColor RelayPartialColor(int relay) {
    return QColor::fromRgb(kRelayPartialRgb[relay]);
}

QColor HolidayMarkColor() {
    return kHolidayText;
}

QColor TimeChangeMarkColor() {
    return kTimeChangeText;
}

void PaintNotPredictable(QPainter& painter, const QRect& area) {
    PaintNotPredictableLane(painter, area);
}

QString OverviewDateText(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    return QStringLiteral("%1.%2.%3")
        .arg(parts.Day, 2, 10, QLatin1Char('0'))
        .arg(parts.Month, 2, 10, QLatin1Char('0'))
        .arg(parts.Year, 4, 10, QLatin1Char('0'));
}

QString YearPictureTitle(int relay, uint8_t mode, int year) {
    return QString::fromStdString(
        FormatText(Text(sYearPicture), {std::to_string(relay + 1), ModeCaption(mode), std::to_string(year)}));
}

QString RelayNoticeText(int relay, uint8_t mode) {
    // An inactive relay gets the short notice. Any other mode, predictable or not, gets the text
    // naming its mode as not predictable.
    if (ForecastOfMode(mode) == TRelayForecast::Inactive) return RelayText(sRelayInactive, relay);
    return QString::fromStdString(
        FormatText(Text(sRelayNotPredictable), {std::to_string(relay + 1), ModeCaption(mode)}));
}

QString OverviewPointText(const TTimelineDay& day, int minute,
                          const std::array<uint8_t, kRelayCount>& modes) {
    QStringList lines;
    // The first line joins the date, the weekday and the zero-padded time: minute 605 becomes
    // "10:05".
    lines << OverviewDateText(day.Date) + QStringLiteral(" (") + WeekdayName(day.Date) +
                 QStringLiteral(") ") +
                 QStringLiteral("%1:%2")
                     .arg(minute / kMinutesPerHour, 2, 10, QLatin1Char('0'))
                     .arg(minute % kMinutesPerHour, 2, 10, QLatin1Char('0'));
    for (int r = 0; r < kRelayCount; ++r) {
        // Each relay's line depends on that day's forecast. Only predictable relays read the
        // minute's cell.
        if (day.Forecast[r] != TRelayForecast::Predictable) {
            lines << RelayNoticeText(r, modes[r]);
            continue;
        }
        const bool closed =
            day.Minutes[r][minute / kMinutesPerHour][minute % kMinutesPerHour] == kPreviewClosed;
        lines << RelayText(closed ? sRelayStateClosed : sRelayStateOpen, r);
    }
    return lines.join(QLatin1Char('\n'));
}

void PaintWeekPicture(QPainter& painter, const std::vector<TTimelineDay>& week, const THolidays& holidays) {
    using L = TWeekLayout;
    // At most seven days are drawn, even if `week` holds more.
    const int days = std::min<int>(int(week.size()), kWeekDays);
    // Each day on its weekday's row: a week at the edge of the range has days missing.
    const auto row = [&week](int d) { return DayOfTheWeek(week[d].Date) - 1; };
    for (int index = 0; index < days; ++index) {
        const TTimelineDay& day = week[index];
        const int d = row(index);
        for (int r = 0; r < kRelayCount; ++r) {
            // Lanes are one pixel shorter than their spacing, which leaves a background line
            // between lanes.
            const QRect lane(L::ChartLeft, L::LaneTop(d, r), kOverviewDayWidth, L::LaneHeight - 1);
            painter.fillRect(lane, kLaneBackground);
            if (day.Forecast[r] == TRelayForecast::NotPredictable) PaintNotPredictableLane(painter, lane);
        }
        const QRect label(4, L::DayTop(d), L::LabelWidth - 12, L::DayHeight - 1);
        painter.setFont(PictureFont(true));
        painter.setPen(day.HolidayRow >= 0 ? kHolidayText : kText);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop,
                         WeekdayName(day.Date) + QLatin1Char(' ') + OverviewDateText(day.Date));
        PaintDayMarks(painter, label, day, holidays);
        PaintDayMark(
            painter,
            QRect(L::ChartLeft - kMarkWidth - 2, L::DayTop(d), kMarkWidth, kRelayCount * L::LaneHeight - 1),
            day);
    }
    // The grid reaches down to the top of the row after the last drawn day. A week ending on
    // Wednesday (row 2) stops at DayTop(3), and no days stops at DayTop(0).
    PaintHourGrid(painter, L::ChartLeft, 0, L::ChartTop, L::DayTop(days == 0 ? 0 : row(days - 1) + 1));
    // A second pass, after the grid, so the relay colours cover its lines. Lanes that are not
    // predictable keep only their hatching.
    for (int index = 0; index < days; ++index) {
        for (int r = 0; r < kRelayCount; ++r) {
            if (week[index].Forecast[r] == TRelayForecast::Predictable)
                PaintDayColumns(painter, L::ChartLeft, L::LaneTop(row(index), r), L::LaneHeight - 1,
                                week[index].Minutes[r], r);
        }
    }
}

QImage RenderWeekPicture(const std::vector<TTimelineDay>& week, const THolidays& holidays) {
    QImage image = NewPicture(TWeekLayout::Width, TWeekLayout::Height);
    QPainter painter(&image);
    PaintWeekPicture(painter, week, holidays);
    return image;
}

void PaintYearPicture(QPainter& painter, const std::vector<TTimelineDay>& year, int relay, uint8_t mode,
                      bool withTitle) {
    using L = TYearLayout;
    // The year number comes from the first day and sets every month's position and the grid's
    // height.
    if (year.empty()) return;
    const int number = DecodeDate(year.front().Date).Year;
    if (withTitle) {
        painter.setFont(PictureFont(true));
        painter.setPen(RelayColor(relay));
        painter.drawText(QRect(4, 0, L::Width - 8, L::TitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         YearPictureTitle(relay, mode, number));
    }
    painter.setFont(PictureFont());
    for (int month = 1; month <= 12; ++month) {
        const int top = L::MonthTop(number, month);
        const int height = DaysInMonth(number, month) * L::DayHeight;
        painter.setPen(kText);
        painter.drawText(QRect(4, top, L::LabelWidth - 16, height), Qt::AlignLeft | Qt::AlignVCenter,
                         Q(static_cast<TextId>(sJanuary + month - 1)));
        painter.setPen(kQuarterDayLine);
        // January has no separator. Every later month gets a dark line in the gap above it.
        if (month > 1)
            painter.drawLine(0, top - L::MonthGap, L::ChartLeft + kOverviewDayWidth, top - L::MonthGap);
    }
    PaintHourGrid(painter, L::ChartLeft, L::TitleHeight, L::ChartTop, L::Height(number) - kOverviewMargin);
    for (const TTimelineDay& day : year)
        PaintDayMark(painter,
                     QRect(L::ChartLeft - kMarkWidth - 2, L::RowTop(day.Date), kMarkWidth, L::DayHeight),
                     day);
    // One TRunPainter serves the whole year, so consecutive days with identical runs on touching
    // rows become one rectangle. The last group is painted when `runs` is destroyed as the
    // function returns.
    TRunPainter runs(painter, L::ChartLeft, relay);
    for (const TTimelineDay& day : year) runs.AddRow(L::RowTop(day.Date), L::DayHeight, day.Minutes[relay]);
}

QImage RenderYearPicture(const std::vector<TTimelineDay>& year, int relay, uint8_t mode) {
    // An empty year gives a null image.
    if (year.empty()) return {};
    QImage image = NewPicture(TYearLayout::Width, TYearLayout::Height(DecodeDate(year.front().Date).Year));
    QPainter painter(&image);
    PaintYearPicture(painter, year, relay, mode);
    return image;
}

QImage RenderPictureScaled(const QSize& size, double scale, const std::function<void(QPainter&)>& paint) {
    // Sizes are rounded to the nearest pixel: 101 at scale 1.5 is 151.5, which becomes 152.
    QImage image = NewPicture(int(size.width() * scale + 0.5), int(size.height() * scale + 0.5));
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter);
    return image;
}

QImage RenderRelayNotice(int relay, uint8_t mode, int width) {
    // The notice is two title bands high, with its text centred vertically.
    QImage image = NewPicture(width, 2 * TYearLayout::TitleHeight);
    QPainter painter(&image);
    painter.setFont(PictureFont(true));
    painter.setPen(kText);
    painter.drawText(image.rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     RelayNoticeText(relay, mode));
    return image;
}

QImage RenderRelayStrip(const std::vector<TTimelineDay>& days, int relay, uint8_t mode) {
    using L = TStripLayout;
    QImage image = NewPicture(L::Width, L::Height);
    const int count = std::min<int>(int(days.size()), kWeekDays);
    // The strip takes its forecast from `mode` alone, not from each day's Forecast as the week
    // picture does.
    const bool predictable = ForecastOfMode(mode) == TRelayForecast::Predictable;
    {
        QPainter painter(&image);
        for (int d = 0; d < count; ++d) {
            const TTimelineDay& day = days[d];
            const QRect row(L::ChartLeft, L::RowTop(d), kOverviewDayWidth, L::DayHeight);
            painter.fillRect(row, kLaneBackground);
            if (ForecastOfMode(mode) == TRelayForecast::NotPredictable) PaintNotPredictableLane(painter, row);
            // A holiday's bold label is wider: it gets smaller rather than cut.
            const QString label = WeekdayName(day.Date) + QLatin1Char(' ') + OverviewDateText(day.Date);
            // The label box reaches one pixel above and below its row.
            const QRect labelRect(4, L::RowTop(d) - 1, L::LabelWidth - 12, L::DayHeight + 2);
            painter.setFont(FittingFont(PictureFont(day.HolidayRow >= 0), label, labelRect.width() - 1));
            painter.setPen(day.HolidayRow >= 0 ? kHolidayText : kText);
            painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, label);
        }
        PaintHourGrid(painter, L::ChartLeft, 0, L::ChartTop, L::RowTop(count));
        // When the mode is not predictable, its notice is written across the middle of the chart
        // on a 320×20 background box that hides the grid behind it.
        if (!predictable) {
            painter.setFont(PictureFont(true));
            painter.setPen(kText);
            const QRect chart(L::ChartLeft, L::ChartTop, kOverviewDayWidth, L::RowTop(count) - L::ChartTop);
            painter.fillRect(chart.center().x() - 160, chart.center().y() - 10, 320, 20, kBackground);
            painter.drawText(chart, Qt::AlignCenter, RelayNoticeText(relay, mode));
        }
    }
    // Closed minutes are drawn with a second painter, after the first painter's scope has ended
    // and after the grid, and only for a predictable mode.
    if (predictable) {
        QPainter painter(&image);
        for (int d = 0; d < count; ++d)
            PaintDayColumns(painter, L::ChartLeft, L::RowTop(d), L::DayHeight, days[d].Minutes[relay], relay);
    }
    return image;
}

}  // namespace velor
