#include "cli/LoadedConfig.h"

#include <cstring>
#include <ostream>

#include "core/ConfigFile.h"
#include "core/SettingsCheck.h"
#include "i18n/Languages.h"

namespace velor::cli {

LoadedConfig LoadConfigForReading(Context& ctx, const std::string& path) {
    LoadedConfig loaded;
    auto settings = std::make_unique<TSettings>();
    std::memset(settings.get(), 0, sizeof(TSettings));
    auto image = std::make_unique<TDeviceSettings>();
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    const TConfigFileResult result = LoadConfigFile(path, *settings, loaded.Info, *image);
    if (!result.Ok) {
        ctx.err << Text(result.Message);
        if (!result.SystemError.empty()) ctx.err << " (" << result.Path << ": " << result.SystemError << ")";
        ctx.err << "\n";
        if (!result.Findings.empty()) ctx.err << FindingText(result.Findings.front()) << "\n";
        return loaded;
    }
    loaded.Settings = std::move(settings);
    return loaded;
}

}  // namespace velor::cli
