/*
 * Loads a configuration file or stream into a TLoadedConfig for a command. Each load first
 * replaces the image with an all-zero one. The loader then fills the image and the device info,
 * and the settings it unpacks go to a scratch object that is thrown away. On success a new
 * TConfigDocument is reset from the image. On failure the problem is told on standard error and
 * the caller gets false. A path of "-" is handed to the stream overload with std::cin.
 */
#include "cli/LoadedConfig.h"

#include <cstring>
#include <iostream>
#include <ostream>

#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// The settings a load unpacks are the document's to make; these are thrown away.
bool TakeLoaded(TContext& ctx, const TConfigFileResult& result, TLoadedConfig& config) {
    if (!result.Ok) {
        TellConfigFileProblem(ctx, result);
        return false;
    }
    // The document is made anew for each load, for the version the file declared, so nothing of an
    // earlier load stays in it.
    config.Document = std::make_unique<TConfigDocument>(config.Info.Version);
    config.Document->Reset(*config.Image, config.Info.Version, config.Path,
                           TariffName(config.Image->TariffDef.Id));
    return true;
}

std::unique_ptr<TSettings> Scratch() {
    auto settings = std::make_unique<TSettings>();
    // The scratch settings are zeroed before the loader writes into them; they are freed when the
    // load's full expression ends.
    std::memset(static_cast<void*>(settings.get()), 0, sizeof(TSettings));
    return settings;
}

void ClearImage(TLoadedConfig& config) {
    config.Image = std::make_unique<TDeviceSettings>();
    // Every load starts from a new all-zero image, which replaces any image an earlier load left
    // in `config`.
    std::memset(config.Image.get(), 0, sizeof(TDeviceSettings));
}

}  // namespace

std::string InputFileName(const std::string& path) {
    return path == "-" ? "/dev/stdin" : path;
}

void TellConfigFileProblem(TContext& ctx, const TConfigFileResult& result) {
    ctx.err << ConfigFileProblemText(result) << "\n";
}

bool LoadConfigForCommand(TContext& ctx, const std::string& path, TLoadedConfig& config) {
    // The standard input is read as a stream: not every system has a /dev/stdin.
    if (path == "-") return LoadConfigForCommand(ctx, std::cin, InputFileName(path), config);
    ClearImage(config);
    config.Path = path;
    const TConfigFileResult result = LoadConfigFile(path, *Scratch(), config.Info, *config.Image);
    return TakeLoaded(ctx, result, config);
}

bool LoadConfigForCommand(TContext& ctx, std::istream& stream, const std::string& name,
                          TLoadedConfig& config) {
    ClearImage(config);
    // A stream has no path, so no path from an earlier file load is kept for the journal.
    config.Path.clear();
    const TConfigFileResult result = LoadConfigStream(stream, name, *Scratch(), config.Info, *config.Image);
    return TakeLoaded(ctx, result, config);
}

}  // namespace velor::cli
