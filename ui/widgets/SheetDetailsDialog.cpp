/*
 * Builds the details form from a TSheetDetails and reads it back. The constructor fills three
 * one-line edits and one spin box per relay, and Details() builds a new TSheetDetails from what
 * the controls hold. OK closes the dialog with accept and Cancel with reject.
 */
#include "ui/widgets/SheetDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"

namespace velor {

TSheetDetailsDialog::TSheetDetailsDialog(const TSheetDetails& details, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheetDetailsDialog"));
    setWindowTitle(Tx(sSheetDetailsCaption));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    // Each edit is parented to the dialog and limited to kSheetDetailLength characters. It is at
    // least 40 average characters wide. The pointer is returned so it can be kept in the public
    // member that Details() reads.
    const auto field = [&](const char* name, TextId label, const std::string& value) {
        auto* edit = new QLineEdit(QString::fromStdString(value), this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(int(kSheetDetailLength));
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        fields->addRow(Tx(label), edit);
        return edit;
    };
    edtSite = field("edtSite", sSheetSite, details.Site);
    edtCustomer = field("edtCustomer", sSheetCustomer, details.Customer);
    edtInstaller = field("edtInstaller", sSheetInstaller, details.Installer);
    // The three loads side by side, so that the dialog stays as narrow as its fields.
    auto* loads = new QHBoxLayout;
    // One spin box per relay, in relay order, so that spnWatts[r] matches details.Watts[r] both
    // here and in Details().
    for (int r = 0; r < kRelayCount; ++r) {
        auto* watts = new QSpinBox(this);
        watts->setObjectName(QStringLiteral("spnWatts%1").arg(r + 1));
        watts->setRange(0, kMaxWatts);
        watts->setSuffix(QStringLiteral(" W"));
        // The special text replaces "0 W" at the range minimum, so a relay with no load reads as a
        // word rather than a number.
        watts->setSpecialValueText(Tx(sSheetWattsNone));
        watts->setToolTip(TxF(sRelayTab, r + 1));
        NameControl(watts, {TxF(sRelayTab, r + 1), Tx(sAccLoad)});
        // Set after setRange. Otherwise the stored load would be clamped to the spin box's default
        // range before the real limit applied.
        watts->setValue(details.Watts[r]);
        watts->setMinimumWidth(fontMetrics().averageCharWidth() * 8);  // narrower on a small screen
        loads->addWidget(watts, 1);
        spnWatts[r] = watts;
    }
    fields->addRow(Tx(sSheetWatts), loads);
    btnsSheet = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnsSheet->setObjectName(QStringLiteral("btnsSheet"));
    // Only Cancel is retitled from the text table; OK keeps Qt's standard text.
    btnsSheet->button(QDialogButtonBox::Cancel)->setText(Tx(sCancel));
    layout->addLayout(fields);
    layout->addWidget(btnsSheet);
    connect(btnsSheet, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnsSheet, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called last, once every row and the button box are in the layout.
    FitDialogToScreen(*this, {btnsSheet});
}

TSheetDetails TSheetDetailsDialog::Details() const {
    // The three texts fill the struct's first three members in declaration order. Each passes
    // through SheetDetailText first; Watts is filled from the spin boxes below.
    TSheetDetails details{SheetDetailText(edtSite->text().toStdString()),
                          SheetDetailText(edtCustomer->text().toStdString()),
                          SheetDetailText(edtInstaller->text().toStdString())};
    for (int r = 0; r < kRelayCount; ++r) details.Watts[r] = spnWatts[r]->value();
    return details;
}

}  // namespace velor
