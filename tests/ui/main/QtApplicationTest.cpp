// The application object of the desktop program: unexpected errors escaping an
// event handler are shown and the program goes on.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "support/QtTestSupport.h"
#include "ui/main/QtApplication.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// The first zero-delay timer throws out of its handler. The application object built in main must
// record it as one error box and keep the loop running, so the second timer still fires and leaves
// after at 1.
TEST(TVelorApplication, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    test::RecordingDialogs dialogs;
    int after = 0;
    QTimer::singleShot(0, [] { throw std::runtime_error("Disk full"); });
    QTimer::singleShot(0, [&after] { ++after; });
    // Quitting 10 ms later lets both zero-delay timers fire before exec returns.
    QTimer::singleShot(10, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Błąd");
    EXPECT_EQ(dialogs.messages[0].text, "Disk full");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(after, 1);
}

TEST(TVelorApplication, ALaterStartHandsOverItsFileAndPort) {
    // The cast holds because main builds the only application object as a TVelorApplication before
    // running the tests.
    auto* app = static_cast<TVelorApplication*>(QCoreApplication::instance());
    // The process id in the key keeps test runs that overlap from meeting the same server.
    const QString key = QStringLiteral("velor-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_FALSE(app->ActivateRunningInstance(key));  // the first start listens
    QStringList files, ports;
    QObject::connect(app, &TVelorApplication::Handover, app, [&](const QString& file, const QString& port) {
        if (!file.isEmpty()) files << file;
        if (!port.isEmpty()) ports << port;
    });
    EXPECT_TRUE(app->ActivateRunningInstance(key, QStringLiteral("/home/ala/biuro łąka.ksc"), QStringLiteral("/dev/pts/7")));
    // The hand-over arrives through the event loop, so the test waits up to 10 s for both values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.isEmpty() && !ports.isEmpty(); }, 10000));
    EXPECT_EQ(files, QStringList{QStringLiteral("/home/ala/biuro łąka.ksc")});
    EXPECT_EQ(ports, QStringList{QStringLiteral("/dev/pts/7")});
}

}  // namespace
}  // namespace velor

int main(int argc, char** argv) {
    // The offscreen platform is forced only when none is set, so the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    velor::LoadLanguage(velor::kPolish);
    velor::TVelorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
