#include "ui/widgets/SheetDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"

namespace velor {

TSheetDetailsDialog::TSheetDetailsDialog(const TSheetDetails& details, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheetDetailsDialog"));
    setWindowTitle(Tx(sSheetDetailsCaption));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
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
    btnsSheet = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnsSheet->setObjectName(QStringLiteral("btnsSheet"));
    btnsSheet->button(QDialogButtonBox::Cancel)->setText(Tx(sCancel));
    layout->addLayout(fields);
    layout->addWidget(btnsSheet);
    connect(btnsSheet, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnsSheet, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FitDialogToScreen(*this, {btnsSheet});
}

TSheetDetails TSheetDetailsDialog::Details() const {
    return {SheetDetailText(edtSite->text().toStdString()),
            SheetDetailText(edtCustomer->text().toStdString()),
            SheetDetailText(edtInstaller->text().toStdString())};
}

}  // namespace velor
