// What assistive technology reads of a TComboList: its name is its label (the
// accessible name, else the buddy label), its value the entry shown. Qt's own
// combo box interface names a combo box on Linux by its value ("A", "+1",
// "/dev/ttyS0"), which tells a screen reader user nothing about the field.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace velor {

class TAccessibleComboList : public QAccessibleWidget {
public:
    explicit TAccessibleComboList(QComboBox* combo);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes every TComboList use this interface; idempotent.
    static void Install();

private:
    QComboBox* Combo() const;
};

}  // namespace velor
