// velor-cli show: a configuration file printed readably.
#include <ostream>

#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "cli/LoadedConfig.h"
#include "cli/ShowJson.h"
#include "core/ConfigReport.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

int RunShow(TContext& ctx) {
    LoadLanguage(ctx.language);
    TLoadedConfig config;
    // A configuration that fails to load ends the command with the usage exit code.
    if (!LoadConfigForCommand(ctx, ctx.parsed.Positional[0], config)) return kExitUsage;
    if (ctx.parsed.Has("json")) {
        // With --json, the document from ConfigJson gets an extra "file" key holding the path as
        // given. Otherwise a readable report goes to standard output.
        QJsonObject document = ConfigJson(config.Document->Settings(), config.Document->Version());
        document.insert("file", QString::fromStdString(ctx.parsed.Positional[0]));
        WriteJson(ctx, document);
    } else {
        WriteConfigReport(ctx.out, config.Document->Settings(), config.Document->Version());
    }
    return kExitOk;
}

// The only option is --json, and the one positional argument is the configuration file.
const TCommandRegistration kRegistration{
    {"show", sCliShowSummary, RunShow, TSyntax{{JsonOption()}, {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
