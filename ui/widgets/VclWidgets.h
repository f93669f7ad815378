// Small Qt Widgets helpers with the semantics the windows rely on: a radio group
// whose programmatic selection runs its click handler, a spin edit that limits
// its value on focus loss and restores its entry value when left empty, and a
// drop-down list addressed by index or text.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QSpinBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace velor {

// Group box with one radio button per item. `Click` is emitted whenever the
// selection changes, by the user or by `SetItemIndex`; selecting the item that
// is already selected emits nothing. Changing the items keeps the index (limited
// to the new count) without emitting `Click`.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);

    int Count() const { return int(FItems.size()); }
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& items);
    void SetItemText(int index, const QString& text);
    void InsertItem(int index, const QString& text);
    void RemoveItem(int index);

    // Buttons are laid out column by column, top to bottom.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }

    // The radio button of item `index` (for tests and focus); nullptr out of range.
    QRadioButton* Button(int index) const;

signals:
    void Click();

private:
    void Rebuild();
    void ButtonToggled(int id, bool checked);

    QStringList FItems;
    QList<QRadioButton*> FButtons;
    QButtonGroup* FGroup;
    QGridLayout* FGrid;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
};

// Spin edit: any integer may be typed; leaving the field limits it to the range,
// and leaving it empty gives back the value it had when it got the focus. The
// value set by program is limited to the range at once. No context menu.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    TSpinEdit(int minValue, int maxValue, int value, QWidget* parent = nullptr);

    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    void SetRange(int minValue, int maxValue) { setRange(minValue, maxValue); }
    // The value the field had when it last got the focus.
    int EntryValue() const { return FEntryValue; }
    // What leaving the field does; called from the focus-out handler.
    void CheckValue();
    // The text field (tests type into it).
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int FEntryValue = 0;
};

// Drop-down list (no editing). `Change` is emitted only when the user picks an
// entry, like the classic drop-down list; selecting by program is silent.
class TComboList : public QComboBox {
    Q_OBJECT
public:
    explicit TComboList(QWidget* parent = nullptr);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // Selects the first entry equal to `text`; none when no entry matches.
    // Returns the index selected (-1 for none).
    int SelectText(const QString& text);
    QString Text() const { return currentText(); }
    QStringList Items() const;
    // Replaces the entries, keeping the selected index where it still exists.
    void SetItems(const QStringList& items);

signals:
    void Change();
    // The list is about to drop down.
    void DropDown();

protected:
    void showPopup() override;
};

}  // namespace velor
