/*
 * Checks that TWheelGuard, installed on a window, stops the mouse wheel from changing spin boxes
 * and combo boxes that lack the focus. It also gives them StrongFocus, so a click can focus them,
 * after which the wheel works as usual. TurnWheelOver sends a single wheel event at a widget's
 * centre.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/widgets/WheelGuard.h"

namespace velor {
namespace {

void TurnWheelOver(QWidget* widget) {
    const QPointF at = widget->rect().center();
    // An angle delta of -120 is one wheel notch toward the user. It lowers the spin box from 5 to
    // 4 and moves the combo from index 0 to 1.
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST(TWheelGuard, TheWheelChangesOnlyTheControlWithTheFocus) {
    QWidget window;
    TWheelGuard guard(&window);
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);  // holds the focus at first
    layout->addWidget(edit);
    auto* spin = new QSpinBox(&window);
    spin->setValue(5);
    auto* combo = new QComboBox(&window);
    combo->addItems({"a", "b", "c"});
    layout->addWidget(spin);
    layout->addWidget(combo);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();

    TurnWheelOver(spin);
    TurnWheelOver(combo);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(combo->currentIndex(), 0);
    // The blocked wheel does not move the focus either.
    EXPECT_FALSE(spin->hasFocus());
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

    spin->setFocus();
    TurnWheelOver(spin);
    EXPECT_EQ(spin->value(), 4);
    combo->setFocus();
    TurnWheelOver(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
}

}  // namespace
}  // namespace velor
