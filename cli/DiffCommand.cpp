// velor-cli diff: two configuration files compared; the exit code says whether
// their bytes are the same (0), differ (1) or a file could not be read (2).
#include "cli/Command.h"
#include "cli/Comparison.h"
#include "cli/LoadedConfig.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

int RunDiff(TContext& ctx) {
    LoadLanguage(ctx.language);
    const std::vector<std::string>& files = ctx.parsed.Positional;
    TLoadedConfig a, b;
    if (!LoadConfigForCommand(ctx, files[0], a) || !LoadConfigForCommand(ctx, files[1], b)) return kExitUsage;
    return ReportComparison(ctx, {{*a.Image, a.Info.Version}, {{"file", QString::fromStdString(files[0])}}},
                            {{*b.Image, b.Info.Version}, {{"file", QString::fromStdString(files[1])}}},
                            ctx.parsed.Has("json"));
}

const TCommandRegistration kDiff({"diff", sCliDiffSummary, RunDiff,
                                  TSyntax{{JsonOption()},
                                          {{"A.ksc", sCliDiffFirst}, {"B.ksc", sCliDiffSecond}}}});

}  // namespace
}  // namespace velor::cli
