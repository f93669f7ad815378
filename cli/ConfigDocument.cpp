/*
 * Converts a device settings image to a JSON document of format "velor-config", and back. Export
 * copies the image into a working rest, moves each named value into the document through
 * ExportFields and the helpers here, which zero what they take, and writes the non-zero bytes left
 * as hex runs under "other-bytes". Import runs the other way into a zeroed image: other-bytes
 * first, then the named fields, schedules, holidays and tariff tables over them, then the header
 * version and CheckSettings. TImporter's TDocumentReader keeps the problem, and each step returns
 * false at the first refusal, which ends the import.
 */
#include "cli/ConfigDocument.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "cli/DocumentFields.h"
#include "cli/DocumentReader.h"
#include "cli/OrderedJson.h"
#include "core/FirmwareVersion.h"
#include "core/SettingsCheck.h"

namespace velor::cli {
namespace {

// Import refuses a document whose "format" is not exactly this string.
constexpr const char* kFormat = "velor-config";

// Key names, in index order, for the month and day-kind dimensions of the schedule and tariff
// arrays.
const std::array<const char*, kMonthCount> kMonths = {"january",   "february", "march",    "april",
                                                      "may",       "june",     "july",     "august",
                                                      "september", "october",  "november", "december"};
const std::array<const char*, kDayKindCount> kDayKinds = {"monday", "tuesday",  "wednesday", "thursday",
                                                          "friday", "saturday", "sunday",    "holiday"};

// Holiday kinds: an empty row is kept as 0 or as 255.
const TName kKinds[] = {{hkNone, "none"}, {hkFixed, "fixed"}, {hkMoving, "moving"}, {0xFF, "unset"}};
// Moving feasts, days after Easter Sunday.
const TName kFeasts[] = {
    {0, "easter-sunday"}, {1, "easter-monday"}, {49, "whit-sunday"}, {60, "corpus-christi"}};
// Bounds for byte fields and for the signed 16-bit holiday day.
constexpr TRange kByte{0, 255};
constexpr TRange kWord{-32768, 32767};

// Bytes of unnamed values closer than this travel as one run.
constexpr size_t kRunGap = 8;

using TRelaySchedule = std::array<std::array<TPackedDay, kDayKindCount>, kMonthCount>;
using TZoneRow = std::array<char, kHoursPerDay>;

QString Clock(int minute) {
    return QString::asprintf("%02d:%02d", minute / kMinutesPerHour, minute % kMinutesPerHour);
}

// Closed minutes as "HH:MM-HH:MM" intervals, the end minute not included.
QJsonArray Intervals(const TPackedDay& packed) {
    auto day = std::make_unique<TDayArray>();
    UnpackDay(packed, *day);
    const uint8_t* minutes = day->front().data();
    QJsonArray intervals;
    // Each run of closed minutes becomes one interval whose end is the first open minute: minutes
    // 480 to 1019 give "08:00-17:00", and a run that reaches the last minute ends in "24:00".
    for (int start = 0; start < kMinutesPerDay;) {
        if (!minutes[start]) {
            ++start;
            continue;
        }
        int end = start;
        while (end < kMinutesPerDay && minutes[end]) ++end;
        intervals.append(Clock(start) + "-" + Clock(end));
        start = end;
    }
    return intervals;
}

// The schedule is taken by reference, and each day is zeroed once written so that it does not
// reappear in other-bytes.
QJsonObject ScheduleJson(TRelaySchedule& schedule) {
    QJsonObject months;
    for (int m = 0; m < kMonthCount; ++m) {
        QJsonObject kinds;
        for (int k = 0; k < kDayKindCount; ++k) {
            kinds[kDayKinds[k]] = Intervals(schedule[m][k]);
            schedule[m][k].fill(0);
        }
        months[kMonths[m]] = kinds;
    }
    return months;
}

// Letters for a row of zones; 24 numbers when any byte is not a zone.
QJsonValue ZoneRowJson(const TZoneRow& row) {
    QString letters;
    for (char zone : row) {
        // A single byte that is not a tariff zone turns the whole row into numbers, which ZoneRow
        // reads back as a byte array.
        if (!IsTariffZone(zone)) {
            QJsonArray numbers;
            for (char byte : row) numbers.append(static_cast<uint8_t>(byte));
            return numbers;
        }
        letters += QLatin1Char(zone);
    }
    return letters;
}

QJsonArray TablesJson(TTariffTables& tables) {
    QJsonArray json;
    for (auto& table : tables) {
        QJsonObject months;
        for (int m = 0; m < kMonthCount; ++m) {
            months[kMonths[m]] = ZoneRowJson(table[m]);
            // Zeroed once written, as the schedules are.
            table[m].fill(0);
        }
        json.append(months);
    }
    return json;
}

// The fields the row's kind uses, taken out of the row.
QJsonObject HolidayJson(THoliday& holiday) {
    // Only the fields that the kind uses are cleared; for other kinds, day and month stay in the
    // rest and go out in other-bytes when not zero.
    QJsonObject row{{"kind", NamedCode(kKinds, holiday.Kind)}};
    if (holiday.Kind == hkFixed) {
        row["day"] = holiday.Day;
        row["month"] = holiday.Month;
        holiday.Month = 0;
        holiday.Day = 0;
    } else if (holiday.Kind == hkMoving) {
        row["feast"] = NamedCode(kFeasts, holiday.Day);
        holiday.Day = 0;
    }
    holiday.Kind = 0;
    return row;
}

// Runs of bytes that are not zero, by their place in the file.
QJsonArray OtherBytesJson(std::span<const uint8_t> bytes) {
    QJsonArray runs;
    // A run carries on through gaps of fewer than kRunGap zeros, and its trailing zeros are cut:
    // non-zero bytes at 10 and 15 with zeros between make one run at offset 10, hex
    // "010000000002".
    for (size_t start = 0; start < bytes.size();) {
        if (!bytes[start]) {
            ++start;
            continue;
        }
        size_t end = start + 1, zeros = 0;
        // Stops once kRunGap zeros follow in a row or the bytes end; the zeros counted at the end
        // are then taken back off.
        for (; end < bytes.size() && zeros < kRunGap; ++end) zeros = bytes[end] ? 0 : zeros + 1;
        end -= zeros;
        const QByteArray run(reinterpret_cast<const char*>(bytes.data() + start),
                             static_cast<qsizetype>(end - start));
        runs.append(
            QJsonObject{{"offset", static_cast<double>(start)}, {"hex", QString::fromLatin1(run.toHex())}});
        start = end;
    }
    return runs;
}

// Reading a document into an image.
class TImporter {
public:
    // Holds the first problem; every method returns false once the reader has refused, and each
    // caller stops there.
    TDocumentReader Reader;

