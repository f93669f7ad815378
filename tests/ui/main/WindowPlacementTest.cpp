// Where the window opens, and that all of it stays reachable on a small screen.
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "support/MainFormSupport.h"
#include "support/WholeTexts.h"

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

// The window grows with the user's resizing on a large screen, keeps its least
// size on a small one (scrolling there), and with a larger font cuts no text of
// the bottom rows, which keep their order.
struct SizeCase {
    const char* name;
    QSize screen;
    QSize resizeTo;  // the user's resizing after placing; empty for none
    double fontScale;
};

class WindowSizeTest : public MainFormTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        FFont = QApplication::font();
        QFont font = FFont;
        font.setPointSizeF(font.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(font);
    }
    void TearDown() override { QApplication::setFont(FFont); }
    QFont FFont;
};

TEST_P(WindowSizeTest, PagesGrowAndNothingIsCut) {
    const SizeCase& c = GetParam();
    TMainForm& form = Start();
    EXPECT_GE(form.minimumWidth(), 1001);
    EXPECT_GE(form.minimumHeight(), 525);
    form.PlaceOnScreen(QRect(QPoint(0, 0), c.screen));
    form.show();
    if (!c.resizeTo.isEmpty()) form.resize(c.resizeTo);
    QApplication::sendPostedEvents();
    form.layout()->activate();
    EXPECT_LE(form.width(), c.screen.width());
    EXPECT_LE(form.height(), c.screen.height());
    if (!c.resizeTo.isEmpty()) {
        EXPECT_EQ(form.size(), c.resizeTo);
        EXPECT_GE(Find("pgcRelays")->width(), c.resizeTo.width() - 20);
    }
    // Each text of the bottom rows is whole, and the groups keep their order.
    for (auto* button : Find("gbFunctions")->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    int left = -1;
    for (const char* name : {"gbConfigFor", "gbDeviceVersion", "gbProgramLocale", "gbConnection"}) {
        QWidget* group = Find(name);
        EXPECT_GE(group->width(), group->minimumSizeHint().width()) << name;
        EXPECT_GT(group->x(), left) << name;
        left = group->x();
        EXPECT_LT(group->y(), Find("gbFunctions")->y()) << name;
    }
    // No text of any page is cut either.
    for (int page = 0; page < Find<QTabWidget>("pgcRelays")->count(); ++page) {
        form.SetActivePage(page);
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(form), QStringList()) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(SizeCase{"Least", {1920, 1040}, {}, 1.0},
                                           SizeCase{"FullHd", {1920, 1040}, {1900, 1000}, 1.0},
                                           SizeCase{"SmallScreen", {800, 600}, {}, 1.0},
                                           SizeCase{"DoubleFont", {1920, 1040}, {}, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velor::test
