// velor-cli new: the default configuration as a configuration file.
#include <memory>
#include <ostream>

#include "app/ConfigDocument.h"
#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "cli/PlaceOption.h"
#include "core/ConfigFile.h"
#include "core/FirmwareVersion.h"
#include "core/HolidaySets.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// Checks --firmware, --holidays and --place before anything is written, so a usage error leaves no
// file behind. It then packs the document with its defaults and writes it either to the standard
// output or to a checked file name.
int RunNew(TContext& ctx) {
    LoadLanguage(ctx.language);
    // Without --firmware the document is made for kLastVersion.
    int version = kLastVersion;
    if (ctx.parsed.Has("firmware")) {
        const std::string text = ctx.parsed.Value("firmware");
        const auto parsed = ParseFirmwareVersion(text);
        if (!parsed) return UsageError(ctx, FirmwareVersionRefusal(text));
        version = *parsed;
    }
    // Without --holidays the set named "default" is used.
    const auto holidays = ParseHolidaySet(ctx.parsed.Value("holidays", "default"));
    if (!holidays) return UsageError(ctx, Text(sCliNewHolidaysValue));
    const std::string output = ctx.parsed.Value("o");

    TConfigDocument document(version);
    std::string placeProblem;
    // Both edits go through the document's Change, which hands over the settings to modify before
    // Pack builds the image.
    document.Change([&](TSettings& s) {
        s.Holidays = HolidaySet(*holidays);
        placeProblem = ApplyPlaceOption(ctx.parsed, version, s.Locale, s.AutoTimeChange);
    });
    if (!placeProblem.empty()) return UsageError(ctx, placeProblem);
    const std::unique_ptr<TDeviceSettings> image = document.Pack();
    // For "-" the bytes go to the standard output, and no name is checked.
    if (output == kStandardOutput) return WriteOutputFile(ctx, "new", output, ImageBytes(*image, version));
    const std::string path = ConfigFileName(output);
    // The name is checked both as typed and as the file name ConfigFileName makes of it, before
    // anything is saved.
    if (const std::string problem = OutputNameProblem(output, path); !problem.empty()) {
        ctx.err << "velor-cli new: " << problem << "\n";
        return kExitUsage;
    }
    const TConfigFileResult result = SaveConfigImage(output, *image, version);
    if (!result.Ok) {
        TellConfigFileProblem(ctx, result);
        return kExitUsage;
    }
    // Prints the path the save reports, which can differ from the name as typed.
    ctx.out << result.Path << "\n";
    return kExitOk;
}

const TCommandRegistration kRegistration{
    {"new", sCliNewSummary, RunNew,
     TSyntax{{{{"o", "output"}, "FILE.ksc|-", sCliNewOutput, {.Required = true}},
              {{"firmware"}, "VERSION", sCliNewFirmware},
              {{"holidays"}, "default|statutory-2025", sCliNewHolidays},
              PlaceOption()},
             {}}}};

}  // namespace
}  // namespace velor::cli
