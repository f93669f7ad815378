// velor-cli import: a JSON document made by export (and perhaps edited) back
// into a configuration file; a document with any fault writes nothing.
#include <QFile>
#include <QJsonDocument>
#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/Command.h"
#include "cli/DocumentKeys.h"
#include "cli/JsonDocument.h"
#include "cli/OutputPath.h"
#include "cli/PlaceOption.h"
#include "core/ConfigFile.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// Each refusal names the input and returns the usage exit code before anything is written.
int Refuse(TContext& ctx, const std::string& input, const std::string& problem) {
    ctx.err << "velor-cli import: " << input << ": " << problem << "\n";
    return kExitUsage;
}

int RunImport(TContext& ctx) {
    LoadLanguage(ctx.language);
    const std::string output = ctx.parsed.Value("o");
    // "-" is kept as it is. Any other name goes through ConfigFileName, and OutputNameProblem is
    // given both the name as typed and the name that results.
    const std::string path = output == kStandardOutput ? output : ConfigFileName(output);
    if (output != kStandardOutput) {
        if (const std::string problem = OutputNameProblem(output, path); !problem.empty()) {
            ctx.err << "velor-cli import: " << problem << "\n";
            return kExitUsage;
        }
    }
    const std::string input = ctx.parsed.Positional[0];
    QFile file(QString::fromStdString(input));
    // An input of "-" reads standard input.
    const bool opened = input == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) return Refuse(ctx, input, file.errorString().toStdString());

    QJsonParseError parseError;
    const QByteArray text = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // The offset is a byte position in text, reported with Qt's own message.
    if (parseError.error != QJsonParseError::NoError)
        return Refuse(ctx, input,
                      FormatText(Text(sDocNotJson), {std::to_string(parseError.offset),
                                                     parseError.errorString().toStdString()}));
    if (!document.isObject()) return Refuse(ctx, input, Text(sDocNotObject));
    // The check runs on the raw text because the parsed document keeps only one value of a
    // repeated key. It comes after the parse, since DuplicateKeyPath expects text the parser has
    // accepted.
    if (const std::string key = DuplicateKeyPath(text); !key.empty())
        return Refuse(ctx, input, key + ": " + Text(sDocDuplicateKey));
    TDocumentImport imported = ConfigFromDocument(document.object());
    // Any problem found while building the configuration ends the command here, so no file is
    // written.
    if (!imported.Problem.empty()) return Refuse(ctx, input, imported.Problem);
    if (ctx.parsed.Has("place")) {
        // The locale and the summer-time switch of the configuration the document made,
        // and nothing else, change.
        std::string problem;
        // Only the locale and the summer-time switch are handed to ApplyPlaceOption.
        imported.Config->Change([&](TSettings& s) {
            problem = ApplyPlaceOption(ctx.parsed, imported.Version, s.Locale, s.AutoTimeChange);
        });
        if (!problem.empty()) return UsageError(ctx, problem);
        // The packed bytes that came with the document no longer match the changed settings. The
        // settings are packed again with the document's version, and the new bytes replace the old
        // ones.
        const std::unique_ptr<TDeviceSettings> image = imported.Config->Pack();
        const std::span<const uint8_t> bytes = ImageBytes(*image, imported.Version);
        imported.Bytes.assign(bytes.begin(), bytes.end());
    }

    // Writes the document's own bytes, or the repacked ones when --place was given.
    return WriteOutputFile(ctx, "import", path, imported.Bytes);
}

const TCommandRegistration kRegistration{
    {"import", sCliImportSummary, RunImport,
     TSyntax{{PlaceOption(), {{"o", "output"}, "FILE.ksc|-", sCliImportOutput, {.Required = true}}},
             {{"FILE.json", sCliImportFile}}}}};

}  // namespace
}  // namespace velor::cli
