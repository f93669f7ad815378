/*
 * Runs one link operation on several serial ports at once. Each port gets its own TCliLinkHost,
 * and all hosts share one progress board and a single QEventLoop, which quits when the last host
 * reports its end. RunOnEvery calls `prepare` before each host starts and `finish` for each host
 * once all have ended. It then closes the board and journals every transfer. WriteToMany builds
 * write outcomes on it. VerifyMany then reads back only the ports marked written, compares each
 * with the file, and adds the read time to the write's seconds.
 */
#include "cli/ManyDevices.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <cstring>
#include <memory>
#include <ostream>

#include "cli/CliJournal.h"
#include "cli/Comparison.h"
#include "cli/ProgressBoard.h"
#include "cli/Terminal.h"
#include "core/FirmwareVersion.h"

namespace velor::cli {

namespace {

// Per-port state, which the end callback captures by reference, so `runs` must keep its size while
// the loop runs.
struct TRunning {
    std::unique_ptr<TCliLinkHost> Host;
    QElapsedTimer Clock;
    bool Ended = false;
    double Seconds = 0;
};

}  // namespace

void RunOnEvery(TContext& ctx, const TDeviceOptions& options, const std::vector<std::string>& ports,
                const std::function<bool(TLinkEngine&)>& start,
                const std::function<void(std::size_t, TCliLinkHost&)>& prepare,
                const std::function<void(std::size_t, TCliLinkHost&, double)>& finish) {
    auto app = MakeApplication();
    QEventLoop loop;
    // The live board is drawn only when standard error is a terminal and debug output is off.
    TProgressBoard board(ctx.err, ports, ErrorIsTerminal() && !options.Debug);
    std::vector<TRunning> runs(ports.size());
    // Counts the hosts that have not ended; the callback that brings it to zero quits the loop.
    std::size_t running = ports.size();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        TDeviceOptions one = options;
        one.Port = ports[i];
        TRunning& run = runs[i];
        run.Host = std::make_unique<TCliLinkHost>(ctx, one);
        run.Host->ShareBoard(board, i);
        if (prepare) prepare(i, *run.Host);
        run.Clock.start();
        run.Host->Start(start, [&run, &running, &loop] {
            // The engine may report its end more than once.
            if (run.Ended) return;
            run.Ended = true;
            run.Seconds = double(run.Clock.elapsed()) / 1000.0;
            if (--running == 0) loop.quit();
        });
    }
    // The loop is entered only while a host is still running, since a quit before exec would not
    // stop it. With no ports, or with every host ended during Start, nothing would ever quit it.
    if (running > 0) loop.exec();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        runs[i].Host->End();
        finish(i, *runs[i].Host, runs[i].Seconds);
    }
    board.Close();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        TDeviceOptions one = options;
        one.Port = ports[i];
        JournalTransfer(ctx, one, *runs[i].Host);
    }
}

std::vector<TWriteOutcome> WriteToMany(TContext& ctx, const TDeviceOptions& options,
                                       const std::vector<std::string>& ports, const TLoadedConfig& file) {
    std::vector<TWriteOutcome> outcomes(ports.size());
    RunOnEvery(
        ctx, options, ports,
        [&file](TLinkEngine& engine) {
            return engine.StartWriteConfiguration(file.Info.Version, *file.Image);
        },
        [&file](std::size_t, TCliLinkHost& host) {
            const std::span<const uint8_t> bytes = ImageBytes(*file.Image, file.Info.Version);
            host.Journal().Begin(TJournalOperation::Write, file.Path, {bytes.begin(), bytes.end()});
        },
        [&](std::size_t i, TCliLinkHost& host, double seconds) {
            TWriteOutcome& outcome = outcomes[i];
            // Each outcome starts as failed with its measured seconds. Only a host that showed
            // information and no error becomes written; any other gets its problem on one line.
            outcome = {ports[i], {}, {}, kFailed, seconds, {}};
            if (host.Identified()) {
                outcome.Device = host.Identified()->Name;
                outcome.Firmware = FirmwareVersionText(host.Identified()->Version);
            }
            if (!host.ErrorShown() && host.InfoShown())
                outcome.Result = kWritten;
            else
                outcome.Reason = OneLine(host.Problem());
        });
    return outcomes;
}

void VerifyMany(TContext& ctx, const TDeviceOptions& options, const TLoadedConfig& file,
                std::vector<TWriteOutcome>& outcomes) {
    std::vector<TWriteOutcome*> written;
    std::vector<std::string> ports;
    for (TWriteOutcome& outcome : outcomes) {
        if (outcome.Result != kWritten) continue;
        written.push_back(&outcome);
        ports.push_back(outcome.Port);
    }
    struct TReadBack {
        std::unique_ptr<TDeviceSettings> Image = std::make_unique<TDeviceSettings>();
        int Version = 0;
    };
    std::vector<TReadBack> reads(ports.size());
    RunOnEvery(
        ctx, options, ports, [](TLinkEngine& engine) { return engine.StartReadConfiguration(); },
        [&](std::size_t i, TCliLinkHost& host) {
            // The image starts all zero, and Version stays 0 unless OnConfigurationRead fires;
            // finish takes Version 0 as a failed read.
            std::memset(reads[i].Image.get(), 0, sizeof(TDeviceSettings));
            host.Journal().Begin(TJournalOperation::Verify, file.Path);
            // Each callback captures its own TReadBack. `reads` is sized once before the run, so
            // the reference stays valid.
            host.OnConfigurationRead = [&read = reads[i]](const TDeviceSettings& image, int version) {
                *read.Image = image;
                read.Version = version;
            };
        },
        [&](std::size_t i, TCliLinkHost& host, double seconds) {
            // `ports` was built in the same order as `written`, so finish's index maps straight
            // back to the outcome.
            TWriteOutcome& outcome = *written[i];
            const std::string lead = outcome.Port + ": ";
            // Seconds add up, so the outcome holds the write time plus the read-back time.
            outcome.Seconds += seconds;
            outcome.Result = kNotVerified;
            if (host.ErrorShown() || reads[i].Version == 0) {
                outcome.Reason = OneLine(host.Problem());
                return;
            }
            const std::size_t differences = DifferenceCount(
                {*file.Image, file.Info.Version}, {*reads[i].Image, reads[i].Version}, ctx.out, lead);
            ctx.out << lead << VerdictText(differences) << "\n";
            if (differences == 0)
                outcome.Result = kVerified;
            else
                outcome.Reason = VerdictText(differences);
        });
}

}  // namespace velor::cli
