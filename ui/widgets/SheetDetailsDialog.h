// The small dialog that asks for the programming sheet's site, customer and
// installer, and each relay's load, before the sheet is printed or exported.
#pragma once

#include <QDialog>
#include <array>

#include "app/SheetDetails.h"

class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace velor {

class TSheetDetailsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetDetailsDialog(const TSheetDetails& details, QWidget* parent = nullptr);

    // The fields as typed, each one line of limited length.
    TSheetDetails Details() const;

    QLineEdit* edtSite;
    QLineEdit* edtCustomer;
    QLineEdit* edtInstaller;
    std::array<QSpinBox*, kRelayCount> spnWatts{};  // 0 shows "brak"
    QDialogButtonBox* btnsSheet;
};

}  // namespace velor
