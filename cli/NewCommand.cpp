// velor-cli new: the default configuration as a configuration file.
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "cli/PlaceOption.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareVersion.h"
#include "core/HolidaySets.h"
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
    const auto holidays = ParseHolidaySet(ctx.parsed.Value("holidays", "default"));
    if (!holidays) return UsageError(ctx, Text(sCliNewHolidaysValue));
    const std::string output = ctx.parsed.Value("o");

    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(version);
    settings->Holidays = HolidaySet(*holidays);
    if (const std::string problem =
            ApplyPlaceOption(ctx.parsed, version, settings->Locale, settings->AutoTimeChange);
        !problem.empty())
        return UsageError(ctx, problem);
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
              {{"firmware"}, "VERSION", sCliNewFirmware},
              {{"holidays"}, "default|statutory-2025", sCliNewHolidays},
              PlaceOption()},
             {}}}};

}  // namespace
}  // namespace velor::cli
