/*
 * Builds the findings dialog in one of two forms fixed by TPurpose. Review gets a close button and
 * Ctrl+W. BeforeWrite gets an intro line, a write-anyway button that accepts the dialog and a
 * cancel button that rejects it. ShowFindings keeps its own copy of the findings, so ApplyLanguage
 * can rebuild the list in a new language. Activating an item goes through FindingChosen, which
 * maps the row back to the stored finding and emits PlaceChosen.
 */
#include "ui/main/CheckFrm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"

namespace velor {

// FPurpose is const, so the set of buttons never changes after construction; the pointers of the
// other purpose's buttons keep their null default.
TCheckForm::TCheckForm(TPurpose purpose, QWidget* parent) : QDialog(parent), FPurpose(purpose) {
    setObjectName(purpose == TPurpose::Review ? QStringLiteral("CheckForm")
                                              : QStringLiteral("CheckWriteForm"));
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    lblCheckIntro = new QLabel(this);
    lblCheckIntro->setObjectName(QStringLiteral("lblCheckIntro"));
    lblCheckIntro->setWordWrap(true);
    // The intro line exists in both forms but is only shown before a write.
    lblCheckIntro->setVisible(purpose == TPurpose::BeforeWrite);
    lvFindings = new QListWidget(this);
    lvFindings->setObjectName(QStringLiteral("lvFindings"));
    lvFindings->setWordWrap(true);
    lvFindings->setAlternatingRowColors(true);
    lblCheckGoTo = new QLabel(this);
    lblCheckGoTo->setObjectName(QStringLiteral("lblCheckGoTo"));
    lblCheckGoTo->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Each button is appended after the stretch, so the buttons sit at the right edge in the order
    // they are created.
    const auto button = [this, buttons](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    // Before a write, the dialog's result is what tells writing anyway (accepted) apart from
    // cancelling (rejected).
    if (purpose == TPurpose::BeforeWrite) {
        btnWriteAnyway = button("btnWriteAnyway");
        btnCancel = button("btnCancel");
        // Enter in the list goes to a finding; elsewhere it cancels, as nothing is written unasked.
        btnCancel->setDefault(true);
        connect(btnWriteAnyway, &QPushButton::clicked, this, &QDialog::accept);
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        btnClose = button("btnClose");
        btnClose->setAutoDefault(false);  // Enter in the list goes to a finding and leaves the list open
        connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
        auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
        connect(closeKey, &QShortcut::activated, this, &QDialog::close);
    }
    layout->addWidget(lblCheckIntro);
    layout->addWidget(lvFindings, 1);
    layout->addWidget(lblCheckGoTo);
    layout->addLayout(buttons);
    // The item is turned back into its row, which is the index into FFindings, because
    // ShowFindings adds one item per finding in order.
    connect(lvFindings, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FindingChosen(lvFindings->row(item)); });
    // The texts are set before the fit, so it works on the buttons as they will be shown; two of
    // the three pointers passed are null in either form.
    ApplyLanguage();
    FitDialogToScreen(*this, {btnWriteAnyway, btnCancel, btnClose});
}

// Runs at construction and on a language change; the buttons are checked for null because each
// form creates only some of them.
void TCheckForm::ApplyLanguage() {
    setWindowTitle(Tx(sCheckCaption));
    lblCheckIntro->setText(Tx(sCheckBeforeWrite));
    lblCheckGoTo->setText(Tx(sCheckGoTo));
    if (btnWriteAnyway) btnWriteAnyway->setText(Tx(sWriteAnyway));
    if (btnCancel) btnCancel->setText(Tx(sCancel));
    if (btnClose) btnClose->setText(Tx(sClose));
    // At construction FFindings is still empty, so this only clears the list.
    ShowFindings(FFindings);  // the findings' texts in the new language
}

void TCheckForm::ShowFindings(const std::vector<TCheckFinding>& findings) {
    FFindings = findings;
    // The row is read before clear(), which drops the selection.
    const int current = lvFindings->currentRow();
    lvFindings->clear();
    QStyle* style = QApplication::style();
    for (const TCheckFinding& finding : FFindings) {
        // Any level other than Warning gets the information icon and tooltip.
        const bool warning = CheckLevel(finding.Code) == TCheckLevel::Warning;
        auto* item = new QListWidgetItem(
            style->standardIcon(warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation),
            QString::fromStdString(CheckFindingText(finding)), lvFindings);
        item->setToolTip(Tx(warning ? sCheckWarning : sCheckInformation));
    }
    // Keeps the selection near where it was. Row 4 selected with three new findings gives row 2;
    // no selection (-1) gives row 0. The count check keeps the upper bound from going below zero,
    // and an empty list gets no selection.
    if (lvFindings->count() > 0) lvFindings->setCurrentRow(std::clamp(current, 0, lvFindings->count() - 1));
}

// Rows outside the stored findings are ignored.
void TCheckForm::FindingChosen(int row) {
    if (row < 0 || row >= int(FFindings.size())) return;
    const TCheckPlace place = FFindings[row].Place;
    // Before a write, the dialog is rejected first, so the write is cancelled and only then does
    // the window go to the finding's place.
    if (FPurpose == TPurpose::BeforeWrite) reject();
    emit PlaceChosen(place);
}

}  // namespace velor