    bool OtherBytes(const QJsonValue& value, std::span<uint8_t> bytes) {
        // The other-bytes entry may be left out.
        if (value.isUndefined()) return true;
        QJsonArray runs;
        if (!Reader.AnyArray(value, "other-bytes", runs)) return false;
        // Pairs of hex digits, at least one pair.
        static const QRegularExpression hexDigits("^([0-9a-fA-F]{2})+$");
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const QString path = ItemPath("other-bytes", i);
            QJsonObject run;
            int offset = 0;
            if (!Reader.Object(runs[i], path, run) ||
                !Reader.Integer(run["offset"], MemberPath(path, "offset"),
                                TRange{0, static_cast<int>(bytes.size()) - 1}, offset))
                return false;
            const QString hex = run["hex"].toString();
            const QByteArray decoded = QByteArray::fromHex(hex.toLatin1());
            // Also refused when the run would pass the image's end, judged by the decoded length.
            if (!run["hex"].isString() || !hexDigits.match(hex).hasMatch() ||
                static_cast<size_t>(offset + decoded.size()) > bytes.size())
                return Reader.Refuse(MemberPath(path, "hex"), run["hex"], Text(sDocHexBytes));
            // Runs are copied in order, so a later run overwrites the bytes of any earlier run it
            // overlaps.
            std::memcpy(bytes.data() + offset, decoded.data(), static_cast<size_t>(decoded.size()));
        }
        return true;
    }

    bool Relays(const QJsonValue& value, TRelayObjects& relays) {
        QJsonArray array;
        if (!Reader.Array(value, "relays", kRelayCount, array)) return false;
        for (int r = 0; r < kRelayCount; ++r)
            if (!Reader.Object(array[r], ItemPath("relays", r), relays[r])) return false;
        return true;
    }

