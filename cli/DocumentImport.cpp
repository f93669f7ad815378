// ConfigFromDocument: a document, perhaps edited by hand, back into the bytes of
// a configuration file; the first fault found refuses it.
#include <QJsonArray>
#include <QRegularExpression>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "app/ConfigDocument.h"
#include "cli/DocumentFields.h"
#include "cli/DocumentKeys.h"
#include "cli/DocumentNames.h"
#include "cli/DocumentReader.h"
#include "cli/JsonDocument.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/SettingsCheck.h"

namespace velor::cli {
namespace {

// A value outside its range is told with the range, any other finding in the check's words.
std::string FindingProblem(const TSettingsFinding& finding) {
    // AllowedRangeText gives an empty string when the finding is not about a range, and then the
    // check's own wording is used instead.
    const std::string range = AllowedRangeText(finding);
    return range.empty() ? FindingText(finding) : range;
}

// Limits for values stored in an unsigned byte and in a signed 16-bit word; holiday and tariff
// zone values are checked against these.
constexpr TRange kByte{0, 255};
constexpr TRange kSignedWord{-32768, 32767};

// Carries a single reader through every step, so the first refusal stays its problem and each step
// returns false to stop the caller at once.
class TImporter {
public:
    TDocumentReader Reader;

    // Copies hand-given runs of raw bytes into the image. A missing "other-bytes" is allowed and
    // changes nothing. Each run needs an offset inside the image and a string of whole hex pairs
    // that ends within it. With a 100-byte image, offset 98 with "aabbcc" is refused because 98 +
    // 3 > 100.
    bool OtherBytes(const QJsonValue& value, std::span<uint8_t> bytes) {
        if (value.isUndefined()) return true;
        QJsonArray runs;
        if (!Reader.AnyArray(value, "other-bytes", runs)) return false;
        static const QRegularExpression hexDigits("^([0-9a-fA-F]{2})+$");
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const QString path = ItemPath("other-bytes", i);
            QJsonObject run;
            int offset = 0;
            if (!Reader.Object(runs[i], path, run) ||
                !Reader.Integer(run["offset"], MemberPath(path, "offset"),
                                TRange{0, static_cast<int>(bytes.size()) - 1}, offset))
                return false;
            // The string is decoded before it is known to be a string; if it is not, the check
            // below refuses it, whatever the decoding gave.
            const QString hex = run["hex"].toString();
            const QByteArray decoded = QByteArray::fromHex(hex.toLatin1());
            if (!run["hex"].isString() || !hexDigits.match(hex).hasMatch() ||
                static_cast<size_t>(offset + decoded.size()) > bytes.size())
                return Reader.Refuse(MemberPath(path, "hex"), run["hex"], Text(sDocHexBytes));
            std::memcpy(bytes.data() + offset, decoded.data(), static_cast<size_t>(decoded.size()));
        }
        return true;
    }

    // Exactly kRelayCount relays must be given, each an object; their objects are handed on to the
    // field and schedule readers.
    bool Relays(const QJsonValue& value, TRelayObjects& relays) {
        QJsonArray array;
        if (!Reader.Array(value, "relays", kRelayCount, array)) return false;
        for (int r = 0; r < kRelayCount; ++r)
            if (!Reader.Object(array[r], ItemPath("relays", r), relays[r])) return false;
        return true;
    }

    // "HH:MM", 00:00 to 24:00, as minutes of the day.
    static std::optional<int> ClockMinute(const QString& text) {
        // Two digits for the hour and 00 to 59 for the minutes. The day's end, 1440, is allowed so
        // an interval can run to midnight: "24:00" passes, while "24:30" gives 1470 and is
        // refused.
        static const QRegularExpression clock("^([0-9]{2}):([0-5][0-9])$");
        const QRegularExpressionMatch match = clock.match(text);
        if (!match.hasMatch()) return std::nullopt;
        const int minute = match.captured(1).toInt() * kMinutesPerHour + match.captured(2).toInt();
        if (minute > kMinutesPerDay) return std::nullopt;
        return minute;
    }

