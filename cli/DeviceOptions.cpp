/*
 * Describes and reads the options the device commands share. DeviceOptionSyntax lists them for a
 * command's syntax, and ReadDeviceOptions copies the parsed values into TDeviceOptions, refusing a
 * --retry value that is not a count.
 */
#include "cli/DeviceOptions.h"

#include <algorithm>

namespace velor::cli {

namespace {

// At most six digits and no sign, so std::stoi cannot overflow.
bool ParseCount(const std::string& text, int& value) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), digit)) return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

std::vector<TOption> DeviceOptionSyntax() {
    return {{{"port"}, "P", sCliPortOption, {.Required = true}},
            {{"debug"}, "", sCliDebugOption},
            {{"retry"}, "N", sCliRetryOption},
            {{"no-journal"}, "", sCliNoJournalOption}};
}

// --port is not checked here; the syntax marks it Required.
bool ReadDeviceOptions(TContext& ctx, TDeviceOptions& options) {
    options.Port = ctx.parsed.Value("port");
    options.Debug = ctx.parsed.Has("debug");
    options.NoJournal = ctx.parsed.Has("no-journal");
    if (ctx.parsed.Has("retry") && !ParseCount(ctx.parsed.Value("retry"), options.Retry)) {
        UsageError(ctx, Text(sCliRetryValue));
        return false;
    }
    options.Rest = ctx.parsed.Positional;
    return true;
}

}  // namespace velor::cli
