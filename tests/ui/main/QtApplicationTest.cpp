// The application object of the desktop program: unexpected errors escaping an
// event handler are shown and the program goes on.
#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "support/QtTestSupport.h"
#include "ui/main/QtApplication.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

TEST(TVelorApplication, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    test::RecordingDialogs dialogs;
    int after = 0;
    QTimer::singleShot(0, [] { throw std::runtime_error("Disk full"); });
    QTimer::singleShot(0, [&after] { ++after; });
    QTimer::singleShot(10, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Błąd");
    EXPECT_EQ(dialogs.messages[0].text, "Disk full");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace velor

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    velor::LoadLanguage(velor::kPolish);
    velor::TVelorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
