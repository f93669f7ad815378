/*
 * Supplies the accessibility interface for combo boxes of the class velor::TComboList. The value
 * is the entry shown, the name comes from the widget interface, and the show-menu and press
 * actions open the popup. Install registers the factory once, and the factory answers only for
 * that class name.
 */
#include "ui/widgets/AccessibleComboList.h"

#include <QComboBox>

namespace velor {
namespace {

QAccessibleInterface* ComboListFactory(const QString& className, QObject* object) {
    // Other class names get nullptr, so Qt's own interfaces serve them.
    if (className != QLatin1String("velor::TComboList")) return nullptr;
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo ? new TAccessibleComboList(combo) : nullptr;
}

}  // namespace

TAccessibleComboList::TAccessibleComboList(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* TAccessibleComboList::Combo() const {
    return static_cast<QComboBox*>(widget());
}

QString TAccessibleComboList::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Combo()->currentText();
    return QAccessibleWidget::text(t);  // the name: accessibleName, else the buddy label
}

QStringList TAccessibleComboList::actionNames() const {
    return QAccessibleWidget::actionNames() << showMenuAction();
}

void TAccessibleComboList::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction())
        Combo()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

void TAccessibleComboList::Install() {
    // The static initialiser runs once, so repeated Install calls never register the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(&ComboListFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace velor
