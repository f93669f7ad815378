/*
 * Reads the device's configuration over the serial link and compares it with a loaded file,
 * labelling the two sides with the file's path and the device's port.
 */
#include "cli/DeviceVerify.h"

#include <cstring>
#include <memory>

#include "cli/Comparison.h"

namespace velor::cli {

int VerifyDevice(TContext& ctx, const TDeviceOptions& options, const TLoadedConfig& file,
                 const std::string& path, bool json, std::size_t* differences) {
    auto device = std::make_unique<TDeviceSettings>();
    // Starts zeroed and is overwritten only when a configuration read arrives.
    std::memset(device.get(), 0, sizeof(TDeviceSettings));
    int version = 0;
    const int read = RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartReadConfiguration(); },
        [&](TCliLinkHost&) { return version != 0; },
        [&](TCliLinkHost& host) {
            host.Journal().Begin(TJournalOperation::Verify, path);
            host.OnConfigurationRead = [&](const TDeviceSettings& image, int imageVersion) {
                *device = image;
                version = imageVersion;
            };
        });
    // A failed read returns its exit code without any comparison.
    if (read != kExitOk) return read;
    return ReportComparison(ctx, {{*file.Image, file.Info.Version}, {{"file", QString::fromStdString(path)}}},
                            {{*device, version}, {{"port", QString::fromStdString(options.Port)}}}, json,
                            differences);
}

}  // namespace velor::cli