    // "HH:MM", 00:00 to 24:00, as minutes of the day.
    static std::optional<int> ClockMinute(const QString& text) {
        // Takes two-digit hours and minutes from 00 to 59; the check against kMinutesPerDay lets
        // "24:00" through as the day's end and refuses any later time.
        static const QRegularExpression clock("^([0-9]{2}):([0-5][0-9])$");
        const QRegularExpressionMatch match = clock.match(text);
        if (!match.hasMatch()) return std::nullopt;
        const int minute = match.captured(1).toInt() * kMinutesPerHour + match.captured(2).toInt();
        if (minute > kMinutesPerDay) return std::nullopt;
        return minute;
    }

    bool Day(const QJsonValue& value, const QString& path, TPackedDay& packed) {
        QJsonArray intervals;
        if (!Reader.AnyArray(value, path, intervals)) return false;
        auto day = std::make_unique<TDayArray>();
        // The day starts fully open; only the listed intervals close minutes.
        std::memset(day.get(), 0, sizeof(TDayArray));
        uint8_t* minutes = day->front().data();
        for (qsizetype i = 0; i < intervals.size(); ++i) {
            const QStringList ends = intervals[i].toString().split('-');
            const auto start = ends.size() == 2 ? ClockMinute(ends[0]) : std::nullopt;
            const auto end = ends.size() == 2 ? ClockMinute(ends[1]) : std::nullopt;
            // An interval needs two clock times with the start before the end, so "12:00-12:00" is
            // refused; overlapping intervals just close the same minutes again.
            if (!intervals[i].isString() || !start || !end || *start >= *end)
                return Reader.Refuse(ItemPath(path, i), intervals[i], Text(sDocInterval));
            // Closes minutes from start to end-1: "08:00-17:00" sets minutes 480 to 1019.
            std::memset(minutes + *start, 1, static_cast<size_t>(*end - *start));
        }
        PackDay(*day, packed);
        return true;
    }

    bool Schedule(const QJsonValue& value, const QString& path, TRelaySchedule& days) {
        QJsonObject months;
        if (!Reader.Object(value, path, months)) return false;
        for (int m = 0; m < kMonthCount; ++m) {
            QJsonObject kinds;
            const QString monthPath = MemberPath(path, kMonths[m]);
            if (!Reader.Object(months.value(kMonths[m]), monthPath, kinds)) return false;
            for (int k = 0; k < kDayKindCount; ++k)
                if (!Day(kinds.value(kDayKinds[k]), MemberPath(monthPath, kDayKinds[k]), days[m][k]))
                    return false;
        }
        return true;
    }

    bool Holiday(const QJsonValue& value, const QString& path, THoliday& holiday) {
        QJsonObject row;
        int kind = 0, day = 0, month = 0;
        if (!Reader.Object(value, path, row) ||
            !Reader.Named(row.value("kind"), MemberPath(path, "kind"), kKinds, kByte, kind))
            return false;
        holiday.Kind = static_cast<uint8_t>(kind);
        // Day and month are read only for fixed kinds, and the feast only for moving ones; other
        // kinds keep whatever other-bytes put in those fields, matching the export.
        if (kind == hkFixed) {
            if (!Reader.Integer(row.value("day"), MemberPath(path, "day"), kWord, day) ||
                !Reader.Integer(row.value("month"), MemberPath(path, "month"), kByte, month))
                return false;
            holiday.Day = static_cast<int16_t>(day);
            holiday.Month = static_cast<uint8_t>(month);
        } else if (kind == hkMoving) {
            if (!Reader.Named(row.value("feast"), MemberPath(path, "feast"), kFeasts, kWord, day))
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

    bool ZoneRow(const QJsonValue& value, const QString& path, TZoneRow& row) {
        // A row is either 24 numbers or a string of 24 tariff-zone letters, the two shapes that
        // ZoneRowJson writes.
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
        for (int h = 0; zones && h < kHoursPerDay; ++h) {
            // Each letter must be ASCII and a tariff zone.
            zones = letters[h].unicode() < 0x80 && IsTariffZone(static_cast<char>(letters[h].unicode()));
            row[h] = static_cast<char>(letters[h].unicode());
        }
        if (!zones) return Reader.Refuse(path, value, Text(sDocZoneLetters));
        return true;
    }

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
                if (!ZoneRow(months.value(kMonths[m]), MemberPath(path, kMonths[m]), tables[t][m]))
                    return false;
        }
        return true;
    }

