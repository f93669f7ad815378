// One relay's closed hours in a year beside (or under) its year picture: a line per
// month and the year, with the kWh of its load where it has one, or why there are no
// numbers.
#pragma once

#include <QWidget>
#include <array>

#include "app/YearlyHours.h"

class QGridLayout;
class QLabel;

namespace velor {

class TYearHoursTable : public QWidget {
public:
    // Lines of the table: the headings, the twelve months, the year.
    static constexpr int kLines = 1 + kMonthCount + 1;
    // Columns: the month, the hours, the kWh.
    static constexpr int kColumns = 3;

    explicit TYearHoursTable(QWidget* parent = nullptr);

    // `watts` 0: no load, no kWh.
    void SetHours(const TYearlyHours& hours, int relay, int watts);
    // Months across (under a picture) or down (beside it).
    void SetAcross(bool across);
    bool Across() const { return FAcross; }
    // The width the table takes with the months down.
    int DownWidth() const;

    // The text of a cell; empty where the cell is not shown.
    QString Cell(int line, int column) const;
    // Why there are no numbers; empty when there are.
    QString Notice() const;

private:
    void Place();

    QGridLayout* FGrid = nullptr;
    std::array<std::array<QLabel*, kColumns>, kLines> FCells{};
    QLabel* FNotice;
    bool FAcross = false;
};

}  // namespace velor
