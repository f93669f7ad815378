#include "ui/widgets/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace velor {
namespace {

// The spin box or combo box a widget belongs to (a spin box's line edit reports
// its own events).
QWidget* ValueControl(QObject* object) {
    for (QWidget* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)) return widget;
        if (widget->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

TWheelGuard::TWheelGuard(QObject* owner) : QObject(owner) {
    qApp->installEventFilter(this);
}

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        // Without this the wheel itself would give the control the focus.
        if (QWidget* control = ValueControl(watched); control == watched)
            control->setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::Wheel) {
        if (QWidget* control = ValueControl(watched); control && !control->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velor
