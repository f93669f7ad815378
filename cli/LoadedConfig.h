// A configuration file loaded for a command, its refusal told on standard error.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/Command.h"
#include "core/Common.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"

namespace velor::cli {

struct TLoadedConfig {
    std::unique_ptr<TSettings> Settings;
    TDeviceInfo Info;
    std::unique_ptr<TDeviceSettings> Image;
    std::string Path;  // as given, for the journal
};

// The file an input argument names: "-" is the standard input.
std::string InputFileName(const std::string& path);

// "Unable to load configuration file!", the file and why, and the first value the
// pages cannot show, on standard error.
void TellConfigFileProblem(Context& ctx, const TConfigFileResult& result);

// False after the refusal is told.
bool LoadConfigForCommand(Context& ctx, const std::string& path, TLoadedConfig& config);

// The loaded configuration as the configuration document holds it: the schedules that
// follow from choices derived in the settings and the image. Returns the first rule a
// save or a write would refuse, or nothing.
std::optional<TSettingsFinding> FollowDocument(TLoadedConfig& config);

}  // namespace velor::cli
