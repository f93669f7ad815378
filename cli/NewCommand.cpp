// velor-cli new: the default configuration as a configuration file.
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

int RunNew(Context& ctx) {
    LoadLanguage(ctx.language);
    int version = kLastVersion;
    if (ctx.parsed.Has("firmware")) {
        const std::string text = ctx.parsed.Value("firmware");
        const auto parsed = ParseFirmwareVersion(text);
        if (!parsed) return UsageError(ctx, FirmwareVersionRefusal(text));
        version = *parsed;
    }
    const std::string output = ctx.parsed.Value("o");

    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(version);
    auto image = std::make_unique<TDeviceSettings>();
    if (output == kStandardOutput) {
        PackSettings(*settings, version, *image);
        return WriteOutputFile(ctx, "new", output, ImageBytes(*image, version));
    }
    const std::string path = ConfigFileName(output);
    if (const std::string problem = OutputNameProblem(output, path); !problem.empty()) {
        ctx.err << "velor-cli new: " << problem << "\n";
        return kExitUsage;
    }
    const TConfigFileResult result = SaveConfigFile(output, *settings, version, *image);
    if (!result.Ok) {
        TellConfigFileProblem(ctx, result);
        return kExitUsage;
    }
    ctx.out << result.Path << "\n";
    return kExitOk;
}

const CommandRegistration kRegistration{
    {"new", sCliNewSummary, RunNew,
     TSyntax{{{{"o", "output"}, "FILE.ksc|-", sCliNewOutput, {.Required = true}},
              {{"firmware"}, "VERSION", sCliNewFirmware}},
             {}}}};

}  // namespace
}  // namespace velor::cli
