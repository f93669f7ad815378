// What a screen reader gets from a window: its interactive controls with their
// accessible names, found by walking the accessible tree as assistive technology does.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace velor::test {

struct TAccessibleControl {
    QAccessible::Role Role;
    QString Name;
    QString Group;  // a radio button's group, which tells it apart from the same text elsewhere
    QString ObjectName;
};

inline bool IsInteractive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::Slider:
        case QAccessible::Dial: return true;
        default: return false;
    }
}

inline void CollectControls(QAccessibleInterface* node, QList<TAccessibleControl>& controls, int depth = 0) {
    if (!node || depth > 64) return;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        if (IsInteractive(child->role())) {
            QObject* object = child->object();
            const QString group =
                child->role() == QAccessible::RadioButton ? node->text(QAccessible::Name) : QString();
            controls.push_back({child->role(), child->text(QAccessible::Name), group,
                                object ? object->objectName() : QString()});
        }
        CollectControls(child, controls, depth + 1);
    }
}

// The interactive controls under `window`, hidden ones too: a page or a group not
// shown now is shown once its mode is chosen.
inline QList<TAccessibleControl> InteractiveControls(QWidget* window) {
    QList<TAccessibleControl> controls;
    CollectControls(QAccessible::queryAccessibleInterface(window), controls);
    return controls;
}

// One line per control that has no name or shares it with another control of the
// window; empty when every control is told apart.
inline QStringList NameFaults(const QList<TAccessibleControl>& controls) {
    QMap<QString, QStringList> owners;
    for (const TAccessibleControl& c : controls)
        if (!c.Name.trimmed().isEmpty()) owners[c.Group + u'\n' + c.Name] << c.ObjectName;
    QStringList faults;
    for (const TAccessibleControl& c : controls) {
        const QString where = QStringLiteral("%1 (role %2)").arg(c.ObjectName).arg(int(c.Role));
        if (c.Name.trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + where;
        else if (owners[c.Group + u'\n' + c.Name].size() > 1)
            faults << QStringLiteral("shared name \"%1\": %2").arg(c.Name, where);
    }
    return faults;
}

}  // namespace velor::test
