// velor-cli read: the device's configuration into a file. The file is written
// only after a complete, correct read, and then atomically.
#include <cstdint>
#include <ostream>

#include "cli/Command.h"
#include "cli/DeviceHost.h"
#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

constexpr const char* kUsage = "read --port P -o FILE.ksc [--debug] [--retry N]   read the configuration";

int RunRead(Context& ctx) {
    TDeviceOptions options;
    if (!ParseDeviceOptions(ctx, kUsage, options)) return kExitUsage;
    std::string output;
    const std::vector<std::string>& rest = options.Rest;
    if (rest.size() == 2 && (rest[0] == "-o" || rest[0] == "--output")) output = rest[1];
    if (output.empty()) return ShowUsage(ctx, kUsage);
    const std::string path = ConfigFileName(output);
    bool saved = false;
    return RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartReadConfiguration(); },
        [&](CliLinkHost&) { return saved; },
        [&](CliLinkHost& host) {
            host.OnConfigurationRead = [&](const TDeviceSettings& image, int version) {
                std::string error;
                saved = WriteFileAtomically(path, ImageBytes(image, version), &error);
                if (!saved) ctx.err << Text(sConfigSaveFailed) << "\n" << error << "\n";
            };
        });
}

const CommandRegistration kRead({"read", kUsage, RunRead});

}  // namespace
}  // namespace velor::cli
