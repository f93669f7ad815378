// velor: the desktop configuration program for the ZK400.
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string_view>

#include "ui/main/MainFrm.h"
#include "ui/main/VelorApplication.h"

namespace {

// Runs `work` once, after the window's first paint has finished.
class TAfterFirstPaint : public QObject {
public:
    explicit TAfterFirstPaint(std::function<void(QWidget*)> work) : FWork(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && FWork) {
            QTimer::singleShot(0, qApp,
                               [work = std::move(FWork), window = QPointer(qobject_cast<QWidget*>(watched))] {
                                   if (window) work(window);
                               });
            FWork = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> FWork;
};

const QCommandLineOption port(QStringLiteral("port"),
                              QStringLiteral("Adds the serial port PATH and selects it."),
                              QStringLiteral("PATH"));
const QCommandLineOption demo(QStringLiteral("demo"),
                              QStringLiteral("Starts the bundled device simulator and selects its port."));
const QCommandLineOption quitAfterShow = [] {
    QCommandLineOption option(QStringLiteral("quit-after-show"),
                              QStringLiteral("Quits once the window is shown, printing the start-up time."));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}();

void AddOptions(QCommandLineParser& parser) {
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(port);
    parser.addOption(demo);
    parser.addOption(quitAfterShow);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A configuration file to open."));
}

// The version and the usage need no display: they are answered before the
// application object, which does.
bool AnsweredWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--version" || arg == "-v") {
            std::printf("velor %s\n", velor::kProgramVersion);
            return true;
        }
        if (arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all") {
            QCoreApplication core(argc, argv);
            velor::SetApplicationIdentity();
            QCommandLineParser parser;
            AddOptions(parser);
            std::fputs(qPrintable(parser.helpText()), stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    if (AnsweredWithoutDisplay(argc, argv)) return 0;
    velor::TVelorApplication app(argc, argv);
    QLocale::setDefault(QLocale::system());  // the user's date, time and number formats
    velor::SetApplicationIdentity();

    QCommandLineParser parser;
    AddOptions(parser);
    parser.process(app);
    // Absolute, so that a running instance with another working folder finds it.
    const QString fileName = parser.positionalArguments().isEmpty()
                                 ? QString()
                                 : QDir().absoluteFilePath(parser.positionalArguments().first());

    // A measuring run neither activates nor becomes the running instance.
    const bool measuring = parser.isSet(quitAfterShow);
    if (!measuring && app.ActivateRunningInstance(velor::SingleInstanceKey(), fileName, parser.value(port)))
        return 0;

    velor::TMainFormOptions options;
    options.ExtraPort = parser.value(port);
    options.ListPortsAfterShow = true;
    // The simulator prints its pseudo-terminal's path first; it is stopped on exit.
    QProcess simulator;
    if (parser.isSet(demo)) {
        simulator.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zk400-sim")),
                        {});
        if (simulator.waitForStarted(5000) && simulator.waitForReadyRead(5000))
            options.ExtraPort = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        else
            qWarning("velor: the simulator zk400-sim did not start");
    }
    velor::TMainForm form(options);
    app.SetMainWindow(&form);
    QObject::connect(&app, &velor::TVelorApplication::Handover, &form,
                     &velor::TMainForm::OpenFromCommandLine);
    // The icon is drawn from SVG, which takes a library and a plugin to load: the
    // window comes first. --quit-after-show ends the program once the window has been
    // painted and prints how long that took, closing it as a user does.
    TAfterFirstPaint afterPaint([measuring, &started](QWidget* window) {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/velor.svg")));
        if (!measuring) return;
        std::printf("velor: window shown after %lld ms\n", static_cast<long long>(started.elapsed()));
        std::fflush(stdout);
        window->close();
        QCoreApplication::quit();
    });
    form.installEventFilter(&afterPaint);
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) form.PlaceOnScreen(screen->availableGeometry());
    form.show();
    if (!fileName.isEmpty())
        QTimer::singleShot(0, &form, [&form, fileName] { form.OpenFromCommandLine(fileName, {}); });
    const int code = app.exec();
    if (simulator.state() != QProcess::NotRunning) {
        simulator.kill();
        simulator.waitForFinished(2000);
    }
    return code;
}
