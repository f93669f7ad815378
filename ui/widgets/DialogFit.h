// Dialogs that fit the screen: a dialog larger than the screen's free area gets its
// body in a scrolling area and keeps its buttons below it, in view.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QDialog;
class QWidget;

namespace velor {

// What the window frame and title bar take around a dialog's client area.
inline constexpr QMargins kDialogFrameAllowance(8, 32, 8, 8);

// Fits `dialog` into `available` (a screen's free area, in the dialog's pixels).
// A dialog of fixed positions is fitted from its size when called; call it right after
// setting that size, and again after adding controls or changing the size. A dialog
// with a layout keeps its layout and only scrolls when its smallest size does not fit.
// `buttons` (null entries skipped) always stay in view.
void FitDialogToScreen(QDialog& dialog, const QList<QWidget*>& buttons, const QRect& available);
// The same for the free area of the screen the dialog (or its parent) is on.
void FitDialogToScreen(QDialog& dialog, const QList<QWidget*>& buttons);

}  // namespace velor
