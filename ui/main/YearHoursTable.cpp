/*
 * Shows one relay's closed hours as a grid of labels built once: a heading line, one line per
 * month and a year line, each with a name, an hours and a kWh column. SetHours fills every cell
 * from the yearly figures, or hides them all and shows a notice when the relay's hours cannot be
 * predicted. Place lays the same labels into a fresh grid, down (lines as rows) or across (lines
 * as columns). DownWidth measures the down layout from the visible cells, and Cell and Notice read
 * back only what is shown.
 */
#include "ui/main/YearHoursTable.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "core/ConfigValues.h"
#include "i18n/Languages.h"

namespace velor {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TYearHoursTable::TYearHoursTable(QWidget* parent) : QWidget(parent) {
    for (auto& line : FCells)
        for (int c = 0; c < kColumns; ++c) {
            line[c] = new QLabel(this);
            line[c]->setAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
    QFont bold = font();
    bold.setBold(true);
    for (const auto& line : {FCells.front(), FCells.back()})  // the headings and the year
        for (QLabel* cell : line) cell->setFont(bold);
    FNotice = new QLabel(this);
    FNotice->hide();
    Place();
}

void TYearHoursTable::SetHours(const TYearlyHours& hours, int relay, int watts) {
    const TRelayHours& numbers = hours.Relays[relay];
    const bool predictable = numbers.Forecast == TRelayForecast::Predictable;
    FNotice->setVisible(!predictable);
    FNotice->setText(predictable ? QString() : Q(RelayHoursNotice(hours, relay)));
    const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
    for (int line = 0; line < kLines; ++line) {
        const bool year = line == kLines - 1;
        const int minutes = year ? numbers.YearMinutes : line > 0 ? numbers.MonthMinutes[line - 1] : 0;
        std::array<QString, kColumns> texts;
        if (line == 0)
            texts = {QString(), QStringLiteral("h"), QStringLiteral("kWh")};
        else
            texts = {year ? Q(Text(sHoursYear)) : Q(months[line - 1]), Q(HoursText(minutes)),
                     Q(KwhText(minutes, watts))};
        for (int c = 0; c < kColumns; ++c) {
            FCells[line][c]->setText(texts[c]);
            // With watts 0 the kWh column hides and the name and hours stay. An unpredictable
            // relay hides every cell, leaving only the notice.
            FCells[line][c]->setVisible(predictable && (c < 2 || watts > 0));
        }
    }
}

void TYearHoursTable::SetAcross(bool across) {
    if (across == FAcross) return;
    FAcross = across;
    Place();
}

void TYearHoursTable::Place() {
    // A new grid each time: a grid keeps the rows and columns it once had.
    delete FGrid;
    FGrid = new QGridLayout(this);
    FGrid->setContentsMargins(0, 0, 0, 0);
    FGrid->setHorizontalSpacing(10);
    FGrid->setVerticalSpacing(1);
    for (int line = 0; line < kLines; ++line)
        for (int c = 0; c < kColumns; ++c)
            FGrid->addWidget(FCells[line][c], FAcross ? c : line, FAcross ? line : c);
    // The notice stands alone (the cells are hidden then) in the first cell: spanning the
    // grid while hidden, it would take the spacing between the columns.
    FGrid->addWidget(FNotice, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int TYearHoursTable::DownWidth() const {
    if (FNotice->isVisibleTo(this)) return FNotice->sizeHint().width();
    int width = 0;
    for (int c = 0; c < kColumns; ++c) {
        int column = 0;
        for (const auto& line : FCells)
            if (line[c]->isVisibleTo(this)) column = std::max(column, line[c]->sizeHint().width());
        // Spacing is added only between columns that show: with watts 0 the width is the name
        // column, one spacing and the hours column, with no gap for the hidden kWh.
        if (column > 0) width += (width > 0 ? FGrid->horizontalSpacing() : 0) + column;
    }
    return width;
}

QString TYearHoursTable::Cell(int line, int column) const {
    const QLabel* cell = FCells.at(line).at(column);
    return cell->isVisibleTo(this) ? cell->text() : QString();
}

QString TYearHoursTable::Notice() const {
    return FNotice->isVisibleTo(this) ? FNotice->text() : QString();
}

}  // namespace velor