    // Builds the day minute by minute in a zeroed array, marks every minute covered by an interval
    // and then packs it. Overlapping intervals simply merge. "08:00-09:30" marks minutes 480 to
    // 569, 90 of them. An empty array gives a day with no minute set.
    bool Day(const QJsonValue& value, const QString& path, TPackedDay& packed) {
        QJsonArray intervals;
        if (!Reader.AnyArray(value, path, intervals)) return false;
        auto day = std::make_unique<TDayArray>();
        std::memset(day.get(), 0, sizeof(TDayArray));
        uint8_t* minutes = day->front().data();
        for (qsizetype i = 0; i < intervals.size(); ++i) {
            const QStringList ends = intervals[i].toString().split('-');
            const auto start = ends.size() == 2 ? ClockMinute(ends[0]) : std::nullopt;
            const auto end = ends.size() == 2 ? ClockMinute(ends[1]) : std::nullopt;
            if (!intervals[i].isString() || !start || !end)
                return Reader.Refuse(ItemPath(path, i), intervals[i], Text(sDocInterval));
            // A reversed interval gets its own message naming the given text; an empty one such as
            // "10:00-10:00" is refused as a malformed interval.
            if (*start > *end)
                return Reader.Fail(ItemPath(path, i), FormatText(Text(sDocIntervalBackwards),
                                                                 {TDocumentReader::Shown(intervals[i])}));
            if (*start == *end) return Reader.Refuse(ItemPath(path, i), intervals[i], Text(sDocInterval));
            std::memset(minutes + *start, 1, static_cast<size_t>(*end - *start));
        }
        PackDay(*day, packed);
        return true;
    }

    // Each month key must hold an object, and each of its day kinds is read as a day; the first
    // fault stops the whole schedule.
    bool Schedule(const QJsonValue& value, const QString& path, TRelaySchedule& days) {
        QJsonObject months;
        if (!Reader.Object(value, path, months)) return false;
        for (int m = 0; m < kMonthCount; ++m) {
            QJsonObject kinds;
            const QString monthPath = MemberPath(path, kMonthKeys[m]);
            if (!Reader.Object(months.value(kMonthKeys[m]), monthPath, kinds)) return false;
            for (int k = 0; k < kDayKindCount; ++k)
                if (!Day(kinds.value(kDayKindKeys[k]), MemberPath(monthPath, kDayKindKeys[k]), days[m][k]))
                    return false;
        }
        return true;
    }

    // The kind is read by name and decides which members are needed: a fixed holiday reads day and
    // month, a moving one reads a feast name into Day. Any other kind reads nothing more and
    // leaves Day and Month as they already stand in the image.
    bool Holiday(const QJsonValue& value, const QString& path, THoliday& holiday) {
        QJsonObject row;
        int kind = 0, day = 0, month = 0;
        if (!Reader.Object(value, path, row) ||
            !Reader.Named(row.value("kind"), MemberPath(path, "kind"), kHolidayKinds, kByte, kind))
            return false;
        holiday.Kind = static_cast<uint8_t>(kind);
        if (kind == hkFixed) {
            if (!Reader.Integer(row.value("day"), MemberPath(path, "day"), kSignedWord, day) ||
                !Reader.Integer(row.value("month"), MemberPath(path, "month"), kByte, month))
                return false;
            holiday.Day = static_cast<int16_t>(day);
            holiday.Month = static_cast<uint8_t>(month);
        } else if (kind == hkMoving) {
            if (!Reader.Named(row.value("feast"), MemberPath(path, "feast"), kFeasts, kSignedWord, day))
                return false;
            holiday.Day = static_cast<int16_t>(day);
        }
        return true;
    }

    bool Holidays(const QJsonValue& value, std::array<THoliday, kHolidayCount>& holidays) {
        QJsonArray rows;
        if (!Reader.Array(value, "holidays", kHolidayCount, rows)) return false;
        for (int i = 0; i < kHolidayCount; ++i)
            if (!Holiday(rows[i], ItemPath("holidays", i), holidays[i])) return false;
        return true;
    }

