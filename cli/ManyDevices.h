// One configuration written to several devices at once: one link engine per
// port, all on one event loop.
#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/DeviceHost.h"
#include "cli/LoadedConfig.h"
#include "cli/WriteReport.h"

namespace velor::cli {

// Writes `file` to every port in `ports` (options.Port is not used) and tells how each went.
std::vector<TWriteOutcome> WriteToMany(Context& ctx, const TDeviceOptions& options,
                                       const std::vector<std::string>& ports, const TLoadedConfig& file);

}  // namespace velor::cli
