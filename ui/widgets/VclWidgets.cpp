/*
 * Implements the three widget helpers on top of Qt. TRadioGroup keeps its texts in FItems and its
 * selection in FItemIndex, and Rebuild makes the button group's buttons match them. FUpdating
 * stops toggles caused by the group's own rebuilding from being reported as clicks. TSpinEdit
 * replaces QSpinBox's validation so any integer may be typed, and settles the value when the field
 * loses focus. TComboList turns activation into Change and the opening of the list into DropDown.
 */
#include "ui/widgets/VclWidgets.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

#include "ui/widgets/AccessibleComboList.h"

namespace velor {

// --- TRadioGroup ---------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), FGroup(new QButtonGroup(this)), FGrid(new QGridLayout(this)) {
    // Button ids are their indices (see Rebuild), so an id from idToggled is an index into FItems.
    FGroup->setExclusive(true);
    FGrid->setContentsMargins(6, 4, 6, 4);
    FGrid->setVerticalSpacing(2);
    // idToggled fires for unchecks as well as checks; ButtonToggled keeps only the check.
    connect(FGroup, &QButtonGroup::idToggled, this, &TRadioGroup::ButtonToggled);
}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : TRadioGroup(parent) {
    setTitle(title);
    SetItems(items);
}

void TRadioGroup::SetItemIndex(int index) {
    // For example, with three items, 7 becomes 2 and -5 becomes -1.
    index = std::clamp(index, -1, Count() - 1);
    if (index == FItemIndex) return;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button directly.
        FUpdating = true;
        // Exclusivity is turned off only for the uncheck, with FUpdating set so the toggle is not
        // reported.
        FGroup->setExclusive(false);
        if (FItemIndex >= 0) FButtons[FItemIndex]->setChecked(false);
        FGroup->setExclusive(true);
        FUpdating = false;
        FItemIndex = -1;  // no item clicked, so no Click
        return;
    }
    // FItemIndex is not set here. The toggle goes through ButtonToggled, which sets it and emits
    // Click.
    FButtons[index]->setChecked(true);  // ButtonToggled emits Click
}

void TRadioGroup::ButtonToggled(int id, bool checked) {
    // Ignored: unchecks, toggles made while rebuilding, and a re-check of the current item.
    if (FUpdating || !checked || id == FItemIndex) return;
    FItemIndex = id;
    emit Click();
}

void TRadioGroup::SetItems(const QStringList& items) {
    FItems = items;
    // The index is limited to the new count; for example, 4 with two new items gives 1, and an
    // empty list gives -1. Rebuild sets FUpdating, so no Click is emitted.
    FItemIndex = std::min(FItemIndex, Count() - 1);
    Rebuild();
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    // Out-of-range indices are ignored. The button count does not change, so no rebuild is needed.
    if (index < 0 || index >= Count()) return;
    FItems[index] = text;
    FButtons[index]->setText(text);
}

void TRadioGroup::InsertItem(int index, const QString& text) {
    // Clamped to 0..Count, so an index past the end appends the item.
    index = std::clamp(index, 0, Count());
    FItems.insert(index, text);
    Rebuild();
}

void TRadioGroup::RemoveItem(int index) {
    if (index < 0 || index >= Count()) return;
    FItems.removeAt(index);
    // The selection stays put unless it now lies past the last item.
    FItemIndex = std::min(FItemIndex, Count() - 1);
    Rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    // At least one column, so the row count in Rebuild never divides by zero.
    FColumns = std::max(1, columns);
    Rebuild();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < FButtons.size() ? FButtons[index] : nullptr;
}

