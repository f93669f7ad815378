// The preview page's controls lie inside the page, clear of its edges, in both
// languages.
#include <QTest>

#include "support/MainFormSupport.h"
#include "ui/main/PreviewPage.h"

namespace velor::test {
namespace {

TEST_F(MainFormTest, PreviewControlsFitTheirPageWithAMargin) {
    constexpr int kMargin = 8;
    TMainForm& form = Start();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* language : {"Polski", "English"}) {
        SCOPED_TRACE(language);
        Pick("cbProgramLanguage", language);
        form.SetActivePage(4);
        QApplication::processEvents();
        const QWidget* page = form.Preview();
        const QRect inner = page->rect().adjusted(0, 0, -kMargin, -kMargin);
        for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            EXPECT_TRUE(inner.contains(child->geometry()))
                << child->objectName().toStdString() << " at " << child->geometry().bottom()
                << " in a page of " << page->height();
        }
    }
}

}  // namespace
}  // namespace velor::test
