// velor-cli clock get | set: the device clock.
#include <ostream>

#include "cli/CliDates.h"
#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/JsonOutput.h"

namespace velor::cli {
namespace {

// Positional[0] is read without a check because the syntax below declares one required argument,
// and the argument parser demands that argument.
int RunClock(TContext& ctx) {
    const std::string& action = ctx.parsed.Positional[0];
    if (action != "get" && action != "set")
        return UsageError(ctx, FormatText(Text(sCliClockGetOrSet), {action}));
    const bool set = action == "set";
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, options)) return kExitUsage;
    // --json only shapes the printed time, so it is refused with set, just as --time is refused
    // with get below.
    if (set && ctx.parsed.Has("json")) return UsageError(ctx, Text(sCliJsonForClockGet));
    std::optional<TDateTime> time;
    if (ctx.parsed.Has("time")) {
        if (!set) return UsageError(ctx, Text(sCliTimeForClockSet));
        time = ParseDateTime(ctx.parsed.Value("time"));
        if (!time) return UsageError(ctx, Text(sCliTimeValue));
    }
    // The get callback returns false while ClockRead holds nothing; otherwise it prints the time,
    // as {"time": ...} under --json or else as one line.
    if (!set) {
        return RunDeviceOperation(
            ctx, options, [](TLinkEngine& engine) { return engine.StartReadClock(); },
            [&](TCliLinkHost& host) {
                if (!host.ClockRead()) return false;
                if (ctx.parsed.Has("json"))
                    WriteJson(ctx, {{"time", QString::fromStdString(FormatDateTime(*host.ClockRead()))}});
                else
                    ctx.out << FormatDateTime(*host.ClockRead()) << "\n";
                return true;
            });
    }
    return RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartWriteClock(); },
        [](TCliLinkHost& host) { return host.InfoShown(); },
        [&](TCliLinkHost& host) {
            // The set is opened in the journal before the time is handed to the host; without
            // --time, no clock source is set on the host.
            host.Journal().Begin(TJournalOperation::ClockSet, {});
            if (time) host.SetClockSource(*time);
        });
}

TSyntax ClockSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {{"get|set", sCliClockAction}}};
    // The quoted value name has no '|' word list, no dot ending and no FILE, so bash completion
    // offers nothing for it.
    syntax.Options.push_back({{"time"}, "\"YYYY-MM-DD HH:MM:SS\"", sCliClockTime});
    syntax.Options.push_back(JsonOption());
    return syntax;
}

// Registers the command during static initialisation, before main runs.
const TCommandRegistration kClock({"clock", sCliClockSummary, RunClock, ClockSyntax()});

}  // namespace
}  // namespace velor::cli
