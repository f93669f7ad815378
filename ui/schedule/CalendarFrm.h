// The holiday calendar window: 16 rows of type, feast, month and day. It edits
// the rows only; the owner writes them back however the window was closed.
#pragma once

#include <QDialog>
#include <array>

#include "schedule/HolidayRows.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace velor {

class TComboList;
class TSpinEdit;

class TCalendarForm : public QDialog {
    Q_OBJECT
public:
    // Loads the rows from `holidays` (FormCreate).
    explicit TCalendarForm(const THolidays& holidays, QWidget* parent = nullptr);

    // The rows as the controls hold them, and their write-back into `holidays`.
    THolidayRow Row(int index) const;
    void StoreRows(THolidays& holidays) const;

    // btnCalendarClick: opens the window modally, then stores its rows whatever the
    // way it was closed.
    static void Edit(THolidays& holidays, QWidget* parent);

private:
    void cbHolidayType1Select();
    void btnDefaultClick();
    void btnStatutoryClick();
    void ApplyHolidaySet(THolidaySet set);
    void SetRow(int index, const THolidayRow& row);
    void ApplyVisibility(int index);

    QGroupBox* gbHolidays;
    QLabel *lblHolidayType, *lblMovingHoliday, *lblHolidayMonth, *lblHolidayDay;
    std::array<QLabel*, kHolidayCount> lblHolidayNo{};
    std::array<TComboList*, kHolidayCount> cbHolidayType{};
    std::array<TComboList*, kHolidayCount> cbMovingHoliday{};
    std::array<TSpinEdit*, kHolidayCount> speHolidayMonth{};
    std::array<TSpinEdit*, kHolidayCount> speHolidayDay{};
    QPushButton *btnDefault, *btnStatutory, *btnClose;
};

}  // namespace velor
