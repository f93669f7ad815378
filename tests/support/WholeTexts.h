// The texts of a window that are cut: labels, buttons, checkboxes, radio buttons and
// group titles in view that have less room than their text needs.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace velor::test {

inline QStringList CutTexts(const QWidget& window) {
    QStringList cut;
    const auto check = [&cut](const QWidget* widget, const QString& text, QSize room, QSize needed) {
        if (text.isEmpty() || !widget->isVisible()) return;
        if (room.width() < needed.width() || room.height() < needed.height())
            cut << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                       .arg(widget->objectName(), text)
                       .arg(room.width())
                       .arg(room.height())
                       .arg(needed.width())
                       .arg(needed.height());
    };
    const auto whole = [&check](const QWidget* widget, const QString& text) {
        check(widget, text, widget->size(), widget->minimumSizeHint());
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->wordWrap()) whole(label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // A push button's least size is the style's, wider than most texts: its text
        // needs the room inside the frame.
        if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            const QRect inside = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            check(push, push->text(), inside.size(),
                  push->fontMetrics().size(Qt::TextShowMnemonic, push->text()));
        } else {
            whole(button, button->text());
        }
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) whole(group, group->title());
    return cut;
}

}  // namespace velor::test
