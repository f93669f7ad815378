#include "ui/widgets/DialogFit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace velor {
namespace {

constexpr char kBodyName[] = "scbDialogBody";
// The size a fixed dialog was designed at and the size it was fitted to, so that a
// second call tells a new design from its own fitting.
constexpr char kDesignedSize[] = "velorDesignedSize";
constexpr char kFittedSize[] = "velorFittedSize";
constexpr char kDesignedGeometry[] = "velorDesignedGeometry";
constexpr int kButtonMargin = 8;
constexpr int kSmallestBody = 40;

QList<QWidget*> Present(const QList<QWidget*>& widgets) {
    QList<QWidget*> present;
    for (QWidget* widget : widgets)
        if (widget) present << widget;
    return present;
}

// To another parent, shown as before unless it was hidden on purpose.
void MoveTo(QWidget* child, QWidget* parent) {
    const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
    const QRect geometry = child->geometry();
    child->setParent(parent);
    child->setGeometry(geometry);
    if (!hidden) child->show();
}

QScrollArea* NewBody(QDialog& dialog, QWidget* body) {
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(QLatin1String(kBodyName));
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for Tab: the dialog's first field gets the focus, and the
    // body still scrolls to whichever field has it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(body);
    return scroll;
}

// The dialog as designed: the body's controls back on the dialog, the buttons where
// they were. Its designed size.
QSize Unwrap(QDialog& dialog, const QList<QWidget*>& buttons) {
    QSize designed = dialog.size();
    if (dialog.property(kFittedSize).toSize() == designed && dialog.property(kDesignedSize).isValid())
        designed = dialog.property(kDesignedSize).toSize();
    if (auto* scroll = dialog.findChild<QScrollArea*>(QLatin1String(kBodyName), Qt::FindDirectChildrenOnly)) {
        for (QWidget* child : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            MoveTo(child, &dialog);
        delete scroll;
    }
    for (QWidget* button : buttons) {
        const QVariant geometry = button->property(kDesignedGeometry);
        if (geometry.isValid()) button->setGeometry(geometry.toRect());
    }
    dialog.setProperty(kDesignedSize, QVariant());
    dialog.setProperty(kFittedSize, QVariant());
    return designed;
}

// Controls at fixed positions: everything but the buttons into a scrolling body as
// large as the design, the buttons below it; those right of the middle keep their
// distance from the right edge.
void FitFixed(QDialog& dialog, const QList<QWidget*>& buttons, const QSize& client) {
    const QSize designed = Unwrap(dialog, buttons);
    if (designed.width() <= client.width() && designed.height() <= client.height()) {
        dialog.setFixedSize(designed);
        return;
    }
    int buttonsTop = designed.height();
    for (QWidget* button : buttons) buttonsTop = std::min(buttonsTop, button->y() - kButtonMargin);
    buttonsTop = std::max(0, buttonsTop);
    const int strip = designed.height() - buttonsTop;
    const QSize fitted(std::min(designed.width(), client.width()),
                       std::min(designed.height(), client.height()));
    const int bodyHeight = std::max(kSmallestBody, fitted.height() - strip);

    auto* body = new QWidget;
    int bodyBottom = 0;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (buttons.contains(child) || child->isWindow()) continue;
        bodyBottom = std::max(bodyBottom, child->geometry().bottom() + 1);
        MoveTo(child, body);
    }
    body->setFixedSize(designed.width(), std::max(bodyBottom, buttonsTop));
    QScrollArea* scroll = NewBody(dialog, body);
    scroll->setGeometry(0, 0, fitted.width(), bodyHeight);
    scroll->show();

    const int shift = designed.width() - fitted.width();
    for (QWidget* button : buttons) {
        button->setProperty(kDesignedGeometry, button->geometry());
        const bool right = button->x() + button->width() / 2 > designed.width() / 2;
        button->move(std::max(0, right ? button->x() - shift : button->x()),
                     button->y() - buttonsTop + bodyHeight);
        button->raise();
    }
    dialog.setFixedSize(fitted.width(), bodyHeight + strip);
    dialog.setProperty(kDesignedSize, designed);
    dialog.setProperty(kFittedSize, dialog.size());
}

bool TakeFromLayout(QLayout* layout, QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            delete layout->takeAt(i);
            return true;
        }
        if (item->layout() && TakeFromLayout(item->layout(), widget)) return true;
    }
    return false;
}

// A dialog with a layout: smaller where it can be; when even its smallest size does
// not fit, the layout scrolls and the buttons go below it in rows as wide as the screen.
void FitLaidOut(QDialog& dialog, const QList<QWidget*>& buttons, const QSize& client) {
    const bool wrapped = dialog.findChild<QScrollArea*>(QLatin1String(kBodyName), Qt::FindDirectChildrenOnly);
    const QSize smallest = dialog.minimumSizeHint();
    if (!wrapped && (smallest.width() > client.width() || smallest.height() > client.height())) {
        QLayout* layout = dialog.layout();
        for (QWidget* button : buttons) TakeFromLayout(layout, button);
        auto* body = new QWidget;
        body->setLayout(layout);  // takes the layout and its controls off the dialog
        QScrollArea* scroll = NewBody(dialog, body);
        scroll->setWidgetResizable(true);
        auto* outer = new QVBoxLayout(&dialog);
        outer->addWidget(scroll, 1);
        const QMargins margins = outer->contentsMargins();
        const int width = client.width() - margins.left() - margins.right();
        QHBoxLayout* row = nullptr;
        int used = 0;
        for (QWidget* button : buttons) {
            const int needed = button->sizeHint().width() + outer->spacing();
            if (!row || used + needed > width) {
                row = new QHBoxLayout;
                row->addStretch(1);
                outer->addLayout(row);
                used = 0;
            }
            row->addWidget(button);
            used += needed;
        }
    }
    // The new layout's least size replaces the old one's before the window is sized.
    dialog.layout()->activate();
    // A window not yet shown nor sized by its program takes its layout's size when shown.
    const QSize wanted =
        dialog.testAttribute(Qt::WA_Resized) || dialog.isVisible() ? dialog.size() : dialog.sizeHint();
    if (wanted.width() > client.width() || wanted.height() > client.height())
        dialog.resize(wanted.boundedTo(client));
}

}  // namespace

void FitDialogToScreen(QDialog& dialog, const QList<QWidget*>& buttons, const QRect& available) {
    const QSize client = available.marginsRemoved(kDialogFrameAllowance).size();
    if (dialog.layout() && !dialog.property(kFittedSize).isValid())
        FitLaidOut(dialog, Present(buttons), client);
    else
        FitFixed(dialog, Present(buttons), client);
}

void FitDialogToScreen(QDialog& dialog, const QList<QWidget*>& buttons) {
    const QWidget* placed = dialog.parentWidget() ? dialog.parentWidget() : &dialog;
    if (const QScreen* screen = placed->screen())
        FitDialogToScreen(dialog, buttons, screen->availableGeometry());
}

}  // namespace velor
