// velor-cli write: a configuration file into the device. The file's firmware
// version is the one the device must report. The device takes the configuration
// only once it is confirmed on its keys; --verify waits for that and then reads it back.
#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>

#include "cli/Command.h"
#include "cli/DeviceHost.h"
#include "cli/DeviceVerify.h"
#include "cli/LoadedConfig.h"
#include "core/ConfigFile.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage =
    "write --port P FILE.ksc [--verify [--confirm-wait S]] [--debug] [--retry N]   write the configuration";
constexpr int kLongestWait = 3600;

std::optional<int> ParseSeconds(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLongestWait)
        return std::nullopt;
    return value;
}

// Waits the given seconds, or for a line on the standard input (Enter on a terminal).
void WaitForConfirmation(Context& ctx, std::optional<int> seconds) {
    if (seconds) {
        ctx.err << FormatText(sVerifyWaiting, *seconds) << std::endl;
        std::this_thread::sleep_for(std::chrono::seconds(*seconds));
        return;
    }
    ctx.err << Text(sVerifyPressEnter) << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

int RunWrite(Context& ctx) {
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, "write", kUsage, options)) return kExitUsage;
    const bool verify = ctx.parsed.Has("verify");
    std::optional<int> wait;
    if (ctx.parsed.Has("confirm-wait")) {
        if (!verify) return UsageError(ctx, "write", kUsage, "--confirm-wait is for --verify");
        wait = ParseSeconds(ctx.parsed.Value("confirm-wait"));
        if (!wait) return UsageError(ctx, "write", kUsage, "--confirm-wait takes seconds, 0 to 3600");
    }
    LoadLanguage(ctx.language);
    const std::string& path = options.Rest[0];
    TLoadedConfig file;
    file.Settings = std::make_unique<TSettings>();
    file.Image = std::make_unique<TDeviceSettings>();
    const TConfigFileResult loaded = LoadConfigFile(path, *file.Settings, file.Info, *file.Image);
    if (!loaded.Ok) {
        ctx.err << Text(loaded.Message) << "\n";
        if (!loaded.SystemError.empty()) ctx.err << loaded.SystemError << "\n";
        if (!loaded.Findings.empty()) ctx.err << FindingText(loaded.Findings.front()) << "\n";
        return kExitUsage;
    }
    const int written = RunDeviceOperation(
        ctx, options,
        [&](TLinkEngine& engine) { return engine.StartWriteConfiguration(file.Info.Version, *file.Image); },
        [](CliLinkHost& host) { return host.InfoShown(); });
    if (written != kExitOk) return written;
    if (!verify) {
        ctx.err << FormatText(Text(sVerifyHint), {"velor-cli verify --port " + options.Port + " " + path})
                << "\n";
        return kExitOk;
    }
    WaitForConfirmation(ctx, wait);
    return VerifyDevice(ctx, options, file, path, false);
}

TSyntax WriteSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {{"FILE.ksc", "the configuration file to write"}}};
    syntax.Options.push_back({{"verify"}, "", "once confirmed on the device, read it back and compare"});
    syntax.Options.push_back({{"confirm-wait"}, "S", "with --verify: wait S seconds instead of for Enter"});
    return syntax;
}

const CommandRegistration kWrite({"write", kUsage, RunWrite, WriteSyntax()});

}  // namespace
}  // namespace velor::cli