void TRadioGroup::Rebuild() {
    FUpdating = true;
    // Surplus buttons are removed from the end, so every remaining button keeps an id equal to its
    // index.
    while (FButtons.size() > Count()) {
        QRadioButton* button = FButtons.takeLast();
        FGroup->removeButton(button);
        delete button;
    }
    while (FButtons.size() < Count()) {
        auto* button = new QRadioButton(this);
        FGroup->addButton(button, int(FButtons.size()));
        FButtons.append(button);
    }
    for (int i = 0; i < Count(); ++i) {
        // Each button is taken out of the grid before all are placed again, so a button can move
        // to a new cell when the column count changes.
        FGrid->removeWidget(FButtons[i]);
        FButtons[i]->setText(FItems[i]);
    }
    // Rows are rounded up and filled column by column. For example, five items in two columns give
    // three rows, and item 3 goes to row 0, column 1.
    const int rows = (Count() + FColumns - 1) / FColumns;
    for (int i = 0; i < Count(); ++i)
        FGrid->addWidget(FButtons[i], i % std::max(rows, 1), i / std::max(rows, 1));
    // Exclusivity is off so that every button can be unchecked when FItemIndex is -1.
    FGroup->setExclusive(false);
    for (int i = 0; i < Count(); ++i) FButtons[i]->setChecked(i == FItemIndex);
    FGroup->setExclusive(true);
    FUpdating = false;
}

// --- TSpinEdit -----------------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    // When editing finishes on text that is not valid, Qt clamps it to the nearest bound rather
    // than restoring the last value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
}

TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget* parent) : TSpinEdit(parent) {
    setRange(minValue, maxValue);
    setValue(value);
    // Read back after setValue, so it is the value after clamping; for example, 150 in 0..100
    // gives 100.
    FEntryValue = this->value();
}

QValidator::State TSpinEdit::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    // Spaces, one optional sign and digits only; letters are rejected as they are typed.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d*\\s*$"));
    if (!number.match(input).hasMatch()) return QValidator::Invalid;
    bool ok = false;
    const int v = input.trimmed().toInt(&ok);
    if (!ok) return QValidator::Intermediate;  // empty or a lone sign
    // An out-of-range number is Intermediate, not Invalid. With range 10..50, "5" must be allowed
    // on the way to "50".
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
    bool ok = false;
    // Parsed as long long so that a number beyond the int range is still clamped, for example to
    // maximum().
    const long long v = input.trimmed().toLongLong(&ok);
    if (ok) input = QString::number(std::clamp<long long>(v, minimum(), maximum()));
}

void TSpinEdit::CheckValue() {
    const QString text = cleanText().trimmed();
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    // Empty text or a lone sign gives back the entry value, and a number is clamped to the range.
    // Anything else keeps the current value.
    if (text.isEmpty() || (!ok && (text == u"-" || text == u"+")))
        setValue(FEntryValue);
    else if (ok)
        setValue(int(std::clamp<long long>(v, minimum(), maximum())));
    else
        setValue(value());
    // The text is rewritten even when the value did not change, so the typed text is replaced by
    // the settled value.
    lineEdit()->setText(textFromValue(value()));
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    // Recorded for CheckValue, which restores it when the field is left empty.
    FEntryValue = value();
    QSpinBox::focusInEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // The value is settled before QSpinBox's own focus-out handling runs.
    CheckValue();
    QSpinBox::focusOutEvent(event);
}

// --- TComboList ----------------------------------------------------------------

TComboList::TComboList(QWidget* parent) : QComboBox(parent) {
    TAccessibleComboList::Install();
    setEditable(false);
    // activated comes only from the user's choice, not from setCurrentIndex, so selecting by
    // program emits no Change.
    connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

void TComboList::SetItemIndex(int index) {
    // Any out-of-range index clears the selection.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

int TComboList::SelectText(const QString& text) {
    // Exact, case-sensitive match. When nothing matches, -1 clears the selection.
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    return index;
}

void TComboList::showPopup() {
    // DropDown is emitted before the list opens, so a handler can change the entries first.
    emit DropDown();
    QComboBox::showPopup();
}

QStringList TComboList::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void TComboList::SetItems(const QStringList& items) {
    const int index = currentIndex();
    // The selection signals stay quiet while the entries are replaced.
    const QSignalBlocker blocker(this);
    // With the same count, the texts are replaced in place and the selection is left untouched.
    if (count() == items.size()) {
        for (int i = 0; i < count(); ++i) setItemText(i, items[i]);
        return;
    }
    clear();
    addItems(items);
    // For example, index 3 with two new entries becomes -1; index 1 stays 1.
    setCurrentIndex(index < count() ? index : -1);
}

}  // namespace velor
