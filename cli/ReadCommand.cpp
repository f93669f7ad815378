// velor-cli read: the device's configuration into a file, or to the standard
// output with "-o -". The file is written only after a complete, correct read,
// and then atomically; whether it can be written is known before the device is asked.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/OutputPath.h"
#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// The localized save-failure text, followed by the path and the reason in parentheses.
void ShowSaveError(TContext& ctx, const std::string& path, const std::string& reason) {
    ctx.err << Text(sConfigSaveFailed) << " (" << path << ": " << reason << ")\n";
}

int RunRead(TContext& ctx) {
    TDeviceOptions options;
    // Option errors end the command with the usage exit code before anything else is done.
    if (!ReadDeviceOptions(ctx, options)) return kExitUsage;
    const std::string output = ctx.parsed.Value("o");
    // The language is loaded before any Text call below, so the messages are localized.
    LoadLanguage(ctx.language);
    const bool toStandardOutput = output == kStandardOutput;
    const std::string path = toStandardOutput ? "" : ConfigFileName(output);
    if (!toStandardOutput) {
        // The output name is checked before the device is contacted, so a bad path fails with the
        // usage exit code and no device traffic.
        if (const std::string problem = OutputNameProblem(output, path); !problem.empty()) {
            ctx.err << Text(sConfigSaveFailed) << " (" << problem << ")\n";
            return kExitUsage;
        }
    }
    // saved starts false and is set only inside the read callback. The second lambda hands it to
    // RunDeviceOperation by reference, so that lambda sees the result of the save.
    bool saved = false;
    return RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartReadConfiguration(); },
        [&](TCliLinkHost&) { return saved; },
        [&](TCliLinkHost& host) {
            host.Journal().Begin(TJournalOperation::Read, path);
            // Called with the image once the read is complete. The version selects the byte layout
            // ImageBytes returns.
            host.OnConfigurationRead = [&](const TDeviceSettings& image, int version) {
                const std::span<const uint8_t> bytes = ImageBytes(image, version);
                if (toStandardOutput) {
                    ctx.out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
                    // Success on standard output is judged by the flush, and the reason comes from
                    // errno.
                    saved = bool(ctx.out.flush());
                    if (!saved) ShowSaveError(ctx, kStandardOutput, std::strerror(errno));
                    return;
                }
                std::string error;
                // The atomic write either replaces the file with the whole image or fills `error`
                // with the reason.
                saved = WriteFileAtomically(path, bytes, &error);
                if (!saved) ShowSaveError(ctx, path, error);
            };
        });
}

TSyntax ReadSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {}};
    // -o is required, and "-" selects the standard output.
    syntax.Options.push_back({{"o", "output"}, "FILE.ksc|-", sCliReadOutput, {.Required = true}});
    return syntax;
}

const TCommandRegistration kRead({"read", sCliReadSummary, RunRead, ReadSyntax()});

}  // namespace
}  // namespace velor::cli
