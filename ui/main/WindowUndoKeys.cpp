/*
 * Keeps the undo and redo keys for one window's shortcuts. A filter on the whole application
 * catches the ShortcutOverride that a focused control of that window sends for these keys and
 * declines it, so the key then goes to the window's shortcuts.
 */
#include "ui/main/WindowUndoKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velor {

QList<QKeySequence> UndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> RedoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

TWindowUndoKeys::TWindowUndoKeys(QWidget* window) : QObject(window), FWindow(window) {
    // The filter goes on the application because the ShortcutOverride reaches the focused control,
    // not the window.
    qApp->installEventFilter(this);
}

bool TWindowUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FWindow) return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    const QList<QKeySequence> keys = UndoKeys() + RedoKeys();
    if (!keys.contains(pressed)) return false;
    // Not overridden: the key goes to the window's shortcut instead of the field.
    event->ignore();
    return true;
}

}  // namespace velor
