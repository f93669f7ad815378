// The small dialog that asks for the programming sheet's site, customer and
// installer before the sheet is printed or exported.
#pragma once

#include <QDialog>

#include "schedule/SheetWords.h"

class QDialogButtonBox;
class QLineEdit;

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
    QDialogButtonBox* btnsSheet;
};

}  // namespace velor
