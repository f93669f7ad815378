// Small helpers the pages and the window build their controls with: every control
// gets its design name as its object name.
#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSizePolicy>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/PageRules.h"
#include "core/SettingsLimits.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

template <class W>
W* Make(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

inline TSpinEdit* MakeSpin(QWidget* parent, const QString& name, TRange range, int value) {
    auto* spin = new TSpinEdit(range.Min, range.Max, value, parent);
    spin->setObjectName(name);
    spin->setMinimumWidth(70);
    return spin;
}

inline QStringList ToQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    return list;
}

// A group with a form of label + field rows.
inline QFormLayout* FormIn(QWidget* group) {
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(4);
    return form;
}

// A label + field row; the label is the field's buddy, so that its mnemonic and a
// screen reader both lead to the field.
inline void AddRow(QFormLayout* form, QLabel* label, QWidget* field) {
    label->setBuddy(field);
    form->addRow(label, field);
}

inline void KeepSpaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Gives `control` the focus for a broken rule; a radio group takes it on its
// selected button.
inline void FocusControl(QWidget* control) {
    if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        QWidget* button = group->Button(std::max(group->ItemIndex(), 0));
        control = button ? button : control;
    }
    control->setFocus(Qt::OtherFocusReason);
}

// The control a page gives the focus for each target it holds.
struct TFocusEntry {
    TFocusTarget Target;
    QWidget* Control;
};

// Focuses the control `targets` names for `target`; false when the page holds none.
inline bool FocusTarget(std::initializer_list<TFocusEntry> targets, TFocusTarget target) {
    for (const TFocusEntry& entry : targets) {
        if (entry.Target != target) continue;
        FocusControl(entry.Control);
        return true;
    }
    return false;
}

}  // namespace velor
