// velor: the desktop configuration program for the ZK400.
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QProcess>

#include "app/MainFrm.h"
#include "app/QtApplication.h"

int main(int argc, char** argv) {
    velor::TVelorApplication app(argc, argv);
    // Only the GUI uses the system locale. TimelineReport and YearlyHours write fixed formats
    // whatever it is.
    QLocale::setDefault(QLocale::system());  // the user's date, time and number formats
    QCoreApplication::setApplicationName(QStringLiteral("velor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velor.svg")));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Adds the serial port PATH and selects it."),
                                  QStringLiteral("PATH"));
    parser.addOption(port);
    const QCommandLineOption demo(
        QStringLiteral("demo"), QStringLiteral("Starts the bundled device simulator and selects its port."));
    parser.addOption(demo);
    parser.process(app);

    // Returns before any window is made or the simulator started, so a second start leaves only
    // the first instance running.
    if (app.ActivateRunningInstance(velor::SingleInstanceKey())) return 0;

    velor::TMainFormOptions options;
    // Empty when --port is not given. With --demo, a started simulator's path replaces it.
    options.ExtraPort = parser.value(port);
    // The simulator prints its pseudo-terminal's path first; it ends with us.
    QProcess simulator;
    if (parser.isSet(demo)) {
        simulator.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zk400-sim")),
                        {});
        // Waits up to 5 s to start and up to 5 s more for the first line. On failure ExtraPort
        // keeps the --port value.
        if (simulator.waitForStarted(5000) && simulator.waitForReadyRead(5000))
            options.ExtraPort = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        else
            qWarning("velor: the simulator zk400-sim did not start");
    }
    velor::TMainForm form(options);
    // Handed to the application before show, so it can bring this window forward for later starts.
    app.SetMainWindow(&form);
    form.show();
    return app.exec();
}