    // A month row may be given as kHoursPerDay raw byte values, or as a string of exactly
    // kHoursPerDay letters, each of them ASCII and accepted by IsTariffZone. Any other form is
    // refused with the letters message.
    bool ZoneRow(const QJsonValue& value, const QString& path, TZoneRow& row) {
        if (value.isArray()) {
            QJsonArray bytes;
            if (!Reader.Array(value, path, kHoursPerDay, bytes)) return false;
            for (int h = 0; h < kHoursPerDay; ++h) {
                int byte = 0;
                if (!Reader.Integer(bytes[h], ItemPath(path, h), kByte, byte)) return false;
                row[h] = static_cast<char>(byte);
            }
            return true;
        }
        const QString letters = value.toString();
        bool zones = value.isString() && letters.size() == kHoursPerDay;
        // The loop stops at the first letter that is not a zone. The bytes already written do not
        // matter, because the row is then refused.
        for (int h = 0; zones && h < kHoursPerDay; ++h) {
            zones = letters[h].unicode() < 0x80 && IsTariffZone(static_cast<char>(letters[h].unicode()));
            row[h] = static_cast<char>(letters[h].unicode());
        }
        if (!zones) return Reader.Refuse(path, value, Text(sDocZoneLetters));
        return true;
    }

    // Needs a "tariff" object holding kTariffTableCount tables, each keyed by month; the paths
    // show up as "tariff.tables" items in messages.
    bool Tables(const QJsonValue& tariff, TTariffTables& tables) {
        QJsonObject group;
        QJsonArray array;
        if (!Reader.Object(tariff, "tariff", group) ||
            !Reader.Array(group.value("tables"), "tariff.tables", kTariffTableCount, array))
            return false;
        for (int t = 0; t < kTariffTableCount; ++t) {
            const QString path = ItemPath("tariff.tables", t);
            QJsonObject months;
            if (!Reader.Object(array[t], path, months)) return false;
            for (int m = 0; m < kMonthCount; ++m)
                if (!ZoneRow(months.value(kMonthKeys[m]), MemberPath(path, kMonthKeys[m]), tables[t][m]))
                    return false;
        }
        return true;
    }

    // The raw runs are laid first, so values read afterwards win over any byte they share. Fields
    // come before schedules because ImportFields reads the relays' objects that Relays has just
    // checked. Only the first settings finding is reported.
    bool Document(const QJsonObject& document, int version, TDeviceSettings& image) {
        TRelayObjects relays;
        if (!OtherBytes(document["other-bytes"], ImageBytes(image, version)) ||
            !Relays(document["relays"], relays) || !ImportFields(document, relays, version, Reader, image))
            return false;
        for (int r = 0; r < kRelayCount; ++r)
            if (!Schedule(relays[r].value("schedule"), MemberPath(ItemPath("relays", r), "schedule"),
                          image.Relays[r]))
                return false;
        if (!Holidays(document["holidays"], image.Holidays) ||
            !Tables(document["tariff"], image.TariffDef.Tables))
            return false;
        // The configuration's version is its header's; a 01.00 image gets the header a
        // loaded 01.00 file gets, which does not travel.
        if (FirmwareFeatures(version).HasHeader)
            image.Header.Version = VersionBytes(version);
        else
            BuildVersion100Header(image.Header, TDeviceInfo{}, {0, 0, 0});
        // Values the pages cannot show are refused as a loaded file's are.
        const std::vector<TSettingsFinding> findings = CheckSettings(image, version);
        if (!findings.empty())
            return Reader.Fail(FindingPath(findings.front()), FindingProblem(findings.front()));
        return true;
    }
};

// The export of the default configuration of `version`; made once, as every import
// compares with some of them.
const QJsonObject& DefaultDocument(int version) {
    // Exports are cached per version under a lock. Entries in a std::map never move, so the
    // returned reference stays valid while other versions are added.
    static std::mutex guard;
    static std::map<int, QJsonObject> made;
    const std::lock_guard lock(guard);
    // try_emplace puts in an empty object the first time; only then is the default configuration
    // packed and exported.
    const auto [entry, added] = made.try_emplace(version);
    if (added) entry->second = ConfigToDocument(*TConfigDocument(version).Pack(), version);
    return entry->second;
}

// `given` with the members `defaults` has and `oldest` lacks, where `given` lacks them,
// through objects and arrays alike.
QJsonValue WithNewerMembers(const QJsonValue& given, const QJsonValue& defaults, const QJsonValue& oldest) {
    // Array items are matched by index up to the shorter of the given and default arrays. An index
    // past the oldest array's end reads as undefined, so every member the default item has and the
    // given item lacks is filled in.
    if (given.isArray() && defaults.isArray()) {
        QJsonArray array = given.toArray();
        const QJsonArray defaultItems = defaults.toArray(), oldestItems = oldest.toArray();
        for (qsizetype i = 0; i < array.size() && i < defaultItems.size(); ++i)
            array[i] = WithNewerMembers(array[i], defaultItems[i], oldestItems.at(i));
        return array;
    }
    if (!given.isObject() || !defaults.isObject()) return given;
    QJsonObject object = given.toObject();
    const QJsonObject defaultMembers = defaults.toObject(), oldestMembers = oldest.toObject();
    for (auto it = defaultMembers.begin(); it != defaultMembers.end(); ++it) {
        // A missing member is filled from the defaults only when the oldest firmware lacks it. For
        // example, if a newer version adds a group the first version did not have, a document
        // without it gets the default. A group the first version already had stays missing, and
        // the reader then refuses it.
        if (!object.contains(it.key())) {
            if (!oldestMembers.contains(it.key())) object.insert(it.key(), it.value());
        } else {
            object[it.key()] = WithNewerMembers(object[it.key()], it.value(), oldestMembers[it.key()]);
        }
    }
    return object;
}

// A document raised to a newer firmware gets the groups that firmware adds, as they
// are by default; a group every firmware has must still be given.
QJsonObject WithNewerGroups(const QJsonObject& document, int version) {
    return WithNewerMembers(document, DefaultDocument(version), DefaultDocument(kFirstVersion)).toObject();
}

}  // namespace

