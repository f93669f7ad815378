// velor-cli journal: the configurations that went to or came from devices. Without an
// action the entries are listed, newest first; show, export and diff take entry numbers.
#include <QJsonArray>
#include <QJsonObject>
#include <charconv>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/Journal.h"
#include "app/JournalFilter.h"
#include "cli/CliDates.h"
#include "cli/CliJournal.h"
#include "cli/CliLinkHost.h"
#include "cli/Command.h"
#include "cli/Comparison.h"
#include "cli/JsonOutput.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "core/ConfigFile.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Packet 3 of 10 gives "3/10".
std::string PacketText(const TJournalEntry& entry) {
    return std::to_string(entry.Packet) + "/" + std::to_string(entry.Packets);
}

// A firmware of 0 leaves the version text out.
std::string DeviceText(const TJournalEntry& entry) {
    if (entry.Firmware == 0) return entry.DeviceName;
    return entry.DeviceName + " " + FirmwareVersionText(entry.Firmware);
}

// A firmware or firmware date of 0 becomes an empty string, so every entry has the same keys. Only
// write entries add "packet" and "packets".
QJsonObject EntryJson(const TJournalEntry& entry) {
    QJsonObject object{
        {"number", qint64(entry.Number)},
        {"time", Q(DateTimeText(entry.Time))},
        {"operation", Q(std::string(JournalOperationWord(entry.Operation)))},
        {"result", Q(std::string(JournalResultWord(entry.Result)))},
        {"port", Q(entry.Port)},
        {"device", Q(entry.DeviceName)},
        {"firmware", entry.Firmware == 0 ? QString() : Q(FirmwareVersionText(entry.Firmware))},
        {"firmware_date",
         entry.FirmwareDate == 0 ? QString() : Q(DateTimeText(entry.FirmwareDate).substr(0, 10))},
        {"file", Q(entry.File)},
        {"site", Q(entry.Site)},
        {"customer", Q(entry.Customer)},
        {"installer", Q(entry.Installer)},
        {"detail", Q(entry.Detail)},
        {"image_size", qint64(entry.ImageSize)}};
    if (entry.Operation == TJournalOperation::Write) {
        object["packet"] = entry.Packet;
        object["packets"] = entry.Packets;
    }
    return object;
}

// One line of the list: number, time, operation and result, port, device, site, file.
std::string EntryLine(const TJournalEntry& entry) {
    std::string line = std::to_string(entry.Number) + "  " + DateTimeText(entry.Time) + "  " +
                       std::string(JournalOperationWord(entry.Operation)) + " " +
                       std::string(JournalResultWord(entry.Result));
    // Packet progress is shown only for a write that did not end Ok.
    if (entry.Operation == TJournalOperation::Write && entry.Result != TJournalResult::Ok)
        line += " " + PacketText(entry);
    // Empty parts are skipped, and each kept part is set off by two spaces.
    for (const std::string& part : {entry.Port, DeviceText(entry), entry.Site, entry.File})
        if (!part.empty()) line += "  " + part;
    return line;
}

// A full date and time is tried first. A bare date is tried again with 00:00:00 added, so it means
// the start of that day.
std::optional<TDateTime> ParseSince(const std::string& text) {
    if (auto moment = ParseDateTime(text)) return moment;
    return ParseDateTime(text + " 00:00:00");
}

// An unreadable --since is a usage error before anything is listed; an absent --site leaves
// filter.Site empty.
int RunList(TContext& ctx, const TJournal& journal) {
    TJournalFilter filter;
    filter.Site = ctx.parsed.Value("site");
    if (ctx.parsed.Has("since")) {
        filter.Since = ParseSince(ctx.parsed.Value("since"));
        if (!filter.Since) return UsageError(ctx, Text(sCliJournalSinceValue));
    }
    // The pointers point into journal's entries and are used only while journal lives.
    const std::vector<const TJournalEntry*> shown = FilterJournal(journal.Entries(), filter);
    if (ctx.parsed.Has("json")) {
        QJsonArray entries;
        for (const TJournalEntry* entry : shown) entries.append(EntryJson(*entry));
        // JSON output also names the journal folder the entries came from.
        WriteJson(ctx, {{"journal", Q(journal.Folder())}, {"entries", entries}});
        return kExitOk;
    }
    for (const TJournalEntry* entry : shown) ctx.out << EntryLine(*entry) << "\n";
    return kExitOk;
}

// The entry a positional argument names; nullptr after the problem is told.
const TJournalEntry* Entry(TContext& ctx, const TJournal& journal, size_t argument) {
    // argument is an index into Positional: 0 is the action, so entry numbers start at 1.
    const std::vector<std::string>& args = ctx.parsed.Positional;
    if (args.size() <= argument) {
        UsageError(ctx, Text(sCliJournalNumberMissing));
        return nullptr;
    }
    const std::string& text = args[argument];
    uint64_t number = 0;
    // The number must take up the whole argument in decimal. A partial parse or an overflow gives
    // nullptr without a lookup and the same no-entry message as an unknown number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const TJournalEntry* entry =
        error == std::errc() && end == text.data() + text.size() ? journal.Find(number) : nullptr;
    if (!entry)
        ctx.err << "velor-cli journal: " << FormatText(Text(sCliJournalNoEntry), {text, journal.Folder()})
                << "\n";
    return entry;
}

