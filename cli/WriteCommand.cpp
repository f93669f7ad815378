// velor-cli write: a configuration file into the device. The file's firmware
// version is the one the device must report.
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "cli/DeviceHost.h"
#include "core/ConfigFile.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage = "write --port P FILE.ksc [--debug] [--retry N]     write the configuration";

int RunWrite(Context& ctx) {
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, "write", kUsage, options)) return kExitUsage;
    LoadLanguage(ctx.language);
    auto settings = std::make_unique<TSettings>();
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info;
    const TConfigFileResult loaded = LoadConfigFile(options.Rest[0], *settings, info, *image);
    if (!loaded.Ok) {
        ctx.err << Text(loaded.Message) << "\n";
        if (!loaded.SystemError.empty()) ctx.err << loaded.SystemError << "\n";
        if (!loaded.Findings.empty()) ctx.err << FindingText(loaded.Findings.front()) << "\n";
        return kExitUsage;
    }
    return RunDeviceOperation(
        ctx, options,
        [&](TLinkEngine& engine) { return engine.StartWriteConfiguration(info.Version, *image); },
        [](CliLinkHost& host) { return host.InfoShown(); });
}

const CommandRegistration kWrite({"write", kUsage, RunWrite,
                                  TSyntax{DeviceOptionSyntax(),
                                          {{"FILE.ksc", "the configuration file to write"}}}});

}  // namespace
}  // namespace velor::cli
