// Where the window opens, and that all of it stays reachable on a small screen.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

TEST_F(MainFormTest, OpensCentredOnTheScreen) {
    TMainForm& form = Start();
    const QRect screen(1920, 0, 1920, 1040);
    form.PlaceOnScreen(screen);
    EXPECT_EQ(form.geometry().center(), screen.center());
    EXPECT_EQ(form.size(), QSize(1001, 525));
    EXPECT_EQ(form.findChild<QScrollArea*>("scrWindow"), nullptr);
}

// 1600 x 1000 pixels at a scale factor of 2 leave 800 x 500 for the window.
TEST_F(MainFormTest, ScrollsOnAScreenSmallerThanTheWindow) {
    TMainForm& form = Start();
    const QRect screen(0, 0, 800, 500);
    form.PlaceOnScreen(screen);
    form.show();
    QApplication::sendPostedEvents();
    EXPECT_LE(form.width(), screen.width());
    EXPECT_LE(form.height(), screen.height());
    auto* scroll = form.findChild<QScrollArea*>("scrWindow");
    ASSERT_NE(scroll, nullptr);
    // Every operation button can be scrolled into view, whole.
    for (const char* name : {"btnLoadFile", "btnWriteDevice", "cbCOMPort"}) {
        QWidget* control = Find<QWidget>(name);
        scroll->ensureWidgetVisible(control, 0, 0);
        const QRect inView(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << name;
    }
    EXPECT_EQ(scroll->widget()->width(), 1001);
}

}  // namespace
}  // namespace velor::test
