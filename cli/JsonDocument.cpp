#include "cli/JsonDocument.h"

#include <QJsonArray>
#include <memory>

#include "cli/DocumentFields.h"
#include "cli/DocumentNames.h"
#include "cli/OrderedJson.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"

namespace velor::cli {
namespace {

// Bytes of unnamed values closer than this travel as one run.
constexpr size_t kRunGap = 8;

QString Clock(int minute) {
    return QString::asprintf("%02d:%02d", minute / kMinutesPerHour, minute % kMinutesPerHour);
}

// Closed minutes as "HH:MM-HH:MM" intervals, the end minute not included.
QJsonArray Intervals(const TPackedDay& packed) {
    auto day = std::make_unique<TDayArray>();
    UnpackDay(packed, *day);
    const uint8_t* minutes = day->front().data();
    QJsonArray intervals;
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

QJsonObject ScheduleJson(TRelaySchedule& schedule) {
    QJsonObject months;
    for (int m = 0; m < kMonthCount; ++m) {
        QJsonObject kinds;
        for (int k = 0; k < kDayKindCount; ++k) {
            kinds[kDayKindKeys[k]] = Intervals(schedule[m][k]);
            schedule[m][k].fill(0);
        }
        months[kMonthKeys[m]] = kinds;
    }
    return months;
}

// Letters for a row of zones; 24 numbers when any byte is not a zone.
QJsonValue ZoneRowJson(const TZoneRow& row) {
    QString letters;
    for (char zone : row) {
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
            months[kMonthKeys[m]] = ZoneRowJson(table[m]);
            table[m].fill(0);
        }
        json.append(months);
    }
    return json;
}

// The fields the row's kind uses, taken out of the row.
QJsonObject HolidayJson(THoliday& holiday) {
    QJsonObject row{{"kind", NamedCode(kHolidayKinds, holiday.Kind)}};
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
    for (size_t start = 0; start < bytes.size();) {
        if (!bytes[start]) {
            ++start;
            continue;
        }
        size_t end = start + 1, zeros = 0;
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

}  // namespace

QJsonObject ConfigToDocument(const TDeviceSettings& image, int version) {
    // What is left of the image once every named value is taken out.
    auto rest = std::make_unique<TDeviceSettings>(image);
    QJsonObject document{{"format", kDocumentFormat},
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
    QJsonObject tariff = document["tariff"].toObject();
    tariff["tables"] = TablesJson(rest->TariffDef.Tables);
    document["tariff"] = tariff;
    // From 01.01 on the header's version is the document's firmware.
    if (FirmwareFeatures(version).HasHeader) rest->Header.Version = {0, 0};
    const QJsonArray otherBytes = OtherBytesJson(ImageBytes(*rest, version));
    if (!otherBytes.isEmpty()) document["other-bytes"] = otherBytes;
    return document;
}

QByteArray DocumentText(const QJsonObject& document) {
    // A relay's or a group's mode comes first, then the document's groups in page order.
    QStringList order{"mode",   "format",   "firmware",    "header",
                      "relays", "holidays", "sync-output", "automatic-summer-time",
                      "tariff", "locale",   "display",     "other-bytes"};
    order += FieldKeys();
    order += {"schedule", "kind", "day", "month", "feast", "tables"};
    for (const char* month : kMonthKeys) order.append(month);
    for (const char* kind : kDayKindKeys) order.append(kind);
    order += {"offset", "hex"};
    return OrderedJson(document, order);
}

}  // namespace velor::cli
