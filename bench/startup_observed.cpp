// Start-up and closing as a user sees them, measured from outside the process: an
// X11 observer polls with `xdotool search --onlyvisible --name` until the window is
// mapped, lets the program settle, presses Ctrl+W in the window and waits for the
// process to end. `velor` and a bare Qt window of the same size run alternately;
// the medians and their ratio are printed. Run it on a display, e.g.
// `xvfb-run -a build-release/bench/velor_startup_observed [RUNS [VELOR]]`, or
// scripts/startup-observed.sh, which builds it first. VELOR measures another build
// of the program (a copy kept from before a change, say).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TProgram {
    const char* label;
    QString path;
    QStringList arguments;
    QString title;  // a regular expression for the window's name
};

struct TTimes {
    double shown = 0;   // start to the mapped window
    double closed = 0;  // the close key sent to the process's end
};

[[noreturn]] void Fail(const char* what, const TProgram& program) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(program.path), what);
    std::exit(1);
}

// The window's id once it is mapped; empty while it is not.
QByteArray FindVisibleWindow(const QString& title) {
    QProcess search;
    search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", title});
    search.waitForFinished(5000);
    return search.exitCode() == 0 ? search.readAllStandardOutput().split('\n').first() : QByteArray();
}

bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

TTimes Measure(const TProgram& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    TTimes times;
    QElapsedTimer timer;
    timer.start();
    process.start(program.path, program.arguments);
    QByteArray window;
    while (window.isEmpty()) {
        if (process.state() == QProcess::NotRunning) Fail("ended before its window appeared", program);
        if (timer.elapsed() > 30000) Fail("showed no window", program);
        window = FindVisibleWindow(program.title);
    }
    times.shown = timer.nsecsElapsed() / 1e6;
    // Work done after the first paint (the port list, say) is not closing time.
    QThread::msleep(700);
    if (!Xdotool({"windowfocus", "--sync", QString::fromLatin1(window)})) Fail("took no focus", program);
    if (!Xdotool({"key", "ctrl+w"})) Fail("got no key", program);
    const qint64 closing = timer.nsecsElapsed();
    if (!process.waitForFinished(30000)) Fail("did not end after Ctrl+W", program);
    times.closed = (timer.nsecsElapsed() - closing) / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) Fail("failed", program);
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const TProgram programs[] = {
        {"velor", argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VELOR_BIN_DIR "/velor"), {},
         QStringLiteral("^Velor v\\. ")},
        {"bare Qt window", QCoreApplication::applicationDirPath() + QStringLiteral("/velor_bare_window"),
         {QStringLiteral("--until-closed")}, QStringLiteral("^velor bare window$")},
    };
    // A home of its own: no preferences, recent files or running instance of the user's.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    for (const TProgram& program : programs) Measure(program, environment);  // warms the file cache
    std::vector<double> shown[2], closed[2];
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            const TTimes times = Measure(programs[p], environment);
            shown[p].push_back(times.shown);
            closed[p].push_back(times.closed);
        }
    std::printf("medians of %d runs, ms      shown    closed  together\n", runs);
    for (int p = 0; p < 2; ++p) {
        std::vector<double> together;
        for (int i = 0; i < runs; ++i) together.push_back(shown[p][i] + closed[p][i]);
        std::printf("%-26s %8.1f  %8.1f  %8.1f\n", programs[p].label, Median(shown[p]), Median(closed[p]),
                    Median(together));
    }
    std::printf("ratio shown                %8.2f\n", Median(shown[0]) / Median(shown[1]));
    return 0;
}
