/*
 * Builds the journal dialog and fills its list from the journal, filtered by the words in the
 * filter box. Fill rebuilds the rows and keeps the same entry current. It finds that entry by the
 * entry number stored in each row's first column, and Chosen maps the current row back to an entry
 * through FJournal.Find. UpdateButtons enables the four entry buttons only when the chosen entry
 * carries an image. The buttons only raise signals; other code acts on them.
 */
#include "ui/main/JournalFrm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "app/JournalFilter.h"
#include "core/FirmwareVersion.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"

namespace velor {
namespace {

// The order here is the order of the row texts built in Fill and of the headers, and its size sets
// the tree's column count.
constexpr std::array kColumns{sJournalColNumber, sJournalColTime,   sJournalColOperation, sJournalColResult,
                              sJournalColPort,   sJournalColDevice, sJournalColSite,      sJournalColFile};

// A value outside the four cases falls out of the switch and gives an empty text.
QString OperationText(TJournalOperation operation) {
    switch (operation) {
        case TJournalOperation::Read: return Tx(sJournalOpRead);
        case TJournalOperation::Write: return Tx(sJournalOpWrite);
        case TJournalOperation::Verify: return Tx(sJournalOpVerify);
        case TJournalOperation::ClockSet: return Tx(sJournalOpClock);
    }
    return {};
}

// Only failed writes add progress: the packet reached over the packet count, for example "(12/40)"
// after the failed result text.
QString ResultText(const TJournalEntry& entry) {
    switch (entry.Result) {
        case TJournalResult::Ok: return Tx(sJournalResultOk);
        case TJournalResult::Cancelled: return Tx(sJournalResultCancelled);
        case TJournalResult::Failed: break;
    }
    QString text = Tx(sJournalResultFailed);
    if (entry.Operation == TJournalOperation::Write)
        text += QStringLiteral(" (%1/%2)").arg(entry.Packet).arg(entry.Packets);
    return text;
}

// A firmware of 0 adds nothing, so the text is just the device name.
QString DeviceText(const TJournalEntry& entry) {
    QString text = QString::fromStdString(entry.DeviceName);
    if (entry.Firmware != 0)
        text += QLatin1Char(' ') + QString::fromStdString(FirmwareVersionText(entry.Firmware));
    return text;
}

// Only the object name is set here; the caption comes later from ApplyLanguage.
QPushButton* MakeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TJournalForm::TJournalForm(const std::string& folder, QWidget* parent) : QDialog(parent), FJournal(folder) {
    setObjectName(QStringLiteral("JournalForm"));
    resize(820, 480);
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    lblJournalFilter = new QLabel(this);
    lblJournalFilter->setObjectName(QStringLiteral("lblJournalFilter"));
    edJournalFilter = new QLineEdit(this);
    edJournalFilter->setObjectName(QStringLiteral("edJournalFilter"));
    lblJournalFilter->setBuddy(edJournalFilter);
    filterRow->addWidget(lblJournalFilter);
    filterRow->addWidget(edJournalFilter, 1);
    tvJournal = new QTreeWidget(this);
    tvJournal->setObjectName(QStringLiteral("tvJournal"));
    tvJournal->setColumnCount(int(kColumns.size()));
    tvJournal->setRootIsDecorated(false);
    tvJournal->setUniformRowHeights(true);
    tvJournal->setAllColumnsShowFocus(true);
    lblJournalProblem = new QLabel(this);
    lblJournalProblem->setObjectName(QStringLiteral("lblJournalProblem"));
    lblJournalProblem->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    btnJournalLoad = MakeButton(this, "btnJournalLoad");
    btnJournalCompare = MakeButton(this, "btnJournalCompare");
    btnJournalSave = MakeButton(this, "btnJournalSave");
    btnJournalWrite = MakeButton(this, "btnJournalWrite");
    btnClose = MakeButton(this, "btnClose");
    for (QPushButton* button : {btnJournalLoad, btnJournalCompare, btnJournalSave, btnJournalWrite})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(filterRow);
    layout->addWidget(tvJournal, 1);
    layout->addWidget(lblJournalProblem);
    layout->addLayout(buttons);
    // The filter box is followed by the list, so Tab moves from typing to choosing.
    setTabOrder(edJournalFilter, tvJournal);

    // Every edit of the filter rebuilds the list at once.
    connect(edJournalFilter, &QLineEdit::textChanged, this, &TJournalForm::Fill);
    connect(tvJournal, &QTreeWidget::currentItemChanged, this, &TJournalForm::UpdateButtons);
    // Activating a row does the same as the load button.
    connect(tvJournal, &QTreeWidget::itemActivated, this, &TJournalForm::LoadRequested);
    connect(btnJournalLoad, &QPushButton::clicked, this, &TJournalForm::LoadRequested);
    connect(btnJournalCompare, &QPushButton::clicked, this, &TJournalForm::CompareRequested);
    connect(btnJournalSave, &QPushButton::clicked, this, &TJournalForm::SaveRequested);
    connect(btnJournalWrite, &QPushButton::clicked, this, &TJournalForm::WriteRequested);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QDialog::close);
    ApplyLanguage();
    Fill();
    // This runs after the captions are set, so the buttons it is given have their final texts.
    FitDialogToScreen(*this, {btnJournalLoad, btnJournalCompare, btnJournalSave, btnJournalWrite, btnClose});
}

void TJournalForm::ApplyLanguage() {
    setWindowTitle(Tx(sJournalCaption));
    lblJournalFilter->setText(Tx(sJournalFilterLabel));
    ShowNamedClearButton(edJournalFilter);
    edJournalFilter->setAccessibleName(Tx(sJournalFilterName));
    tvJournal->setAccessibleName(Tx(sJournalListName));
    QStringList headers;
    // The headers follow kColumns, so they line up with the row texts in Fill.
    for (const TextId id : kColumns) headers << Tx(id);
    tvJournal->setHeaderLabels(headers);
    btnJournalLoad->setText(Tx(sJournalLoad));
    btnJournalCompare->setText(Tx(sJournalCompare));
    btnJournalSave->setText(Tx(sJournalSaveAs));
    btnJournalWrite->setText(Tx(sJournalWrite));
    btnClose->setText(Tx(sClose));
    // Refilling rebuilds the operation, result and header texts in the new language.
    Fill();
}

void TJournalForm::Reload() {
    FJournal.Reload();
    Fill();
}

void TJournalForm::Fill() {
    const TJournalEntry* chosen = Chosen();
    // 0 stands for "nothing chosen".
    const uint64_t keep = chosen ? chosen->Number : 0;
    tvJournal->clear();
    TJournalFilter filter;
    filter.Words = edJournalFilter->text().toStdString();
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* current = nullptr;
    for (const TJournalEntry* entry : FilterJournal(FJournal.Entries(), filter)) {
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(entry->Number), QString::fromStdString(DateTimeText(entry->Time)),
            OperationText(entry->Operation), ResultText(*entry), QString::fromStdString(entry->Port),
            DeviceText(*entry), QString::fromStdString(entry->Site), QString::fromStdString(entry->File)});
        // The row keeps its entry number, so Chosen finds the entry whatever the filter or row
        // order.
        item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(entry->Number));
        // The first row is current until a row with the kept number replaces it. For rows 9, 8, 7
        // with 8 chosen, row 9 is taken first and then row 8. If the filter drops 8, row 9 stays
        // current.
        if (entry->Number == keep || !current) current = item;
        items << item;
    }
    tvJournal->addTopLevelItems(items);
    // Every column but the last is fitted to its contents.
    for (int column = 0; column + 1 < tvJournal->columnCount(); ++column)
        tvJournal->resizeColumnToContents(column);
    if (current) tvJournal->setCurrentItem(current);
    lblJournalProblem->setText(QString::fromStdString(FJournal.ReadProblem()));
    // The problem line shows only when reading the journal reported something.
    lblJournalProblem->setVisible(!FJournal.ReadProblem().empty());
    // This is called directly because an empty list gets no current item, so no change signal
    // enables or disables the buttons.
    UpdateButtons();
}

const TJournalEntry* TJournalForm::Chosen() const {
    const QTreeWidgetItem* item = tvJournal->currentItem();
    // The stored number is looked up again in the journal; there is no entry when no row is
    // current.
    return item ? FJournal.Find(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

void TJournalForm::UpdateButtons() {
    const TJournalEntry* entry = Chosen();
    // An entry without image bytes offers none of the four actions.
    const bool image = entry && entry->ImageSize > 0;
    for (QPushButton* button : {btnJournalLoad, btnJournalCompare, btnJournalSave, btnJournalWrite})
        button->setEnabled(image);
}

}  // namespace velor
