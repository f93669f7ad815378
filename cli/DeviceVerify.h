// The device's configuration read and compared with a file, for verify and write --verify.
#pragma once

#include <string>

#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/LoadedConfig.h"

namespace velor::cli {

// 0 when the device holds the file's bytes; 1 when it holds others (listed, and
// counted in `differences`) or the read failed.
int VerifyDevice(TContext& ctx, const TDeviceOptions& options, const TLoadedConfig& file,
                 const std::string& path, bool json, std::size_t* differences = nullptr);

}  // namespace velor::cli
