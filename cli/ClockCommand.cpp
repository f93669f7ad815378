// velor-cli clock get | set: the device clock.
#include <ostream>

#include "cli/CliDates.h"
#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/JsonOutput.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage =
    "clock get|set --port P [--time \"YYYY-MM-DD HH:MM:SS\"] [--json] [--debug] [--retry N]   read or set "
    "the clock";

int RunClock(Context& ctx) {
    const std::string& action = ctx.parsed.Positional[0];
    if (action != "get" && action != "set")
        return UsageError(ctx, "clock", kUsage, "get or set, not \"" + action + "\"");
    const bool set = action == "set";
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, "clock", kUsage, options)) return kExitUsage;
    if (set && ctx.parsed.Has("json")) return UsageError(ctx, "clock", kUsage, "--json is for clock get");
    std::optional<TDateTime> time;
    if (ctx.parsed.Has("time")) {
        if (!set) return UsageError(ctx, "clock", kUsage, "--time is for clock set");
        time = ParseDateTime(ctx.parsed.Value("time"));
        if (!time) {
            ctx.err << "velor-cli: --time takes \"YYYY-MM-DD HH:MM:SS\"\n";
            return kExitUsage;
        }
    }
    if (!set) {
        return RunDeviceOperation(
            ctx, options, [](TLinkEngine& engine) { return engine.StartReadClock(); },
            [&](CliLinkHost& host) {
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
        [](CliLinkHost& host) { return host.InfoShown(); },
        [&](CliLinkHost& host) {
            if (time) host.SetClockSource(*time);
        });
}

TSyntax ClockSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {{"get|set", "read the device clock, or set it"}}};
    syntax.Options.push_back(
        {{"time"}, "\"YYYY-MM-DD HH:MM:SS\"", "the time clock set sets (default: the computer's clock)"});
    syntax.Options.push_back(JsonOption());
    return syntax;
}

const CommandRegistration kClock({"clock", kUsage, RunClock, ClockSyntax()});

}  // namespace
}  // namespace velor::cli
