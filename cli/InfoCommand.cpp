// velor-cli info: the device's identification.
#include <cstdio>
#include <ostream>

#include "cli/CliDates.h"
#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// As the device sends it: "ZK400 v1.04 11.07.2019".
std::string IdentificationText(const TDeviceInfo& info) {
    // The leading space in the format joins the date to the version text. The 64 bytes leave room
    // for any int fields, since snprintf truncates.
    const TDateParts date = DecodeDate(info.Date);
    char text[64];
    std::snprintf(text, sizeof text, " %02d.%02d.%04d", date.Day, date.Month, date.Year);
    return info.Name + " v" + IdentificationVersionText(info.Version) + text;
}

int RunInfo(TContext& ctx) {
    TDeviceOptions options;
    if (!ReadDeviceOptions(ctx, options)) return kExitUsage;
    // The first lambda starts identification on the engine. The second reads the host's result,
    // and its return value decides whether the command succeeds.
    return RunDeviceOperation(
        ctx, options, [](TLinkEngine& engine) { return engine.StartIdentification(); },
        [&](TCliLinkHost& host) {
            // Without an identification, nothing is printed and the operation fails.
            if (!host.Identified()) return false;
            const TDeviceInfo& info = *host.Identified();
            const bool supported = IsSupportedVersion(info.Version);
            if (ctx.parsed.Has("json")) {
                // "date" is the first ten characters of FormatDateTime's text, with no time.
                const QJsonObject device{
                    {"name", QString::fromStdString(info.Name)},
                    {"firmware", QString::fromStdString(FirmwareVersionText(info.Version))},
                    {"date", QString::fromStdString(FormatDateTime(info.Date).substr(0, 10))},
                    {"identification", QString::fromStdString(IdentificationText(info))},
                    {"supported", supported}};
                // A failure is the error object of every command, with the device inside.
                WriteJson(ctx, supported ? device
                                         : QJsonObject{
                                               {"error", QString::fromStdString(Text(sIncompatibleVersion))},
                                               {"code", kExitFailed},
                                               {"device", device}});
            } else {
                ctx.out << IdentificationText(info) << "\n";
            }
            // A device the program cannot configure is named, but not accepted.
            if (supported) return true;
            // The output above is written first, so an unsupported device is still shown before
            // the error line on standard error.
            ctx.err << Text(sIncompatibleVersion) << "\n";
            return false;
        });
}

// The device options, with --json added after them.
TSyntax InfoSyntax() {
    TSyntax syntax{DeviceOptionSyntax(), {}};
    syntax.Options.push_back(JsonOption());
    return syntax;
}

const TCommandRegistration kInfo({"info", sCliInfoSummary, RunInfo, InfoSyntax()});

}  // namespace
}  // namespace velor::cli
