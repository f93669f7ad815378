#include "cli/LoadedConfig.h"

#include <cstring>
#include <iostream>
#include <ostream>

#include "app/ConfigDocument.h"
#include "core/ConfigFile.h"
#include "i18n/Languages.h"

namespace velor::cli {

std::string InputFileName(const std::string& path) {
    return path == "-" ? "/dev/stdin" : path;
}

void TellConfigFileProblem(Context& ctx, const TConfigFileResult& result) {
    ctx.err << ConfigFileProblemText(result) << "\n";
}

bool LoadConfigForCommand(Context& ctx, const std::string& path, TLoadedConfig& config) {
    config.Settings = std::make_unique<TSettings>();
    std::memset(config.Settings.get(), 0, sizeof(TSettings));
    config.Image = std::make_unique<TDeviceSettings>();
    std::memset(config.Image.get(), 0, sizeof(TDeviceSettings));
    // The standard input is read as a stream: not every system has a /dev/stdin.
    const TConfigFileResult result =
        path == "-"
            ? LoadConfigStream(std::cin, InputFileName(path), *config.Settings, config.Info, *config.Image)
            : LoadConfigFile(path, *config.Settings, config.Info, *config.Image);
    config.Path = path == "-" ? std::string() : path;
    if (result.Ok) return true;
    TellConfigFileProblem(ctx, result);
    return false;
}

std::optional<TSettingsFinding> FollowDocument(TLoadedConfig& config) {
    const auto broken = velor::FollowDocument(*config.Image, config.Info.Version);
    UnpackSettings(*config.Image, config.Info.Version, *config.Settings);
    return broken;
}

}  // namespace velor::cli
