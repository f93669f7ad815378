// One configuration written to several devices at once, and read back from them
// at once: one link engine per port, all on one event loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/WriteReport.h"

namespace velor::cli {

// Runs the operation `start` on every port at once (options.Port is not used).
// `prepare` sees each host before it starts; `finish` sees each after all have ended,
// with the seconds its operation took.
void RunOnEvery(TContext& ctx, const TDeviceOptions& options, const std::vector<std::string>& ports,
                const std::function<bool(TLinkEngine&)>& start,
                const std::function<void(std::size_t, TCliLinkHost&)>& prepare,
                const std::function<void(std::size_t, TCliLinkHost&, double)>& finish);

// Writes `file` to every port in `ports` and tells how each went.
std::vector<TWriteOutcome> WriteToMany(TContext& ctx, const TDeviceOptions& options,
                                       const std::vector<std::string>& ports, const TLoadedConfig& file);

// Reads the written devices back at once and compares each with `file`: its
// differences and a verdict on standard output, every line led by the port.
// Their outcomes become verified or not verified.
void VerifyMany(TContext& ctx, const TDeviceOptions& options, const TLoadedConfig& file,
                std::vector<TWriteOutcome>& outcomes);

}  // namespace velor::cli
