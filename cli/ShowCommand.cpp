// velor-cli show: a configuration file printed readably.
#include <ostream>

#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "core/ConfigReport.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage = "show FILE                               print a configuration file readably";

int RunShow(Context& ctx) {
    LoadLanguage(ctx.language);
    if (ctx.args.size() != 1 || ctx.args[0].starts_with("-")) return ShowUsage(ctx, kUsage);
    const LoadedConfig loaded = LoadConfigForReading(ctx, ctx.args[0]);
    if (!loaded.Settings) return kExitUsage;
    WriteConfigReport(ctx.out, *loaded.Settings, loaded.Info.Version);
    return kExitOk;
}

const CommandRegistration kRegistration{{"show", kUsage, RunShow}};

}  // namespace
}  // namespace velor::cli
