/*
 * Lays out and paints the installer's programming sheet in two passes. TSheetPainter first
 * measures each piece of content with the live painter: header box, relays, hours, tariff tables,
 * holidays and other settings, then the legend and pictures. It stores each piece as a TBlock with
 * its height, its gap and a closure that paints it. Paginate then fills pages greedily in that
 * order, and Paint draws the running header, the footer and the blocks page by page. Sizes are
 * written in 96-dpi pixels and scaled by FUnit, so printers and PDFs share one layout;
 * WriteSheetPdf commits its file only when painting produced pages.
 */
#include "overview/ProgrammingSheet.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/YearlyHours.h"
#include "core/ConfigValues.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"

namespace velor {

namespace {

constexpr int kResolution = 96;  // the pictures' pixels keep their size on paper where they fit
// Space in 96-dpi pixels below most blocks; Paint scales it by FUnit into FGap, so on a 600-dpi
// printer it becomes int(12 * 6.25) = 75 device pixels.
constexpr int kBlockGap = 12;
// Holidays fill this many columns, top to bottom, the left column first.
constexpr int kHolidayColumns = 2;
// Colour of the rule under the running header.
const QColor kRule(0x90, 0x90, 0x90);
// Light grey of the header box frame and of the tariff-table cell lines.
const QColor kFrame(0xC8, 0xC8, 0xC8);
// Grey of the footer text.
const QColor kQuiet(0x60, 0x60, 0x60);
// Zone letters A..D on light tints, so that a zone reads as an area of the table.
const QColor kZoneTints[] = {QColor(0xFF, 0xF1, 0xCC), QColor(0xDD, 0xEB, 0xFF), QColor(0xE2, 0xF4, 0xDC),
                             QColor(0xF3, 0xE0, 0xF3)};

QString Q(TextId id) {
    return QString::fromStdString(Text(id));
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// No ligatures, so that the text copied out of the PDF is the text written ("fi",
// not one glyph).
QFont SheetFont(int points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Wrapped text is measured by TextHeight and drawn with these same flags and the same width, so
// the measured height matches the drawn one.
constexpr int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height `text` takes in `width` with the painter's font.
int TextHeight(QPainter& painter, const QString& text, int width) {
    // The rectangle has zero height so only the width limits wrapping; the max with one line's
    // height gives an empty string one line, not zero.
    return std::max(painter.fontMetrics().height(),
                    painter.boundingRect(QRect(0, 0, width, 0), kWrap, text).height());
}

// Something that goes onto a page: its height and how it is drawn at a top edge.
struct TBlock {
    // Height in device pixels, measured with the painter's font when the block is added.
    int Height = 0;
    int Gap = 0;  // below the block
    // Called with the block's top edge on its page, after the builder functions have returned,
    // which is why the closures copy most of what they draw.
    std::function<void(QPainter&, int top)> Paint;
    // Paginate starts a fresh page for this block unless the current page is still empty.
    bool NewPage = false;  // starts a page of its own
};

// A label and its value in the header box.
struct TField {
    QString Label;
    QString Value;
};

// Collects blocks for one device, then draws them; several paint closures capture `this`, so they
// run only while Paint is still on the stack.
class TSheetPainter {
public:
    TSheetPainter(QPagedPaintDevice& device, const TSheetContent& content)
        : FDevice(device), FContent(content), FYear(content.Week.year()) {}

    // Returns the page count; 0 means QPainter could not begin on the device and nothing was
    // drawn.
    int Paint() {
        QPainter painter(&FDevice);
        if (!painter.isActive()) return 0;
        FWidth = FDevice.width();
        FHeight = FDevice.height();
        // Device pixels per 96-dpi layout pixel: a PDF written at kResolution gives 1.0, a 600-dpi
        // printer 6.25.
        FUnit = double(FDevice.logicalDpiY()) / kResolution;
        FGap = int(kBlockGap * FUnit);
        // One timeline for the whole year (366 days in a leap year), used by the hours table and
        // by every year picture; the shared pointer lets picture closures keep it alive.
        FYearDays = std::make_shared<const std::vector<TTimelineDay>>(
            ComputeTimeline(*FContent.Settings, FContent.Device.Version, EncodeDate(FYear, 1, 1),
                            IsLeapYear(FYear) ? 366 : 365));
        // Building order is reading order, since Paginate keeps blocks in the order they were
        // added.
        BuildPageOne(painter);
        BuildPictures(painter);
        // Must follow every Add call: pages hold pointers into FBlocks, which a later push_back
        // could move.
        const std::vector<std::vector<const TBlock*>> pages = Paginate(painter);
        for (size_t p = 0; p < pages.size(); ++p) {
            // The first page is open as soon as the painter begins, so only later pages need
            // newPage.
            if (p > 0) FDevice.newPage();
            // Content starts below the header, whose height equals HeaderHeight on every page, the
            // same value Paginate subtracted.
            int top = PaintRunningHeader(painter, int(p) + 1, int(pages.size()));
            PaintFooter(painter);
            for (const TBlock* block : pages[p]) {
                block->Paint(painter, top);
                // Advances by the same height plus gap that Paginate counted for this block.
                top += block->Height + block->Gap;
            }
        }
        return int(pages.size());
    }

private:
    // Converts a 96-dpi layout length to device pixels, truncating; at 96 dpi Px(1) stays 1.
    int Px(double pixels) const { return int(pixels * FUnit); }

    // The title and the page number on every page; after the first, the site as well.
    int HeaderHeight(QPainter& painter) const {
        // The same 14-point bold font PaintRunningHeader measures its line with, even on pages
        // with the smaller title.
        painter.setFont(SheetFont(14, true));
        return painter.fontMetrics().height() + FGap;
    }

    int PaintRunningHeader(QPainter& painter, int page, int pages) {
        painter.setFont(SheetFont(14, true));
        // Measured before the title font may shrink, so the header takes the same height on every
        // page.
        const int line = painter.fontMetrics().height();
        QString title = Q(sSheetTitle);
        if (page > 1) {  // a smaller title with room for the site
            painter.setFont(SheetFont(10, true));
            if (!FContent.Details.Site.empty())
                title += QStringLiteral(" \u2013 ") + Q(FContent.Details.Site);
        }
        painter.setPen(Qt::black);
        // The title gets three quarters of the width and is elided there; the page number,
        // right-aligned across the full width, lands in the last quarter.
        const int titleWidth = FWidth * 3 / 4;
        painter.drawText(QRect(0, 0, titleWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, titleWidth));
        painter.setFont(SheetFont(9));
        painter.drawText(QRect(0, 0, FWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         Q(FormatText(Text(sSheetPage), {std::to_string(page), std::to_string(pages)})));
        painter.setPen(QPen(kRule, Px(1)));
        // The rule sits a third of a gap under the title line, inside the header's height.
        painter.drawLine(0, line + FGap / 3, FWidth, line + FGap / 3);
        return line + FGap;
    }

    int FooterHeight(QPainter& painter) const {
        painter.setFont(SheetFont(7));
        // Height reserved at the bottom of each page; PaintFooter draws the program text on the
        // page's last line.
        return painter.fontMetrics().height() + FGap / 2;
    }

    void PaintFooter(QPainter& painter) {
        painter.setFont(SheetFont(7));
        painter.setPen(kQuiet);
        const int line = painter.fontMetrics().height();
        painter.drawText(QRect(0, FHeight - line, FWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         FContent.Program);
    }

    // Blocks are stored in the order added; nothing is drawn until Paint walks the pages.
    void Add(int height, int gap, std::function<void(QPainter&, int)> paint, bool newPage = false) {
        FBlocks.push_back({height, gap, std::move(paint), newPage});
    }

    void AddHeading(QPainter& painter, const QString& text, bool newPage = false) {
        const QFont font = SheetFont(11, true);
        painter.setFont(font);
        const int line = painter.fontMetrics().height();
        // No space above a heading that is the first block of all or that opens its own page; this
        // is decided here from the block list, not at pagination.
        const int above = FBlocks.empty() || newPage ? 0 : FGap / 2;
        Add(
            above + line, FGap / 3,
            [=, width = FWidth](QPainter& p, int top) {
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QRect(0, top + above, width, line), Qt::AlignLeft | Qt::AlignVCenter, text);
            },
            newPage);
    }

    void AddParagraph(QPainter& painter, const QString& text, const QFont& font, int indent = 0) {
        painter.setFont(font);
        const int width = FWidth - indent;
        // At least one line high, even for an empty text.
        const int height = TextHeight(painter, text, width);
        Add(height, Px(2), [=](QPainter& p, int top) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(indent, top, width, height), kWrap, text);
        });
    }

    // Site, customer, installer, date, device and file in two columns inside a frame;
    // a field with nothing to say is left out.
    void AddHeaderBox(QPainter& painter) {
        std::vector<TField> fields;
        const auto add = [&fields](TextId label, const QString& value) {
            // Empty values are dropped, so the remaining fields move up and the box shrinks.
            if (!value.isEmpty()) fields.push_back({Q(label), value});
        };
        add(sSheetSite, Q(FContent.Details.Site));
        add(sSheetCustomer, Q(FContent.Details.Customer));
        add(sSheetInstaller, Q(FContent.Details.Installer));
        add(sDate, FContent.Printed.date().toString(QStringLiteral("dd.MM.yyyy")));
        // The literal part keeps this value non-empty, so the device field is always in the box.
        add(sSheetDevice, Q(FContent.Device.Name) + QStringLiteral(", firmware ") +
                              Q(FirmwareVersionText(FContent.Device.Version)));
        // Only the file's own name is shown, without its folder.
        if (!FContent.FileName.isEmpty()) add(sSheetFile, QFileInfo(FContent.FileName).fileName());

        const int pad = Px(6);
        // Three pads share the width with the two columns: left edge, between the columns, right
        // edge.
        const int column = (FWidth - 3 * pad) / 2;
        const QFont font = SheetFont(10);
        painter.setFont(font);
        std::vector<int> rowHeights;
        // Fields pair up into rows: with five fields the rows are (0,1), (2,3) and (4).
        for (size_t i = 0; i < fields.size(); i += 2) {
            int height = 0;
            for (size_t j = i; j < std::min(fields.size(), i + 2); ++j)
                height =
                    std::max(height, TextHeight(painter, fields[j].Label + u' ' + fields[j].Value, column));
            // A row is as tall as its taller field, plus a little space.
            rowHeights.push_back(height + Px(3));
        }
        int height = 2 * pad;
        for (int row : rowHeights) height += row;
        // fields, rowHeights, column and pad are copied; `this` is captured only for Px.
        Add(height, FGap, [=, this, width = FWidth](QPainter& p, int top) {
            p.setPen(QPen(kFrame, Px(1)));
            p.setBrush(Qt::NoBrush);
            // One less than the size, so the one-pixel frame stays inside the block.
            p.drawRect(QRect(0, top, width - 1, height - 1));
            p.setFont(font);
            p.setPen(Qt::black);
            int y = top + pad;
            for (size_t i = 0; i < fields.size(); ++i) {
                // Even fields go in the left column, odd ones in the right.
                const int x = pad + int(i % 2) * (column + pad);
                p.drawText(QRect(x, y, column, rowHeights[i / 2]), kWrap,
                           fields[i].Label + u' ' + fields[i].Value);
                // Moves down after the right field of a row, or after a last field that stands
                // alone.
                if (i % 2 == 1 || i + 1 == fields.size()) y += rowHeights[i / 2];
            }
        });
    }

    // "Przekaźnik 1" in its colour, then what it does.
    void AddRelays(QPainter& painter) {
        AddHeading(painter, Q(sSheetRelays));
        const QFont label = SheetFont(10, true);
        const QFont font = SheetFont(10);
        painter.setFont(label);
        int labelWidth = 0;
        for (int r = 0; r < kRelayCount; ++r)
            labelWidth = std::max(labelWidth,
                                  painter.fontMetrics().horizontalAdvance(Q(FormatText(sRelayTab, r + 1))));
        const int swatch = Px(10);
        // Every relay's text starts at the same x: the swatch, a gap, the widest relay label and
        // another gap.
        const int textLeft = swatch + Px(6) + labelWidth + Px(10);
        for (int r = 0; r < kRelayCount; ++r) {
            const QString name = Q(FormatText(sRelayTab, r + 1));
            const QString words = Q(RelayInWords(*FContent.Settings, FContent.Device.Version, r));
            painter.setFont(font);
            // The block is as tall as the wrapped description; the swatch and label sit on its
            // first line.
            const int height = TextHeight(painter, words, FWidth - textLeft);
            Add(height, Px(4), [=, this, width = FWidth](QPainter& p, int top) {
                // Measured for the device being painted, so the swatch centres on the first text
                // line.
                const int line = QFontMetrics(font, p.device()).height();
                p.fillRect(QRect(0, top + (line - swatch) / 2, swatch, swatch), RelayColor(r));
                p.setFont(label);
                p.setPen(Qt::black);
                p.drawText(QRect(swatch + Px(6), top, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                           name);
                p.setFont(font);
                p.drawText(QRect(textLeft, top, width - textLeft, height), kWrap, words);
            });
        }
    }

    // The closed hours of the year, a row per relay with the months across, and the kWh
    // under a relay with a load.
    void AddHours(QPainter& painter) {
        // The hours are summed from the year timeline built in Paint, using each relay's mode.
        const TYearlyHours hours = SumYearlyHours(*FYearDays, FContent.Settings->Mode);
        AddHeading(painter, Q(FormatText(Text(sHoursTitle), {std::to_string(FYear)})));
        std::vector<QStringList> rows;  // a label, then the months and the year; or a label and why not
        QStringList heading{QString()};
        for (const std::string& month : Abbreviations(sJanuary, kMonthCount)) heading << Q(month);
        // First row: an empty label cell, the month abbreviations, then the year column heading.
        rows.push_back(heading << Q(sHoursYear));
        for (int r = 0; r < kRelayCount; ++r) {
            const TRelayHours& relay = hours.Relays[r];
            QStringList row{Q(FormatText(sRelayTab, r + 1))};
            // A relay whose hours cannot be foretold gets a two-entry row, its label and a notice,
            // which is drawn across all columns.
            if (relay.Forecast != TRelayForecast::Predictable) {
                rows.push_back(row << Q(RelayHoursNotice(hours, r)));
                continue;
            }
            const int watts = FContent.Details.Watts[r];
            // The energy row is filled alongside the hours but added only when the relay has a
            // load.
            QStringList energy{QStringLiteral("kWh (%1 W)").arg(watts)};
            for (const int minutes : relay.MonthMinutes) {
                row << Q(HoursText(minutes));
                energy << Q(KwhText(minutes, watts));
            }
            rows.push_back(row << Q(HoursText(relay.YearMinutes)));
            if (watts > 0) rows.push_back(energy << Q(KwhText(relay.YearMinutes, watts)));
        }
        // The largest font whose widest number leaves a gap in its column.
        const int columns = kMonthCount + 1;
        QFont font;
        int labelWidth = 0;
        int number = 0;
        // Tries 8 points down to 5; if none fits, the loop ends on 5 points, which is then used
        // anyway.
        for (int points = 8; points >= 5; --points) {
            font = SheetFont(points);
            painter.setFont(font);
            const QFontMetrics metrics = painter.fontMetrics();
            labelWidth = 0;
            int widest = 0;
            for (const QStringList& row : rows) {
                labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.front()));
                // Only rows with numbers set the column width; the month heading row counts,
                // notice rows do not.
                if (row.size() > 2)
                    for (int c = 1; c < row.size(); ++c)
                        widest = std::max(widest, metrics.horizontalAdvance(row[c]));
            }
            labelWidth += Px(6);
            // The 13 columns (12 months and the year) share what the labels leave: with a width of
            // 680 and labels 80 wide, each gets (680 - 80) / 13 = 46 pixels.
            number = (FWidth - labelWidth) / columns;
            // A column must be at least Px(5) wider than its widest entry.
            if (widest + Px(5) <= number) break;
        }
        // Still the font the loop chose, since the painter holds the last one tried.
        const int line = painter.fontMetrics().height() + Px(1);
        Add(int(rows.size()) * line, Px(2), [=](QPainter& p, int top) {
            p.setFont(font);
            p.setPen(Qt::black);
            for (size_t i = 0; i < rows.size(); ++i) {
                const int y = top + int(i) * line;
                p.drawText(QRect(0, y, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter, rows[i].front());
                if (rows[i].size() == 2) {  // no numbers: the reason across the row
                    p.drawText(QRect(labelWidth, y, columns * number, line), Qt::AlignLeft | Qt::AlignVCenter,
                               rows[i][1]);
                    continue;
                }
                // Numbers are right-aligned in their month column, the year total in the last one.
                for (int c = 1; c < rows[i].size(); ++c)
                    p.drawText(QRect(labelWidth + (c - 1) * number, y, number, line),
                               Qt::AlignRight | Qt::AlignVCenter, rows[i][c]);
            }
        });
    }

    // Each table a relay follows: months down, hours across, the zone letter in each cell.
    void AddTariffTables(QPainter& painter) {
        // Only the tariff tables some relay follows; with none, the section and its heading are
        // left out.
        const std::vector<TSheetTariffTable> tables = TariffTablesInUse(*FContent.Settings);
        if (tables.empty()) return;
        const TTariffDef& tariff = FContent.Settings->TariffDef;
        AddHeading(painter,
                   Q(FormatText(Text(sSheetTariff), {Characters(tariff.Id.data(), tariff.Id.size())})));
        const QFont caption = SheetFont(9, true);
        const QFont font = SheetFont(7);
        painter.setFont(font);
        // One text line plus a little padding per row of cells.
        const int cell = painter.fontMetrics().height() + Px(2);
        const int labelWidth = Px(36);
        // The 24 hour columns share what the 36-pixel month label leaves; any remainder stays
        // empty at the right.
        const int hourWidth = (FWidth - labelWidth) / kHoursPerDay;
        const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
        for (const TSheetTariffTable& table : tables) {
            painter.setFont(caption);
            const int captionHeight = painter.fontMetrics().height();
            const QString title =
                Q(FormatText(Text(sSheetTableUse), {std::to_string(table.Table + 1), table.Days}));
            // A caption plus 13 rows: the hour numbers, then one per month. `tariff` is taken by
            // reference, so the settings must still exist when the page is drawn.
            Add(captionHeight + (kMonthCount + 1) * cell, FGap / 2, [=, &tariff](QPainter& p, int top) {
                p.setFont(caption);
                p.setPen(Qt::black);
                p.drawText(QRect(0, top, labelWidth + kHoursPerDay * hourWidth, captionHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, title);
                const int gridTop = top + captionHeight;
                p.setFont(font);
                for (int h = 0; h < kHoursPerDay; ++h)
                    p.drawText(QRect(labelWidth + h * hourWidth, gridTop, hourWidth, cell), Qt::AlignCenter,
                               QString::number(h));
                for (int m = 0; m < kMonthCount; ++m) {
                    const int y = gridTop + (m + 1) * cell;
                    p.setPen(Qt::black);
                    p.drawText(QRect(0, y, labelWidth, cell), Qt::AlignLeft | Qt::AlignVCenter, Q(months[m]));
                    for (int h = 0; h < kHoursPerDay; ++h) {
                        // The zone character of this table, month and hour.
                        const char zone = tariff.Tables[table.Table][m][h];
                        const QRect box(labelWidth + h * hourWidth, y, hourWidth, cell);
                        // Only zones A to D get a tint; any other character is drawn on white
                        // inside its frame.
                        if (zone >= 'A' && zone <= 'D') p.fillRect(box, kZoneTints[zone - 'A']);
                        // Width 0 is a cosmetic pen, one device pixel wide at any resolution.
                        p.setPen(QPen(kFrame, 0));
                        p.drawRect(box);
                        p.setPen(Qt::black);
                        p.drawText(box, Qt::AlignCenter, Q(Characters(&zone, 1)));
                    }
                }
            });
        }
    }

    // The holidays of the sheet's year, down two columns.
    void AddHolidays(QPainter& painter) {
        const std::vector<std::string> holidays = HolidaysOfYear(FContent.Settings->Holidays, FYear);
        AddHeading(painter, Q(FormatText(Text(sSheetHolidays), {std::to_string(FYear)})));
        const QFont font = SheetFont(9);
        if (holidays.empty()) {
            AddParagraph(painter, Q(sHolidayNone), font);
            return;
        }
        painter.setFont(font);
        const int line = painter.fontMetrics().height();
        // Rounded up: 5 holidays in 2 columns give 3 rows.
        const int rows = (int(holidays.size()) + kHolidayColumns - 1) / kHolidayColumns;
        Add(rows * line, Px(2), [=, width = FWidth](QPainter& p, int top) {
            p.setFont(font);
            p.setPen(Qt::black);
            const int column = width / kHolidayColumns;
            for (size_t i = 0; i < holidays.size(); ++i)
                p.drawText(QRect(int(i) / rows * column, top + int(i) % rows * line, column, line),
                           Qt::AlignLeft | Qt::AlignVCenter, Q(holidays[i]));
        });
    }

    // The place and its sun, then the settings of the device itself.
    void AddOtherSettings(QPainter& painter) {
        const TSettings& settings = *FContent.Settings;
        const int version = FContent.Device.Version;
        AddHeading(painter, Q(sSheetOther));
        const QFont font = SheetFont(9);
        // Each line about the place and its sun becomes its own paragraph.
        for (const std::string& line : SunInWords(settings, version, FYear))
            AddParagraph(painter, Q(line), font);
        const auto group = [&](TextId name, const std::vector<TConfigValue>& values) {
            QStringList parts;
            for (const TConfigValue& value : values)
                parts << (value.Label.empty() ? Q(value.Value) : Q(value.Label + " " + value.Value));
            AddParagraph(painter, Q(name) + u' ' + parts.join(QStringLiteral(", ")), font);
        };
        // The sync output group is always listed; locale and display follow what the firmware
        // version has.
        group(sSyncGroup, SyncOutValues(settings.SyncOut));
        const TFirmwareFeatures& features = FirmwareFeatures(version);
        if (features.HasLocale) {
            const std::vector<TConfigValue> locale = LocaleValues(settings.Locale);
            // Only the first locale value is written.
            AddParagraph(painter, Q(locale.front().Label + " " + locale.front().Value), font);
        }
        if (features.HasDisplay) group(sDisplayGroup, DisplayValues(settings.DisplaySettings));
    }

    void BuildPageOne(QPainter& painter) {
        AddHeaderBox(painter);
        AddRelays(painter);
        AddHours(painter);
        AddTariffTables(painter);
        AddHolidays(painter);
        AddOtherSettings(painter);
    }

    // What the colours and marks of the pictures mean, two entries a row.
    void AddLegend(QPainter& painter) {
        // true: the legend, and every picture after it, starts on a new page.
        AddHeading(painter, Q(sLegend), true);
        struct TEntry {
            std::function<void(QPainter&, const QRect&)> Sample;
            QString Text;
        };
        std::vector<TEntry> entries;
        for (int r = 0; r < kRelayCount; ++r) {
            entries.push_back({[r](QPainter& p, const QRect& box) { p.fillRect(box, RelayColor(r)); },
                               Q(FormatText(sSheetLegendClosed, r + 1))});
            entries.push_back({[r](QPainter& p, const QRect& box) { p.fillRect(box, RelayPartialColor(r)); },
                               Q(FormatText(sSheetLegendPartial, r + 1))});
        }
        const int mark = Px(4);
        const auto markSample = [mark](QColor colour) {
            return [colour, mark](QPainter& p, const QRect& box) {
                p.fillRect(QRect(box.left(), box.top(), mark, box.height()), colour);
            };
        };
        entries.push_back({[](QPainter& p, const QRect& box) { PaintNotPredictable(p, box); },
                           Q(sSheetLegendNotPredictable)});
        entries.push_back({markSample(HolidayMarkColor()), Q(sSheetLegendHoliday)});
        entries.push_back({markSample(TimeChangeMarkColor()), Q(sSheetLegendTimeChange)});
        // No sample: this entry's row slot draws no grey box, only its text.
        entries.push_back({{}, Q(sSheetLegendScale)});

        const QFont font = SheetFont(8);
        painter.setFont(font);
        const int sample = Px(22);
        const int column = FWidth / 2;
        const int textWidth = column - sample - Px(12);
        // Rows of two entries; with two per relay plus four more the count is even, so every row
        // is full.
        for (size_t i = 0; i < entries.size(); i += 2) {
            const std::vector<TEntry> row(entries.begin() + i,
                                          entries.begin() + std::min(entries.size(), i + 2));
            int height = 0;
            for (const TEntry& entry : row)
                height = std::max(height, TextHeight(painter, entry.Text, textWidth));
            // A small gap between legend rows, a full gap after the last one.
            const int gap = i + 2 < entries.size() ? Px(3) : FGap;
            Add(height, gap, [=, this](QPainter& p, int top) {
                p.setFont(font);
                const int line = QFontMetrics(font, p.device()).height();
                for (size_t j = 0; j < row.size(); ++j) {
                    const int x = int(j) * column;
                    if (row[j].Sample) {
                        // A grey box first, so samples that cover only part of it, such as the
                        // edge marks, show against it.
                        p.fillRect(QRect(x, top + Px(2), sample, line - Px(4)), QColor(0xF2, 0xF2, 0xF2));
                        row[j].Sample(p, QRect(x, top + Px(2), sample, line - Px(4)));
                    }
                    p.setPen(Qt::black);
                    p.drawText(QRect(x + sample + Px(6), top, textWidth, height), kWrap, row[j].Text);
                }
            });
        }
    }

    // A picture under its title, drawn as shapes at its pixel size or narrowed to the
    // page; `cropTop` pixels of the picture's own title give way to the page's.
    void AddPicture(QPainter& painter, const QString& title, const QColor& titleColor, QSize size,
                    int cropTop, std::function<void(QPainter&)> paint) {
        painter.setFont(SheetFont(10, true));
        const int titleHeight = painter.fontMetrics().height();
        // The picture keeps its pixel size (FUnit) unless it is wider than the page; then it is
        // narrowed to FWidth.
        const double scale = std::min(FUnit, double(FWidth) / size.width());
        // The cropped rows take no room on the page.
        const QSizeF shown(size.width() * scale, (size.height() - cropTop) * scale);
        Add(titleHeight + int(shown.height()), FGap, [=, width = FWidth](QPainter& p, int top) {
            p.setFont(SheetFont(10, true));
            p.setPen(titleColor);
            p.drawText(QRect(0, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
            // With no paint function only the title is drawn; a size of height 0 then makes the
            // block just the title's height.
            if (!paint) return;
            p.save();
            p.translate(0, top + titleHeight);
            // The clip is set before scaling, in page units, so nothing falls outside the shown
            // area.
            p.setClipRect(QRectF(QPointF(0, 0), shown));
            p.scale(scale, scale);
            // Moves the picture up by cropTop picture pixels; its own title rows fall above the
            // clip and are hidden, the page's title taking their place.
            p.translate(0, -cropTop);
            paint(p);
            p.restore();
        });
    }

    void BuildPictures(QPainter& painter) {
        AddLegend(painter);
        const TSettings& settings = *FContent.Settings;
        const int version = FContent.Device.Version;
        // A copy of the shared pointer, so each year-picture closure keeps the timeline alive.
        const auto year = FYearDays;
        for (int r = 0; r < kRelayCount; ++r) {
            const uint8_t mode = settings.Mode[r];
            if (ForecastOfMode(mode) != TRelayForecast::Predictable) {
                // A title with no picture: width 1 keeps the scale division defined, height 0
                // reserves no room.
                AddPicture(painter, RelayNoticeText(r, mode), Qt::black, QSize(1, 0), 0, {});
                continue;
            }
            AddPicture(painter, YearPictureTitle(r, mode, FYear), RelayColor(r),
                       QSize(TYearLayout::Width, TYearLayout::Height(FYear)), TYearLayout::TitleHeight,
                       [year, r, mode](QPainter& p) { PaintYearPicture(p, *year, r, mode, false); });
        }
        const QDate week = FContent.Week;
        // The week drawn is the one containing FContent.Week, starting on the day WeekStart
        // returns.
        const TDateTime monday = WeekStart(EncodeDate(FYear, week.month(), week.day()));
        // A separate timeline of kWeekDays days for that week alone.
        const auto days = std::make_shared<const std::vector<TTimelineDay>>(
            ComputeTimeline(settings, version, monday, kWeekDays));
        AddPicture(
            painter, Q(FormatText(Text(sWeekPicture), {OverviewDateText(monday).toStdString()})), Qt::black,
            QSize(TWeekLayout::Width, TWeekLayout::Height), 0,
            [days, holidays = settings.Holidays](QPainter& p) { PaintWeekPicture(p, *days, holidays); });
    }

    // The blocks onto pages between the header and the footer, in order.
    std::vector<std::vector<const TBlock*>> Paginate(QPainter& painter) {
        // Every page loses the same header and footer heights, so one limit serves all pages.
        const int available = FHeight - HeaderHeight(painter) - FooterHeight(painter);
        std::vector<std::vector<const TBlock*>> pages(1);
        int used = 0;
        for (const TBlock& block : FBlocks) {
            const int needed = block.Height + block.Gap;
            // A block moves to a new page when it is marked NewPage or would pass the limit, but
            // never off an empty page, so a block taller than a page stays on one by itself.
            if (!pages.back().empty() && (block.NewPage || used + needed > available)) {
                pages.emplace_back();
                used = 0;
            }
            pages.back().push_back(&block);
            // The gap counts even for the last block of a page.
            used += needed;
        }
        return pages;
    }

    QPagedPaintDevice& FDevice;
    const TSheetContent& FContent;
    const int FYear;
    std::shared_ptr<const std::vector<TTimelineDay>> FYearDays;  // the sheet's year, 1 January on
    std::vector<TBlock> FBlocks;
    int FWidth = 0;
    int FHeight = 0;
    // Device pixels per layout pixel, set in Paint.
    double FUnit = 1;
    int FGap = kBlockGap;
};

}  // namespace

int PaintProgrammingSheet(QPagedPaintDevice& device, const TSheetContent& content) {
    // 15 mm margins on every side; the width and height Paint reads are then the area inside them.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    return TSheetPainter(device, content).Paint();
}

bool WriteSheetPdf(const QString& path, const TSheetContent& content, QString* error) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed sheet
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    {
        // The inner scope ends the writer before the file is cancelled or committed.
        QPdfWriter writer(&file);
        // At this resolution the writer's logical dpi is kResolution, so FUnit is 1 and layout
        // pixels are PDF pixels.
        writer.setResolution(kResolution);
        writer.setCreator(content.Program);
        writer.setTitle(Q(sSheetTitle));
        // Zero pages means the painter could not begin; the temporary file is discarded and the
        // error names only the format.
        if (PaintProgrammingSheet(writer, content) == 0) {
            file.cancelWriting();
            if (error) *error = QStringLiteral("PDF");
            return false;
        }
    }
    // Commit can still fail when the temporary file cannot replace `path`; the system's reason is
    // passed on.
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace velor
