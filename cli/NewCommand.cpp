// velor-cli new: the default configuration as a configuration file.
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage = "new [--firmware 01.00..01.04] -o FILE   write the default configuration";

int UsageError(Context& ctx, const std::string& problem) {
    ctx.err << "velor-cli new: " << problem << "\nUsage: velor-cli " << kUsage << "\n";
    return kExitUsage;
}

int RunNew(Context& ctx) {
    LoadLanguage(ctx.language);
    int version = kLastVersion;
    std::string output;
    for (size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& arg = ctx.args[i];
        const bool hasValue = i + 1 < ctx.args.size();
        if (arg == "--firmware" && hasValue) {
            const auto parsed = ParseFirmwareVersion(ctx.args[++i]);
            if (!parsed) return UsageError(ctx, FirmwareVersionRefusal(ctx.args[i]));
            version = *parsed;
        } else if ((arg == "-o" || arg == "--output") && hasValue) {
            output = ctx.args[++i];
        } else {
            return UsageError(ctx, "unexpected argument \"" + arg + "\"");
        }
    }
    if (output.empty()) return UsageError(ctx, "no output file (-o FILE)");

    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(version);
    auto image = std::make_unique<TDeviceSettings>();
    const TConfigFileResult result = SaveConfigFile(output, *settings, version, *image);
    if (!result.Ok) {
        ctx.err << Text(result.Message);
        if (!result.SystemError.empty()) ctx.err << " (" << result.Path << ": " << result.SystemError << ")";
        ctx.err << "\n";
        return kExitFailed;
    }
    ctx.out << result.Path << "\n";
    return kExitOk;
}

const CommandRegistration kRegistration{{"new", kUsage, RunNew}};

}  // namespace
}  // namespace velor::cli