    bool Document(const QJsonObject& document, int version, TDeviceSettings& image) {
        TRelayObjects relays;
        // Other-bytes go in first, so that the named fields written afterwards overwrite any byte
        // they share.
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
        // A version number of 102 puts {1, 2} in the header; versions of 100 and below leave the
        // header as other-bytes set it.
        if (version > 100)
            image.Header.Version = {static_cast<uint8_t>(version / 100), static_cast<uint8_t>(version % 100)};
        // Values the pages cannot show are refused as a loaded file's are.
        const std::vector<TSettingsFinding> findings = CheckSettings(image, version);
        // Only the first finding is reported, as the import's problem.
        if (!findings.empty())
            return Reader.Fail(FindingPath(findings.front()), FindingText(findings.front()));
        return true;
    }
};

}  // namespace

QJsonObject ConfigToDocument(const TDeviceSettings& image, int version) {
    // What is left of the image once every named value is taken out.
    auto rest = std::make_unique<TDeviceSettings>(image);
    QJsonObject document{{"format", kFormat},
                         {"firmware", QString::fromStdString(FirmwareVersionText(version))}};
    TRelayObjects relays;
    ExportFields(image, version, document, relays, *rest);
    QJsonArray relayArray;
    for (int r = 0; r < kRelayCount; ++r) {
        relays[r]["schedule"] = ScheduleJson(rest->Relays[r]);
        relayArray.append(relays[r]);
    }
    document["relays"] = relayArray;
    QJsonArray holidays;
    for (THoliday& holiday : rest->Holidays) holidays.append(HolidayJson(holiday));
    document["holidays"] = holidays;
    // ExportFields may already have put fields in "tariff", so the tables are added beside them.
    QJsonObject tariff = document["tariff"].toObject();
    tariff["tables"] = TablesJson(rest->TariffDef.Tables);
    document["tariff"] = tariff;
    // From 01.01 on the header's version is the document's firmware.
    if (version > 100) rest->Header.Version = {0, 0};
    const QJsonArray otherBytes = OtherBytesJson(ImageBytes(*rest, version));
    if (!otherBytes.isEmpty()) document["other-bytes"] = otherBytes;
    return document;
}

QByteArray DocumentText(const QJsonObject& document) {
    // The key order handed to OrderedJson: the top-level groups, then the named fields, then the
    // nested keys, with months and day kinds in calendar order and the run keys last.
    QStringList order{"mode",   "format",   "firmware",    "header",
                      "relays", "holidays", "sync-output", "automatic-summer-time",
                      "tariff", "locale",   "display",     "other-bytes"};
    order += FieldKeys();
    order += {"schedule", "kind", "day", "month", "feast", "tables"};
    for (const char* month : kMonths) order.append(month);
    for (const char* kind : kDayKinds) order.append(kind);
    order += {"offset", "hex"};
    return OrderedJson(document, order);
}

TDocumentImport ConfigFromDocument(const QJsonObject& document) {
    TDocumentImport result;
    TImporter importer;
    TDocumentReader& reader = importer.Reader;
    const auto version = ParseFirmwareVersion(document["firmware"].toString().toStdString());
    auto image = std::make_unique<TDeviceSettings>();
    // Zeroed, so that bytes neither named nor listed in other-bytes are zero, just as export
    // leaves out only zero bytes.
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    // The format is checked before the firmware, and the document body is read only when both
    // pass.
    if (document["format"] != QJsonValue(kFormat))
        reader.Refuse("format", document["format"], std::string("\"") + kFormat + "\"");
    else if (!document["firmware"].isString() || !version)
        reader.Refuse("firmware", document["firmware"], Text(sDocFirmware));
    else
        importer.Document(document, *version, *image);
    result.Problem = reader.Problem();
    // Bytes and Version are filled only when there is no problem; the extent copied depends on the
    // version.
    if (result.Problem.empty()) {
        const std::span<const uint8_t> extent = ImageBytes(*image, *version);
        result.Bytes.assign(extent.begin(), extent.end());
        result.Version = *version;
    }
    return result;
}

}  // namespace velor::cli
