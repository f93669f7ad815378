// The texts of a window that are cut: labels, buttons, checkboxes, radio buttons and
// group titles in view that have less room than their text needs.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace velor::test {

inline QStringList CutTexts(const QWidget& window) {
    QStringList cut;
    const auto check = [&cut](const QWidget* widget, const QString& text) {
        if (text.isEmpty() || !widget->isVisible()) return;
        const QSize needed = widget->minimumSizeHint();
        if (widget->width() < needed.width() || widget->height() < needed.height())
            cut << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                       .arg(widget->objectName(), text)
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(needed.width())
                       .arg(needed.height());
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->wordWrap()) check(label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(button, button->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) check(group, group->title());
    return cut;
}

}  // namespace velor::test
