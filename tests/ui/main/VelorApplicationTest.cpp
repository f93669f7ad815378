// The application object of the desktop program: unexpected errors escaping an
// event handler are shown and the program goes on.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "i18n/Languages.h"
#include "support/QtTestSupport.h"
#include "ui/main/VelorApplication.h"

namespace velor {
namespace {

// A later start runs beside the first, as another process does: the first one's events
// go on while the later one writes, which a pipe may hold back until it is read.
bool LaterStart(TVelorApplication* app, const QString& key, const QString& file, const QString& port) {
    std::atomic<bool> done{false};
    bool handed = false;
    std::thread later([&] {
        handed = app->ActivateRunningInstance(key, file, port);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    later.join();
    return handed;
}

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

TEST(TVelorApplication, ALaterStartHandsOverItsFileAndPort) {
    auto* app = static_cast<TVelorApplication*>(QCoreApplication::instance());
    const QString key = QStringLiteral("velor-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_FALSE(app->ActivateRunningInstance(key));  // the first start listens
    QStringList files, ports;
    QObject receiver;  // the connection ends with the test
    QObject::connect(app, &TVelorApplication::Handover, &receiver,
                     [&](const QString& file, const QString& port) {
                         if (!file.isEmpty()) files << file;
                         if (!port.isEmpty()) ports << port;
                     });
    EXPECT_TRUE(
        LaterStart(app, key, QStringLiteral("/home/ala/biuro łąka.ksc"), QStringLiteral("/dev/pts/7")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.isEmpty() && !ports.isEmpty(); }, 10000));
    EXPECT_EQ(files, QStringList{QStringLiteral("/home/ala/biuro łąka.ksc")});
    EXPECT_EQ(ports, QStringList{QStringLiteral("/dev/pts/7")});
}

// The window acts on a hand-over with a modal question or an error box, whose event
// loop outlives the later start's connection: the request is read whole and the
// socket done with before that.
TEST(TVelorApplication, AHandoverIsActedOnAfterItsConnectionIsDone) {
    auto* app = static_cast<TVelorApplication*>(QCoreApplication::instance());
    const QString key = QStringLiteral("velor-test-modal-%1").arg(QCoreApplication::applicationPid());
    ASSERT_FALSE(app->ActivateRunningInstance(key));
    QList<QPair<QString, QString>> handed;
    QObject receiver;  // the connection ends with the test
    QObject::connect(app, &TVelorApplication::Handover, &receiver,
                     [&](const QString& file, const QString& port) {
                         handed << qMakePair(file, port);
                         QEventLoop question;  // as a modal box does
                         QTimer::singleShot(100, &question, &QEventLoop::quit);
                         question.exec();
                     });
    for (const char* file : {"/srv/a.ksc", "/srv/b.ksc"})
        EXPECT_TRUE(LaterStart(app, key, QString::fromUtf8(file), QStringLiteral("/dev/pts/3")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 2; }, 10000));
    EXPECT_EQ(handed[0], qMakePair(QStringLiteral("/srv/a.ksc"), QStringLiteral("/dev/pts/3")));
    EXPECT_EQ(handed[1], qMakePair(QStringLiteral("/srv/b.ksc"), QStringLiteral("/dev/pts/3")));
}

// Only whole lines count: a start that died while writing hands over no half path.
TEST(TVelorApplication, AnUnfinishedLineIsIgnored) {
    auto* app = static_cast<TVelorApplication*>(QCoreApplication::instance());
    const QString key = QStringLiteral("velor-test-partial-%1").arg(QCoreApplication::applicationPid());
    ASSERT_FALSE(app->ActivateRunningInstance(key));
    QStringList files;
    QObject receiver;  // the connection ends with the test
    QObject::connect(app, &TVelorApplication::Handover, &receiver,
                     [&](const QString& file, const QString&) { files << file; });
    std::atomic<bool> connected{false};
    std::thread dying([&] {
        QLocalSocket socket;
        socket.connectToServer(key);
        connected = socket.waitForConnected(5000);
        socket.write("activate\nopen /srv/whole.ksc\nopen /srv/ha");
        socket.waitForBytesWritten(5000);
        socket.disconnectFromServer();
    });
    const bool arrived = QTest::qWaitFor([&] { return !files.isEmpty(); }, 10000);
    dying.join();
    EXPECT_TRUE(connected);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(files, QStringList{QStringLiteral("/srv/whole.ksc")});
}

// The desktop finds the entry of the program's windows by these names.
TEST(TVelorApplication, IdentityMatchesTheDesktopEntry) {
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.velor.Velor");
    QFile entry(QStringLiteral(VELOR_TEST_DATA_DIR "/../../packaging/org.velor.Velor.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(entry.readAll());
    // X11 names the windows' class after the application.
    EXPECT_TRUE(text.contains("\nStartupWMClass=" + QCoreApplication::applicationName() + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nCategories=Qt;")) << text.toStdString();
}

// The usage needs no display, like the version.
TEST(TVelorApplication, HelpWithoutADisplayPrintsTheUsage) {
    for (const char* option : {"--help", "-h", "--version"}) {
        QProcess velor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        velor.setProcessEnvironment(environment);
        velor.start(QStringLiteral(VELOR_BIN_DIR "/velor"), {QString::fromLatin1(option)});
        ASSERT_TRUE(velor.waitForFinished(60000)) << option;
        EXPECT_EQ(velor.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(velor.exitCode(), 0) << option;
        // Windows ends a console line with CR LF.
        const QString out = QString::fromUtf8(velor.readAllStandardOutput()).replace("\r\n", "\n");
        if (QByteArray(option) == "--version")
            EXPECT_EQ(out, "velor 01.04.1\n");
        else
            EXPECT_TRUE(out.startsWith("Usage: ") && out.contains("--port <PATH>") &&
                        out.contains("--demo") && !out.contains("quit-after-show"))
                << out.toStdString();
    }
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
