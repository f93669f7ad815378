#include "cli/DeviceOptions.h"

#include <algorithm>

namespace velor::cli {

namespace {

bool ParseCount(const std::string& text, int& value) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), digit)) return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

std::vector<TOption> DeviceOptionSyntax() {
    return {{{"port"}, "P", "the serial port of the device"},
            {{"debug"}, "", "show every frame on standard error"},
            {{"retry"}, "N", "answer yes to the first N questions, then no (default: ask on a terminal)"}};
}

bool ReadDeviceOptions(Context& ctx, const std::string& name, const std::string& usage,
                       TDeviceOptions& options) {
    options.Port = ctx.parsed.Value("port");
    options.Debug = ctx.parsed.Has("debug");
    if (ctx.parsed.Has("retry") && !ParseCount(ctx.parsed.Value("retry"), options.Retry)) {
        UsageError(ctx, name, usage, "--retry takes a number");
        return false;
    }
    options.Rest = ctx.parsed.Positional;
    if (options.Port.empty()) {
        UsageError(ctx, name, usage, "--port is required");
        return false;
    }
    return true;
}

}  // namespace velor::cli
