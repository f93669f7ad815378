// A configuration file loaded for a command that only reads it.
#pragma once

#include <memory>
#include <string>

#include "cli/Command.h"
#include "core/Common.h"

namespace velor::cli {

struct LoadedConfig {
    std::unique_ptr<TSettings> Settings;
    TDeviceInfo Info;
};

// The file's settings and firmware version; nullptr Settings when it does not load,
// after the reason went to the error stream.
LoadedConfig LoadConfigForReading(Context& ctx, const std::string& path);

}  // namespace velor::cli
