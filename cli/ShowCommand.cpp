// velor-cli show: a configuration file printed readably.
#include <cstring>
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "core/ConfigFile.h"
#include "core/ConfigReport.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage = "show FILE                               print a configuration file readably";

int RunShow(Context& ctx) {
    LoadLanguage(ctx.language);
    if (ctx.args.size() != 1 || ctx.args[0].starts_with("-")) return ShowUsage(ctx, kUsage);
    auto settings = std::make_unique<TSettings>();
    std::memset(settings.get(), 0, sizeof(TSettings));
    auto image = std::make_unique<TDeviceSettings>();
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    TDeviceInfo info;
    const TConfigFileResult result = LoadConfigFile(ctx.args[0], *settings, info, *image);
    if (!result.Ok) {
        ctx.err << Text(result.Message);
        if (!result.SystemError.empty()) ctx.err << " (" << result.Path << ": " << result.SystemError << ")";
        ctx.err << "\n";
        if (!result.Findings.empty()) ctx.err << FindingText(result.Findings.front()) << "\n";
        return kExitUsage;
    }
    WriteConfigReport(ctx.out, *settings, info.Version);
    return kExitOk;
}

const CommandRegistration kRegistration{{"show", kUsage, RunShow}};

}  // namespace
}  // namespace velor::cli
