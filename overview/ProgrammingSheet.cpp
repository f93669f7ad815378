#include "overview/ProgrammingSheet.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "core/ConfigReport.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"

namespace velor {

namespace {

constexpr int kResolution = 96;  // the pictures' pixels keep their size on paper
constexpr int kBlockGap = 12;

QString Q(TextId id) {
    return QString::fromStdString(Text(id));
}

// No ligatures, so that the text copied out of the PDF is the text written ("fi",
// not one glyph).
void WithoutLigatures(QFont& font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
}

QFont SheetFont(int points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setBold(bold);
    WithoutLigatures(font);
    return font;
}

QFont ReportFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"), 8);
    font.setStyleHint(QFont::Monospace);
    WithoutLigatures(font);
    return font;
}

// Something that goes onto a page: its height and how it is drawn at a top edge.
struct TBlock {
    int Height = 0;
    int Gap = 0;  // below the block
    std::function<void(QPainter&, int top)> Paint;
    bool NewPage = false;  // starts a page of its own
};

std::vector<QString> ReportLines(const TSheetContent& content) {
    std::ostringstream report;
    WriteConfigReport(report, *content.Settings, content.Device.Version);
    std::vector<QString> lines;
    for (const QString& line : QString::fromStdString(report.str()).split(QLatin1Char('\n'))) lines.push_back(line);
    while (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// A picture of the sheet under its title; the title is text of the page, so the PDF's
// text names every picture. No picture for a relay that cannot be drawn.
struct TTitledPicture {
    QString Title;
    QColor TitleColor;
    QImage Picture;
};

std::vector<TTitledPicture> Pictures(const TSheetContent& content) {
    const TSettings& settings = *content.Settings;
    const int version = content.Device.Version;
    const int year = content.Week.year();
    const std::vector<TTimelineDay> days =
        ComputeTimeline(settings, version, EncodeDate(year, 1, 1), IsLeapYear(year) ? 366 : 365);
    std::vector<TTitledPicture> pictures;
    for (int r = 0; r < kRelayCount; ++r) {
        const uint8_t mode = settings.Mode[r];
        if (ForecastOfMode(mode) != TRelayForecast::Predictable) {
            pictures.push_back({RelayNoticeText(r, mode), Qt::black, {}});
            continue;
        }
        // The picture's own title band gives way to the page's text.
        const QImage picture = RenderYearPicture(days, r, mode);
        pictures.push_back({YearPictureTitle(r, mode, year), RelayColor(r),
                            picture.copy(0, TYearLayout::TitleHeight, picture.width(),
                                         picture.height() - TYearLayout::TitleHeight)});
    }
    const TDateTime monday = WeekStart(EncodeDate(year, content.Week.month(), content.Week.day()));
    pictures.push_back({QString::fromStdString(FormatText(Text(sWeekPicture), {OverviewDateText(monday).toStdString()})),
                        Qt::black,
                        RenderWeekPicture(ComputeTimeline(settings, version, monday, kWeekDays), settings.Holidays)});
    return pictures;
}

class TSheetPainter {
public:
    TSheetPainter(QPagedPaintDevice& device, const TSheetContent& content) : FDevice(device), FContent(content) {}

    int Paint() {
        QPainter painter(&FDevice);
        if (!painter.isActive()) return 0;
        FWidth = FDevice.width();
        FHeight = FDevice.height();
        FGap = kBlockGap * FDevice.logicalDpiY() / kResolution;
        BuildBlocks(painter);
        const std::vector<std::vector<const TBlock*>> pages = Paginate(painter);
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) FDevice.newPage();
            int top = PaintHeader(painter, int(p) + 1, int(pages.size()));
            for (const TBlock* block : pages[p]) {
                block->Paint(painter, top);
                top += block->Height + block->Gap;
            }
        }
        return int(pages.size());
    }

private:
    int HeaderHeight(QPainter& painter) const {
        painter.setFont(SheetFont(12, true));
        int height = painter.fontMetrics().height();
        painter.setFont(SheetFont(9));
        return height + 3 * painter.fontMetrics().height() + FGap;
    }

    int PaintHeader(QPainter& painter, int page, int pages) {
        painter.setPen(Qt::black);
        painter.setFont(SheetFont(12, true));
        int y = 0;
        const int titleHeight = painter.fontMetrics().height();
        painter.drawText(QRect(0, y, FWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         FContent.Program + QStringLiteral(" - ") + Q(sSheetTitle));
        y += titleHeight;
        painter.setFont(SheetFont(9));
        const int line = painter.fontMetrics().height();
        const QString device = Q(sSheetDevice) + QLatin1Char(' ') + QString::fromStdString(FContent.Device.Name) +
                               QStringLiteral(", firmware ") +
                               QString::fromStdString(FirmwareVersionText(FContent.Device.Version));
        const QString file = Q(sSheetFile) + QLatin1Char(' ') +
                             (FContent.FileName.isEmpty() ? Q(sNoFile) : QFileInfo(FContent.FileName).fileName());
        const QString printed = Q(sSheetPrinted) + QLatin1Char(' ') +
                                FContent.Printed.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        const QString pageText =
            QString::fromStdString(FormatText(Text(sSheetPage), {std::to_string(page), std::to_string(pages)}));
        painter.drawText(QRect(0, y, FWidth, line), Qt::AlignRight | Qt::AlignVCenter, pageText);
        for (const QString& text : {device, file, printed}) {
            painter.drawText(QRect(0, y, FWidth, line), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += line;
        }
        painter.drawLine(0, y + FGap / 2, FWidth, y + FGap / 2);
        return y + FGap;
    }

    // The settings line by line, then the pictures, the first on a new page.
    void BuildBlocks(QPainter& painter) {
        painter.setFont(ReportFont());
        constexpr int kReportFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        for (const QString& text : ReportLines(FContent)) {
            // A line too long for the page goes on below.
            const int height = std::max(painter.fontMetrics().height(),
                                        painter.boundingRect(QRect(0, 0, FWidth, 0), kReportFlags, text).height());
            FBlocks.push_back({height, 0, [text, height, width = FWidth](QPainter& p, int top) {
                                   p.setFont(ReportFont());
                                   p.setPen(Qt::black);
                                   p.drawText(QRect(0, top, width, height), kReportFlags, text);
                               }});
        }
        painter.setFont(SheetFont(10, true));
        const int titleHeight = painter.fontMetrics().height();
        bool first = true;
        for (const TTitledPicture& titled : Pictures(FContent)) {
            // Pixels at their screen size, narrowed to the page where they are wider.
            const QImage picture = titled.Picture;
            const double scale = picture.isNull() ? 1.0
                                                  : std::min(double(FDevice.logicalDpiX()) / kResolution,
                                                             double(FWidth) / picture.width());
            const int height = titleHeight + int(picture.height() * scale);
            FBlocks.push_back({height, FGap,
                               [titled, scale, titleHeight, width = FWidth](QPainter& p, int top) {
                                   p.setFont(SheetFont(10, true));
                                   p.setPen(titled.TitleColor);
                                   p.drawText(QRect(0, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                              titled.Title);
                                   const QImage& image = titled.Picture;
                                   if (!image.isNull())
                                       p.drawImage(QRectF(0, top + titleHeight, image.width() * scale,
                                                          image.height() * scale),
                                                   image);
                               },
                               first});
            first = false;
        }
    }

    // The blocks onto pages below the header, in order.
    std::vector<std::vector<const TBlock*>> Paginate(QPainter& painter) {
        const int available = FHeight - HeaderHeight(painter);
        std::vector<std::vector<const TBlock*>> pages(1);
        int used = 0;
        for (const TBlock& block : FBlocks) {
            const int needed = block.Height + block.Gap;
            if (!pages.back().empty() && (block.NewPage || used + needed > available)) {
                pages.emplace_back();
                used = 0;
            }
            pages.back().push_back(&block);
            used += needed;
        }
        return pages;
    }

    QPagedPaintDevice& FDevice;
    const TSheetContent& FContent;
    std::vector<TBlock> FBlocks;
    int FWidth = 0;
    int FHeight = 0;
    int FGap = kBlockGap;
};

}  // namespace

int PaintProgrammingSheet(QPagedPaintDevice& device, const TSheetContent& content) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    return TSheetPainter(device, content).Paint();
}

bool WriteSheetPdf(const QString& path, const TSheetContent& content, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setCreator(content.Program);
        writer.setTitle(Q(sSheetTitle));
        if (PaintProgrammingSheet(writer, content) == 0) {
            file.cancelWriting();
            if (error) *error = QStringLiteral("PDF");
            return false;
        }
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace velor
