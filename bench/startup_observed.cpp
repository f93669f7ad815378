// Start-up and closing as a user sees them, measured from outside the process: an
// X11 observer polls with `xdotool search --onlyvisible --name` until the window is
// mapped, lets the program settle, asks the window to close as a window manager's
// close button does (WM_DELETE_WINDOW) and waits for the process to end. `velor`, a
// window of the same size with one group of controls and a bare Qt window run
// alternately; the medians and their ratios to the bare window are printed. Run it
// on a display, e.g.
// `xvfb-run -a build-release/bench/velor_startup_observed [RUNS [VELOR...]]`, or
// scripts/startup-observed.sh, which builds it first. VELOR names builds of the
// program to measure instead of this one (a copy kept from before a change beside
// the new one, say); they run in turn with the bare window.
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Median.h"

namespace {

using velor::bench::Median;

struct TProgram {
    std::string label;
    QString path;
    QStringList arguments;
    QString title;  // a regular expression for the window's name
};

struct TTimes {
    double shown = 0;   // start to the mapped window
    double closed = 0;  // the close request sent to the process's end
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

// Sends WM_DELETE_WINDOW the moment it is called: the connection and the atoms
// are ready beforehand.
class TCloseRequest {
public:
    TCloseRequest() : FConnection(xcb_connect(nullptr, nullptr)) {
        FProtocols = Atom("WM_PROTOCOLS");
        FDelete = Atom("WM_DELETE_WINDOW");
    }
    ~TCloseRequest() { xcb_disconnect(FConnection); }
    bool Ready() const { return !xcb_connection_has_error(FConnection) && FProtocols && FDelete; }
    void Send(xcb_window_t window) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = FProtocols;
        message.data.data32[0] = FDelete;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(FConnection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(FConnection);
    }

private:
    xcb_atom_t Atom(const char* name) const {
        const auto cookie = xcb_intern_atom(FConnection, false, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(FConnection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    xcb_connection_t* FConnection;
    xcb_atom_t FProtocols = XCB_ATOM_NONE, FDelete = XCB_ATOM_NONE;
};

TTimes Measure(const TProgram& program, const QProcessEnvironment& environment, const TCloseRequest& close) {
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
    const qint64 closing = timer.nsecsElapsed();
    close.Send(xcb_window_t(window.toULong()));
    if (!process.waitForFinished(30000)) Fail("did not end when asked to close", program);
    times.closed = (timer.nsecsElapsed() - closing) / 1e6;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) Fail("failed", program);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // The builds of the program to measure (several: alternately, for a fair comparison), then the bare window.
    std::vector<TProgram> programs;
    for (int i = 2; i < argc; ++i)
        programs.push_back({argv[i], QString::fromLocal8Bit(argv[i]), {}, QStringLiteral("^Velor v\\. ")});
    if (programs.empty())
        programs.push_back(
            {"velor", QStringLiteral(VELOR_BIN_DIR "/velor"), {}, QStringLiteral("^Velor v\\. ")});
    // A floor for any window with controls: the first text and style controls alone.
    programs.push_back({"one group of controls",
                        QCoreApplication::applicationDirPath() + QStringLiteral("/velor_bare_window"),
                        {QStringLiteral("--until-closed"), QStringLiteral("--one-group")},
                        QStringLiteral("^velor window with one group$")});
    programs.push_back({"bare Qt window",
                        QCoreApplication::applicationDirPath() + QStringLiteral("/velor_bare_window"),
                        {QStringLiteral("--until-closed")},
                        QStringLiteral("^velor bare window$")});
    // A home of its own: no preferences, recent files or running instance of the user's.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const TCloseRequest close;
    if (!close.Ready()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    for (const TProgram& program : programs) Measure(program, environment, close);  // warms the file cache
    const size_t count = programs.size();
    std::vector<std::vector<double>> shown(count), closed(count);
    for (int i = 0; i < runs; ++i)
        for (size_t p = 0; p < count; ++p) {
            const TTimes times = Measure(programs[p], environment, close);
            shown[p].push_back(times.shown);
            closed[p].push_back(times.closed);
        }
    std::printf("medians of %d runs, ms      shown    closed  together  shown/bare\n", runs);
    const double bare = Median(shown.back());
    for (size_t p = 0; p < count; ++p) {
        std::vector<double> together;
        for (int i = 0; i < runs; ++i) together.push_back(shown[p][i] + closed[p][i]);
        std::printf("%-26.26s %8.1f  %8.1f  %8.1f  %10.2f\n", programs[p].label.c_str(), Median(shown[p]),
                    Median(closed[p]), Median(together), Median(shown[p]) / bare);
    }
    return 0;
}
