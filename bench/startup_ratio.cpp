// Start-up of the program against a bare Qt window: runs `velor --quit-after-show`
// and bare_window alternately and prints the medians and their ratio. Run it on a
// display, e.g. `xvfb-run -a build-release/bench/velor_startup_ratio [RUNS]`.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Median.h"

namespace {

using velor::bench::Median;

double RunMilliseconds(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not run\n", qPrintable(program));
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString velor = QStringLiteral(VELOR_BIN_DIR "/velor");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/velor_bare_window");
    std::vector<double> program, yardstick;
    RunMilliseconds(velor, {"--quit-after-show"});  // warm the file cache
    RunMilliseconds(bare, {});
    for (int i = 0; i < runs; ++i) {
        program.push_back(RunMilliseconds(velor, {"--quit-after-show"}));
        yardstick.push_back(RunMilliseconds(bare, {}));
    }
    const double a = Median(program), b = Median(yardstick);
    std::printf("velor --quit-after-show  %7.1f ms (median of %d)\n", a, runs);
    std::printf("bare Qt window           %7.1f ms\n", b);
    std::printf("ratio                    %7.2f\n", a / b);
    return 0;
}
