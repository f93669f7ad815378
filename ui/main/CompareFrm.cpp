/*
 * Builds the comparison window: a label naming source B, a one-column tree of differences, three
 * request buttons and a close button. The request buttons only emit signals. The main window
 * fetches B and then calls ShowComparison, which runs CompareConfigurations on A and B and groups
 * the resulting differences under area headings. ApplyLanguage sets the fixed texts.
 */
#include "ui/main/CompareFrm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"

namespace velor {

TCompareForm::TCompareForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CompareForm"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    lblCompared = new QLabel(this);
    lblCompared->setObjectName(QStringLiteral("lblCompared"));
    tvDifferences = new QTreeWidget(this);
    tvDifferences->setObjectName(QStringLiteral("tvDifferences"));
    // With one column and no header, the tree reads as a plain outline of areas and differences.
    tvDifferences->setColumnCount(1);
    tvDifferences->header()->hide();
    auto* buttons = new QHBoxLayout;
    btnCompareFile = new QPushButton(this);
    btnCompareFile->setObjectName(QStringLiteral("btnCompareFile"));
    btnCompareDevice = new QPushButton(this);
    btnCompareDevice->setObjectName(QStringLiteral("btnCompareDevice"));
    btnCompareJournal = new QPushButton(this);
    btnCompareJournal->setObjectName(QStringLiteral("btnCompareJournal"));
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnCompareFile);
    buttons->addWidget(btnCompareDevice);
    buttons->addWidget(btnCompareJournal);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addWidget(lblCompared);
    layout->addWidget(tvDifferences, 1);
    layout->addLayout(buttons);
    // Clicks are passed on as the window's own signals; the window holds no configuration of its
    // own.
    connect(btnCompareFile, &QPushButton::clicked, this, &TCompareForm::FileRequested);
    connect(btnCompareDevice, &QPushButton::clicked, this, &TCompareForm::DeviceRequested);
    connect(btnCompareJournal, &QPushButton::clicked, this, &TCompareForm::JournalRequested);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Ctrl+W closes the window in front, this one included.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QDialog::close);
    // The texts are set before the buttons are fitted.
    ApplyLanguage();
    FitDialogToScreen(*this, {btnCompareFile, btnCompareDevice, btnCompareJournal, btnClose});
}

// lblCompared is not set here: it carries the source's name and only ShowComparison fills it.
void TCompareForm::ApplyLanguage() {
    setWindowTitle(Tx(sCompareCaption));
    btnCompareFile->setText(Tx(sCompareWithFile));
    btnCompareDevice->setText(Tx(sCompareWithDevice));
    btnCompareJournal->setText(Tx(sJournalMenu));
    btnCompareJournal->setToolTip(Tx(sTipJournal));
    btnClose->setText(Tx(sClose));
}

void TCompareForm::ShowComparison(const TCompareSide& a, const TCompareSide& b, const QString& source) {
    // The source's name goes into the sCompareAgainst text through FormatText.
    lblCompared->setText(QString::fromStdString(FormatText(Text(sCompareAgainst), {source.toStdString()})));
    tvDifferences->clear();
    const std::vector<TConfigDifference> differences = CompareConfigurations(a, b);
    // With no differences, the tree holds only the identical notice, because the loop below adds
    // nothing.
    if (differences.empty()) tvDifferences->addTopLevelItem(new QTreeWidgetItem({Tx(sCompareIdentical)}));
    QTreeWidgetItem* area = nullptr;
    for (const TConfigDifference& difference : differences) {
        const QString title = QString::fromStdString(AreaTitle(difference));
        // A new heading starts only when the area title differs from the previous difference's.
        // Titles A, A, B, A give three headings (A, B, A), so differences of one area must come in
        // a row to share a heading.
        if (!area || area->text(0) != title) {
            area = new QTreeWidgetItem({title});
            tvDifferences->addTopLevelItem(area);
        }
        area->addChild(new QTreeWidgetItem({QString::fromStdString(difference.Text)}));
    }
    // Every area is expanded so that each difference is visible without opening headings.
    tvDifferences->expandAll();
}

}  // namespace velor
