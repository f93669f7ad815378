// A configuration file loaded for a command, its refusal told on standard error.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/ConfigDocument.h"
#include "cli/Command.h"
#include "core/Common.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"

namespace velor::cli {

struct TLoadedConfig {
    // The configuration as the window holds it: the schedules that follow from
    // choices derived, the bytes no setting holds kept for Pack.
    std::unique_ptr<TConfigDocument> Document;
    // The file's own bytes, for the commands that compare or convert bytes.
    std::unique_ptr<TDeviceSettings> Image;
    TDeviceInfo Info;  // the version, and the name a 01.00 file lacks
    std::string Path;  // as given, for the journal
};

// The file an input argument names: "-" is the standard input.
std::string InputFileName(const std::string& path);

// "Unable to load configuration file!", the file and why, and the first value the
// pages cannot show, on standard error.
void TellConfigFileProblem(TContext& ctx, const TConfigFileResult& result);

// False after the refusal is told.
bool LoadConfigForCommand(TContext& ctx, const std::string& path, TLoadedConfig& config);
// The same from an open stream; `name` names it in the refusal.
bool LoadConfigForCommand(TContext& ctx, std::istream& stream, const std::string& name,
                          TLoadedConfig& config);

}  // namespace velor::cli
