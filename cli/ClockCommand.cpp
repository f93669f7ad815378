// velor-cli clock get | set: the device clock.
#include <ostream>

#include "cli/Command.h"
#include "cli/DeviceHost.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage =
    "clock get|set --port P [--time \"YYYY-MM-DD HH:MM:SS\"] [--debug] [--retry N]   read or set the clock";

int RunClock(Context& ctx) {
    if (ctx.args.empty() || (ctx.args[0] != "get" && ctx.args[0] != "set")) return ShowUsage(ctx, kUsage);
    const bool set = ctx.args[0] == "set";
    ctx.args.erase(ctx.args.begin());
    TDeviceOptions options;
    if (!ParseDeviceOptions(ctx, kUsage, options)) return kExitUsage;
    std::optional<TDateTime> time;
    const std::vector<std::string>& rest = options.Rest;
    if (set && rest.size() == 2 && rest[0] == "--time") {
        time = ParseDateTime(rest[1]);
        if (!time) {
            ctx.err << "velor-cli: --time takes \"YYYY-MM-DD HH:MM:SS\"\n";
            return kExitUsage;
        }
    } else if (!rest.empty()) {
        return ShowUsage(ctx, kUsage);
    }
    if (!set) {
        return RunDeviceOperation(
            ctx, options, [](TLinkEngine& engine) { return engine.StartReadClock(); },
            [&](CliLinkHost& host) {
                if (!host.ClockRead()) return false;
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

const CommandRegistration kClock({"clock", kUsage, RunClock});

}  // namespace
}  // namespace velor::cli
