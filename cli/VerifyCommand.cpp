// velor-cli verify: whether the device holds a configuration file: 0 when it
// does, 1 when it holds another (the differences listed) or could not be read.
#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/Comparison.h"
#include "cli/DeviceVerify.h"
#include "cli/LoadedConfig.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

int RunVerify(TContext& ctx) {
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, options)) return kExitUsage;
    LoadLanguage(ctx.language);
    TLoadedConfig file;
    if (!LoadConfigForCommand(ctx, options.Rest[0], file)) return kExitUsage;
    return VerifyDevice(ctx, options, file, options.Rest[0], ctx.parsed.Has("json"));
}

TSyntax VerifySyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {{"FILE.ksc", sCliVerifyFile}}};
    syntax.Options.push_back(JsonOption());
    return syntax;
}

const TCommandRegistration kVerify({"verify", sCliVerifySummary, RunVerify, VerifySyntax()});

}  // namespace
}  // namespace velor::cli
