// velor-cli write: a configuration file into the device. The file's firmware
// version is the one the device must report. The device takes the configuration
// only once it is confirmed on its keys; --verify waits for that and then reads it back.
// With several --port options (or --report) every device is written at once and a
// table tells how each went.
#include <algorithm>
#include <charconv>
#include <memory>
#include <ostream>
#include <set>

#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/Comparison.h"
#include "cli/DeviceVerify.h"
#include "cli/LoadedConfig.h"
#include "cli/ManyDevices.h"
#include "cli/Prompt.h"
#include "cli/WriteReport.h"
#include "core/ConfigFile.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr int kLongestWait = 3600;

std::optional<int> ParseSeconds(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLongestWait)
        return std::nullopt;
    return value;
}

// Every port written at once, and the written ones read back at once after the
// confirmation when asked; the table on standard output, the report in its file.
int WriteToEvery(TContext& ctx, const TDeviceOptions& options, const std::vector<std::string>& ports,
                 const TLoadedConfig& file, bool verify, std::optional<int> wait) {
    std::vector<TWriteOutcome> outcomes = WriteToMany(ctx, options, ports, file);
    const auto written = [](const TWriteOutcome& outcome) { return outcome.Result == kWritten; };
    if (verify && std::any_of(outcomes.begin(), outcomes.end(), written)) {
        if (WaitForConfirmation(ctx, wait)) {
            VerifyMany(ctx, options, file, outcomes);
        } else {
            for (TWriteOutcome& outcome : outcomes) {
                if (!written(outcome)) continue;
                outcome.Result = kNotVerified;
                outcome.Reason = Text(sConfirmWithoutTerminal);
            }
        }
    }
    ctx.out << OutcomeTable(outcomes) << std::flush;
    const std::string report = ctx.parsed.Value("report");
    if (!report.empty()) {
        const std::string problem = SaveReport(report, outcomes);
        if (!problem.empty()) {
            ctx.err << "velor-cli write: --report " << report << ": " << problem << "\n";
            return kExitFailed;
        }
    }
    return std::all_of(outcomes.begin(), outcomes.end(), Succeeded) ? kExitOk : kExitFailed;
}

// The device's configuration read into the journal before a write replaces it.
bool KeepPrevious(TContext& ctx, const TDeviceOptions& options) {
    const int read = RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartReadConfiguration(); },
        [](TCliLinkHost& host) { return host.InfoShown(); },
        [](TCliLinkHost& host) { host.Journal().Begin(TJournalOperation::Read, {}); });
    if (read == kExitOk) return true;
    ctx.err << Text(sCliKeepPreviousFailed) << "\n";
    return false;
}

int RunWrite(TContext& ctx) {
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, options)) return kExitUsage;
    const bool verify = ctx.parsed.Has("verify");
    const bool keepPrevious = ctx.parsed.Has("keep-previous");
    if (keepPrevious && options.NoJournal) return UsageError(ctx, Text(sCliKeepPreviousNoJournal));
    std::optional<int> wait;
    if (ctx.parsed.Has("confirm-wait")) {
        if (!verify) return UsageError(ctx, Text(sCliConfirmWaitForVerify));
        wait = ParseSeconds(ctx.parsed.Value("confirm-wait"));
        if (!wait) return UsageError(ctx, Text(sCliConfirmWaitValue));
    }
    const std::vector<std::string> ports = ctx.parsed.Values["port"];
    if (std::set<std::string>(ports.begin(), ports.end()).size() != ports.size())
        return UsageError(ctx, Text(sCliSamePortTwice));
    if (ctx.parsed.Has("report")) {
        const std::string problem = ReportPathProblem(ctx.parsed.Value("report"));
        if (!problem.empty()) return UsageError(ctx, problem);
    }
    LoadLanguage(ctx.language);
    const std::string& path = options.Rest[0];
    TLoadedConfig file;
    if (!LoadConfigForCommand(ctx, path, file)) return kExitUsage;
    // What the window would not write is not written from here either, and what it
    // would write goes out: the document's image over the file's bytes.
    if (const auto broken = file.Document->BrokenRule()) {
        ctx.err << "velor-cli write: " << path << ": " << FindingText(*broken) << "\n";
        return kExitUsage;
    }
    file.Image = file.Document->Pack();
    if (ports.size() > 1 || ctx.parsed.Has("report"))
        return WriteToEvery(ctx, options, ports, file, verify, wait);
    if (keepPrevious && !KeepPrevious(ctx, options)) return kExitFailed;
    const int written = RunDeviceOperation(
        ctx, options,
        [&](TLinkEngine& engine) { return engine.StartWriteConfiguration(file.Info.Version, *file.Image); },
        [](TCliLinkHost& host) { return host.InfoShown(); },
        [&](TCliLinkHost& host) {
            const std::span<const uint8_t> bytes = ImageBytes(*file.Image, file.Info.Version);
            host.Journal().Begin(TJournalOperation::Write, path, {bytes.begin(), bytes.end()});
        });
    if (written != kExitOk) return written;
    if (!verify) {
        ctx.err << FormatText(Text(sVerifyHint), {"velor-cli verify --port " + options.Port + " " + path})
                << "\n";
        return kExitOk;
    }
    if (!WaitForConfirmation(ctx, wait)) return kExitFailed;
    std::size_t differences = 0;
    const int verified = VerifyDevice(ctx, options, file, path, false, &differences);
    if (verified == kExitOk || differences > 0) ctx.out << VerdictText(differences) << "\n";
    return verified;
}

TSyntax WriteSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {{"FILE.ksc", sCliWriteFile}}};
    syntax.Options.front().Description = sCliWritePort;
    syntax.Options.front().Rules.Repeatable = true;
    syntax.Options.push_back({{"report"}, "FILE.csv|FILE.json", sCliWriteReport});
    syntax.Options.push_back({{"verify"}, "", sCliWriteVerify});
    syntax.Options.push_back({{"keep-previous"}, "", sCliWriteKeepPrevious});
    syntax.Options.push_back({{"confirm-wait"}, "S", sCliWriteConfirmWait});
    return syntax;
}

const TCommandRegistration kWrite({"write", sCliWriteSummary, RunWrite, WriteSyntax()});

}  // namespace
}  // namespace velor::cli
