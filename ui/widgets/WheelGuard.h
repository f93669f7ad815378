// The mouse wheel changes a spin box or a combo box only when it has the focus, so
// scrolling over a page never edits a value by accident.
#pragma once

#include <QObject>

namespace velor {

// Installed on the application; owned by the window that installs it.
class TWheelGuard : public QObject {
public:
    explicit TWheelGuard(QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velor
