// velor-cli check: what in a configuration file will probably not do what was meant.
#include <QJsonArray>
#include <QJsonObject>
#include <ostream>

#include "app/ConfigCheck.h"
#include "cli/CliDates.h"
#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "cli/LoadedConfig.h"
#include "cli/OrderedJson.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

QJsonObject FindingJson(const TCheckFinding& finding) {
    QJsonObject place{{"group", QString::fromStdString(finding.Place.Group)},
                      {"control", QString::fromStdString(finding.Place.Control)}};
    // A relay number of 0 or less becomes JSON null, so "place" always carries the "relay" key.
    place["relay"] = finding.Place.Relay > 0 ? QJsonValue(finding.Place.Relay) : QJsonValue();
    // Only TCheckLevel::Warning maps to "warning"; every other level is written as "information".
    return {{"code", QString::fromUtf8(CheckCodeName(finding.Code))},
            {"level", CheckLevel(finding.Code) == TCheckLevel::Warning ? "warning" : "information"},
            {"text", QString::fromStdString(CheckFindingText(finding))},
            {"place", place}};
}

// QJsonObject keeps its keys sorted by name, so the wanted key order is passed to OrderedJson as a
// list.
void WriteFindingsJson(TContext& ctx, const std::vector<TCheckFinding>& findings) {
    QJsonArray array;
    for (const TCheckFinding& finding : findings) array.append(FindingJson(finding));
    ctx.out
        << OrderedJson(array, {"code", "level", "text", "place", "relay", "group", "control"}).toStdString();
    // Flushed so the whole JSON text is out before the command returns its exit code.
    ctx.out.flush();
}

// "Warning: Relay 2 (Weekly) never closes in the next 12 months. [relay-never-closes]"
void WriteFindingsText(TContext& ctx, const std::vector<TCheckFinding>& findings) {
    // With no findings only this one line is written; the loop below then prints nothing.
    if (findings.empty()) ctx.out << Text(sCheckNothingFound) << "\n";
    for (const TCheckFinding& finding : findings) {
        const TextId level =
            CheckLevel(finding.Code) == TCheckLevel::Warning ? sCheckWarning : sCheckInformation;
        ctx.out << Text(level) << ": " << CheckFindingText(finding) << " [" << CheckCodeName(finding.Code)
                << "]\n";
    }
}

int RunCheck(TContext& ctx) {
    // The language is loaded before anything else so that load errors and finding texts come out
    // translated.
    LoadLanguage(ctx.language);
    TLoadedConfig loaded;
    // A configuration that does not load ends the command with kExitUsage, and no check is run.
    if (!LoadConfigForCommand(ctx, ctx.parsed.Positional.front(), loaded)) return kExitUsage;
    // The local date and time are the reference point for checks about the future.
    const auto findings =
        CheckConfiguration(loaded.Document->Settings(), loaded.Document->Version(), LocalNow());
    if (ctx.parsed.Has("json"))
        WriteFindingsJson(ctx, findings);
    else
        WriteFindingsText(ctx, findings);
    // The exit code comes from the findings themselves, whichever output format was chosen.
    return CheckExitCode(findings);
}

// Registers "check" with its summary, handler and syntax: a JSON option and one FILE.ksc argument.
const TCommandRegistration kRegistration{
    {"check", sCliCheckSummary, RunCheck, TSyntax{{JsonOption()}, {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