// The entry's configuration, checked as a .ksc file is; false after the problem is told.
bool EntryConfig(TContext& ctx, const TJournal& journal, const TJournalEntry& entry, TLoadedConfig& config,
                 std::vector<uint8_t>* bytes = nullptr) {
    // The stored bytes go through the same loading as a .ksc file, with the journal's image path
    // for messages. They are copied out only when asked for, and only after they load.
    const TJournalImage image = journal.Image(entry);
    if (!image.Ok) {
        ctx.err << "velor-cli journal: " << image.Problem << "\n";
        return false;
    }
    std::istringstream stream(std::string(image.Bytes.begin(), image.Bytes.end()));
    if (!LoadConfigForCommand(ctx, stream, journal.ImagePath(entry.Number), config)) return false;
    if (bytes) *bytes = image.Bytes;
    return true;
}

int RunShow(TContext& ctx, const TJournal& journal) {
    const TJournalEntry* entry = Entry(ctx, journal, 1);
    if (!entry) return kExitFailed;
    const QJsonObject object = EntryJson(*entry);
    if (ctx.parsed.Has("json")) {
        WriteJson(ctx, object);
        return kExitOk;
    }
    // keys() comes back in sorted order, so the lines follow the key names. Values that are not
    // strings are the entry's numbers, printed as integers.
    for (const QString& key : object.keys()) {
        const QJsonValue value = object[key];
        ctx.out << key.toStdString() << ": "
                << (value.isString() ? value.toString().toStdString() : std::to_string(value.toInteger()))
                << "\n";
    }
    return kExitOk;
}

int RunExport(TContext& ctx, const TJournal& journal) {
    const std::string output = ctx.parsed.Value("o");
    // A missing --output is refused before the entry number is read.
    if (output.empty()) return UsageError(ctx, Text(sCliJournalOutputMissing));
    const TJournalEntry* entry = Entry(ctx, journal, 1);
    TLoadedConfig config;
    std::vector<uint8_t> bytes;
    // The file written holds the stored image unchanged, once it has loaded as a configuration;
    // any name but "-" goes through ConfigFileName.
    if (!entry || !EntryConfig(ctx, journal, *entry, config, &bytes)) return kExitFailed;
    return WriteOutputFile(ctx, "journal", output == kStandardOutput ? output : ConfigFileName(output),
                           bytes);
}

int RunDiff(TContext& ctx, const TJournal& journal) {
    const TJournalEntry* a = Entry(ctx, journal, 1);
    // The second number is read only when the first entry was found, so at most one lookup problem
    // is told.
    const TJournalEntry* b = a ? Entry(ctx, journal, 2) : nullptr;
    TLoadedConfig first, second;
    if (!b || !EntryConfig(ctx, journal, *a, first) || !EntryConfig(ctx, journal, *b, second))
        return kExitUsage;
    // Each side carries its entry number under "journal", so the comparison can name where each
    // configuration came from.
    return ReportComparison(ctx, {{*first.Image, first.Info.Version}, {{"journal", qint64(a->Number)}}},
                            {{*second.Image, second.Info.Version}, {{"journal", qint64(b->Number)}}},
                            ctx.parsed.Has("json"));
}

int RunJournal(TContext& ctx) {
    LoadLanguage(ctx.language);
    const auto app = MakeApplication();  // where the program is tells where the journal is
    const std::vector<std::string>& args = ctx.parsed.Positional;
    // With no positional argument, the action is list.
    const std::string action = args.empty() ? "list" : args[0];
    const TJournal journal(CliJournalFolder());
    // A read problem is told on standard error, but the command goes on with the journal as read.
    if (!journal.ReadProblem().empty()) ctx.err << "velor-cli journal: " << journal.ReadProblem() << "\n";
    // list takes no number, so "list 3" falls through to the unknown-action error.
    if (action == "list" && args.size() <= 1) return RunList(ctx, journal);
    if (action == "show") return RunShow(ctx, journal);
    if (action == "export") return RunExport(ctx, journal);
    if (action == "diff") return RunDiff(ctx, journal);
    return UsageError(ctx, FormatText(Text(sCliJournalAction), {action}));
}

// Each action reads and checks from Positional the entry numbers it needs.
TSyntax JournalSyntax() {
    return {{JsonOption(),
             {{"site"}, "TEXT", sCliJournalSite},
             {{"since"}, "DATE", sCliJournalSince},
             {{"o", "output"}, "FILE.ksc|-", sCliJournalOutput}},
            {{"list|show|export|diff", sCliJournalActions, true},
             {"N", sCliJournalNumber, true},
             {"M", sCliJournalSecond, true}}};
}

const TCommandRegistration kJournal({"journal", sCliJournalSummary, RunJournal, JournalSyntax()});

}  // namespace
}  // namespace velor::cli
