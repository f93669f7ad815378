#include "cli/ManyDevices.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <memory>

#include "cli/ProgressBoard.h"
#include "core/FirmwareVersion.h"

namespace velor::cli {

namespace {

struct TRunningWrite {
    std::unique_ptr<CliLinkHost> Host;
    QElapsedTimer Clock;
    bool Ended = false;
    double Seconds = 0;
};

TWriteOutcome Outcome(const std::string& port, TRunningWrite& write) {
    TWriteOutcome outcome{port, {}, {}, kFailed, write.Seconds};
    CliLinkHost& host = *write.Host;
    if (host.Identified()) {
        outcome.Device = host.Identified()->Name;
        outcome.Firmware = FirmwareVersionText(host.Identified()->Version);
    }
    if (!host.ErrorShown() && host.InfoShown()) outcome.Result = kWritten;
    return outcome;
}

}  // namespace

std::vector<TWriteOutcome> WriteToMany(Context& ctx, const TDeviceOptions& options,
                                       const std::vector<std::string>& ports, const TLoadedConfig& file) {
    auto app = MakeApplication();
    QEventLoop loop;
    TProgressBoard board(ctx.err, ports, ::isatty(STDERR_FILENO) && !options.Debug);
    std::vector<TRunningWrite> writes(ports.size());
    std::size_t running = ports.size();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        TDeviceOptions one = options;
        one.Port = ports[i];
        TRunningWrite& write = writes[i];
        write.Host = std::make_unique<CliLinkHost>(ctx, one);
        write.Host->ShareBoard(board, i);
        write.Clock.start();
        write.Host->Start(
            [&file](TLinkEngine& engine) {
                return engine.StartWriteConfiguration(file.Info.Version, *file.Image);
            },
            [&write, &running, &loop] {
                // The engine may report its end more than once.
                if (write.Ended) return;
                write.Ended = true;
                write.Seconds = double(write.Clock.elapsed()) / 1000.0;
                if (--running == 0) loop.quit();
            });
    }
    loop.exec();
    std::vector<TWriteOutcome> outcomes;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        writes[i].Host->End();
        outcomes.push_back(Outcome(ports[i], writes[i]));
    }
    board.Close();
    return outcomes;
}

}  // namespace velor::cli
