// velor-cli export: a configuration file as an editable JSON document.
#include <ostream>

#include "cli/Command.h"
#include "cli/JsonDocument.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

int RunExport(TContext& ctx) {
    LoadLanguage(ctx.language);
    const std::string output = ctx.parsed.Value("o");
    // A file name is checked before the configuration is loaded, so a command that could not write
    // reads nothing; standard output skips the check.
    if (output != kStandardOutput) {
        if (const std::string problem = OutputPathProblem(output); !problem.empty()) {
            ctx.err << "velor-cli export: " << output << ": " << problem << "\n";
            return kExitUsage;
        }
    }
    TLoadedConfig config;
    // Positional[0] is the .ksc file; a failed load has already told its problem.
    if (!LoadConfigForCommand(ctx, ctx.parsed.Positional[0], config)) return kExitUsage;

    const QByteArray text = DocumentText(ConfigToDocument(*config.Image, config.Info.Version));
    if (output == kStandardOutput) {
        ctx.out << text.toStdString();
        return kExitOk;
    }
    // The document text goes out as raw bytes, and the result of the write is the command's exit
    // code.
    return WriteOutputFile(ctx, "export", output,
                           {reinterpret_cast<const uint8_t*>(text.data()), static_cast<size_t>(text.size())});
}

const TCommandRegistration kRegistration{
    {"export", sCliExportSummary, RunExport,
     TSyntax{{{{"o", "output"}, "FILE.json|-", sCliExportOutput, {.Required = true}}},
             {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