TDocumentImport ConfigFromDocument(const QJsonObject& given) {
    TDocumentImport result;
    // The version written in the document decides which groups may be filled in. Without a
    // readable version nothing is added and the firmware check below refuses the document.
    const auto givenVersion = ParseFirmwareVersion(given["firmware"].toString().toStdString());
    const QJsonObject document = givenVersion ? WithNewerGroups(given, *givenVersion) : given;
    TImporter importer;
    TDocumentReader& reader = importer.Reader;
    const auto version = ParseFirmwareVersion(document["firmware"].toString().toStdString());
    auto image = std::make_unique<TDeviceSettings>();
    // Every byte starts at zero, so what no step writes stays zero.
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    // The format is checked before the firmware and the firmware before the content. Only the
    // first of these faults is reported.
    if (document["format"] != QJsonValue(kDocumentFormat))
        reader.Refuse("format", document["format"], std::string("\"") + kDocumentFormat + "\"");
    else if (!document["firmware"].isString() || !version)
        reader.Refuse("firmware", document["firmware"], Text(sDocFirmware));
    else
        importer.Document(document, *version, *image);
    // Keys are accepted if they appear in the export of the image just read or in the latest
    // version's default export. Anything else, such as a misspelt group name, is refused rather
    // than ignored.
    if (reader.Problem().empty()) {
        // A key no document has would be passed over in silence: a misspelt group keeps its defaults.
        const std::string unknown =
            UnknownKeyPath(document, {ConfigToDocument(*image, *version), DefaultDocument(kLastVersion)});
        if (!unknown.empty()) reader.Fail(QString::fromStdString(unknown), Text(sDocUnknownKey));
    }
    // The configuration document derives the schedules that follow from choices as the
    // pages do, and what the pages would not save is refused.
    if (reader.Problem().empty()) {
        result.Config = std::make_unique<TConfigDocument>(*version);
        // The tariff's name is looked up from the identifier that was read, and the document then
        // rebuilds its derived state from the image.
        result.Config->Reset(*image, *version, {}, TariffName(image->TariffDef.Id));
        if (const auto broken = result.Config->BrokenRule())
            reader.Fail(FindingPath(*broken), FindingProblem(*broken));
    }
    result.Problem = reader.Problem();
    // On any problem the configuration is dropped, and Bytes and Version are left as they were at
    // the start.
    if (!result.Problem.empty()) {
        result.Config.reset();
        return result;
    }
    const std::unique_ptr<TDeviceSettings> packed = result.Config->Pack();
    // Only the bytes that belong to this version's image are returned, taken from the repacked
    // configuration rather than from the image that was read.
    const std::span<const uint8_t> extent = ImageBytes(*packed, *version);
    result.Bytes.assign(extent.begin(), extent.end());
    result.Version = *version;
    return result;
}

}  // namespace velor::cli
