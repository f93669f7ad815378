// The configuration's undo and redo keys, and a filter that keeps the window's text
// fields (spin boxes, line edits, date edits) from taking them as their own text
// undo: Ctrl+Z there would undo the typing as a new edit, and Ctrl+Y could not
// bring the value back.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace velor {

QList<QKeySequence> UndoKeys();
QList<QKeySequence> RedoKeys();

// Installed on the application, it leaves the undo and redo keys to the shortcuts of
// `window` whatever control of it has the focus. Owned by `window`.
class TWindowUndoKeys : public QObject {
public:
    explicit TWindowUndoKeys(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
};

}  // namespace velor
