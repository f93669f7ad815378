#include "cli/ConfigDocument.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "core/FirmwareVersion.h"
#include "core/SettingsCheck.h"
#include "core/SettingsLimits.h"

namespace velor::cli {
namespace {

constexpr const char* kFormat = "velor-config";

const std::array<const char*, kMonthCount> kMonths = {"january",   "february", "march",    "april",
                                                      "may",       "june",     "july",     "august",
                                                      "september", "october",  "november", "december"};
const std::array<const char*, kDayKindCount> kDayKinds = {"monday", "tuesday",  "wednesday", "thursday",
                                                          "friday", "saturday", "sunday",    "holiday"};

struct TName {
    int Code;
    const char* Name;
};
const TName kModes[] = {
    {rmAlternating, "alternating"}, {rmRandom, "random"}, {rmDaily, "daily"}, {rmWeekly, "weekly"},
    {rmYearly, "yearly"},           {rmTariff, "tariff"}, {rmSun, "sun"},     {rmPulse, "pulse"},
    {rmInactive, "inactive"}};
// Holiday kinds: an empty row is kept as 0 or as 255.
const TName kKinds[] = {{hkNone, "none"}, {hkFixed, "fixed"}, {hkMoving, "moving"}, {0xFF, "unset"}};
// Moving feasts, days after Easter Sunday.
const TName kFeasts[] = {
    {0, "easter-sunday"}, {1, "easter-monday"}, {49, "whit-sunday"}, {60, "corpus-christi"}};

template <size_t N>
const char* NameOf(const TName (&names)[N], int code) {
    for (const TName& name : names)
        if (name.Code == code) return name.Name;
    return nullptr;
}

template <size_t N>
std::optional<int> CodeOf(const TName (&names)[N], const QString& text) {
    for (const TName& name : names)
        if (text == QLatin1String(name.Name)) return name.Code;
    return std::nullopt;
}

QJsonValue NamedOrNumber(const char* name, int code) {
    return name ? QJsonValue(name) : QJsonValue(code);
}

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

QJsonValue ZoneRow(const std::array<char, kHoursPerDay>& row) {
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

QJsonObject HolidayJson(THoliday& holiday) {
    QJsonObject row{{"kind", NamedOrNumber(NameOf(kKinds, holiday.Kind), holiday.Kind)}};
    if (holiday.Kind == hkFixed) {
        row["day"] = holiday.Day;
        row["month"] = holiday.Month;
        holiday.Month = 0;
        holiday.Day = 0;
    } else if (holiday.Kind == hkMoving) {
        row["feast"] = NamedOrNumber(NameOf(kFeasts, holiday.Day), holiday.Day);
        holiday.Day = 0;
    }
    holiday.Kind = 0;
    return row;
}

// Reading a document: the first problem found, with its JSON path, ends it.
struct TReader {
    std::string Problem;

    bool Fail(const QString& path, const QString& what) {
        if (Problem.empty()) Problem = (path + ": " + what).toStdString();
        return false;
    }
    // "PATH: VALUE is not WHAT", or "PATH: missing" for an absent value.
    bool Refuse(const QString& path, const QJsonValue& value, const QString& what) {
        return Fail(path, value.isUndefined() ? QString("missing") : Shown(value) + " is not " + what);
    }
    static QString Shown(const QJsonValue& value) {
        if (value.isString()) return "\"" + value.toString() + "\"";
        if (value.isDouble()) return QString::number(value.toDouble());
        if (value.isBool()) return value.toBool() ? "true" : "false";
        if (value.isNull()) return "null";
        return value.isArray() ? "an array" : "an object";
    }
    bool Object(const QJsonValue& value, const QString& path, QJsonObject& object) {
        if (!value.isObject()) return Refuse(path, value, "an object");
        object = value.toObject();
        return true;
    }
    bool Array(const QJsonValue& value, const QString& path, qsizetype size, QJsonArray& array) {
        if (!value.isArray()) return Refuse(path, value, "an array");
        array = value.toArray();
        if (array.size() != size)
            return Fail(path, QString("has %1 entries, not %2").arg(array.size()).arg(size));
        return true;
    }
    bool Integer(const QJsonValue& value, const QString& path, int low, int high, int& number) {
        const double d = value.toDouble(-1e300);
        if (!value.isDouble() || d != static_cast<int>(d) || d < low || d > high)
            return Refuse(path, value, QString("a whole number from %1 to %2").arg(low).arg(high));
        number = static_cast<int>(d);
        return true;
    }
    template <size_t N>
    bool Named(const QJsonValue& value, const QString& path, const TName (&names)[N], const char* what,
               int& code) {
        const auto found = value.isString() ? CodeOf(names, value.toString()) : std::nullopt;
        if (!found) return Refuse(path, value, what);
        code = *found;
        return true;
    }

    bool Mode(const QJsonValue& value, const QString& path, int version, uint8_t& mode) {
        int code = 0;
        if (!Named(value, path, kModes, "a mode", code)) return false;
        if (!IsRelayMode(code, version))
            return Refuse(path, value,
                          "a mode of firmware " + QString::fromStdString(FirmwareVersionText(version)));
        mode = static_cast<uint8_t>(code);
        return true;
    }

    // "HH:MM", 00:00 to 24:00, as minutes of the day.
    static std::optional<int> ClockMinute(const QString& text) {
        static const QRegularExpression clock("^([0-9]{2}):([0-5][0-9])$");
        const QRegularExpressionMatch match = clock.match(text);
        if (!match.hasMatch()) return std::nullopt;
        const int minute = match.captured(1).toInt() * kMinutesPerHour + match.captured(2).toInt();
        if (minute > kMinutesPerDay) return std::nullopt;
        return minute;
    }

    bool Day(const QJsonValue& value, const QString& path, TPackedDay& packed) {
        if (!value.isArray()) return Refuse(path, value, "an array");
        auto day = std::make_unique<TDayArray>();
        std::memset(day.get(), 0, sizeof(TDayArray));
        uint8_t* minutes = day->front().data();
        const QJsonArray intervals = value.toArray();
        for (qsizetype i = 0; i < intervals.size(); ++i) {
            const QString at = QString("%1[%2]").arg(path).arg(i);
            const QStringList ends = intervals[i].toString().split('-');
            const auto start = ends.size() == 2 ? ClockMinute(ends[0]) : std::nullopt;
            const auto end = ends.size() == 2 ? ClockMinute(ends[1]) : std::nullopt;
            if (!intervals[i].isString() || !start || !end || *start >= *end)
                return Refuse(at, intervals[i], "an interval \"HH:MM-HH:MM\"");
            std::memset(minutes + *start, 1, static_cast<size_t>(*end - *start));
        }
        PackDay(*day, packed);
        return true;
    }

    bool Schedule(const QJsonValue& value, const QString& path,
                  std::array<std::array<TPackedDay, kDayKindCount>, kMonthCount>& days) {
        QJsonObject months;
        if (!Object(value, path, months)) return false;
        for (int m = 0; m < kMonthCount; ++m) {
            QJsonObject kinds;
            const QString monthPath = path + "." + kMonths[m];
            if (!Object(months.value(kMonths[m]), monthPath, kinds)) return false;
            for (int k = 0; k < kDayKindCount; ++k)
                if (!Day(kinds.value(kDayKinds[k]), monthPath + "." + kDayKinds[k], days[m][k])) return false;
        }
        return true;
    }

    bool Relays(const QJsonValue& value, int version, TDeviceSettings& image) {
        QJsonArray relays;
        if (!Array(value, "relays", kRelayCount, relays)) return false;
        for (int r = 0; r < kRelayCount; ++r) {
            const QString path = QString("relays[%1]").arg(r);
            QJsonObject relay;
            if (!Object(relays[r], path, relay) ||
                !Mode(relay.value("mode"), path + ".mode", version, image.Mode[r]) ||
                !Schedule(relay.value("schedule"), path + ".schedule", image.Relays[r]))
                return false;
        }
        return true;
    }

    bool Holiday(const QJsonValue& value, const QString& path, THoliday& holiday) {
        QJsonObject row;
        int kind = 0;
        if (!Object(value, path, row) ||
            !Named(row.value("kind"), path + ".kind", kKinds, "a holiday kind", kind))
            return false;
        holiday.Kind = static_cast<uint8_t>(kind);
        if (kind == hkFixed) {
            int day = 0, month = 0;
            if (!Integer(row.value("day"), path + ".day", kHolidayDayRange.Min, kHolidayDayRange.Max, day) ||
                !Integer(row.value("month"), path + ".month", kHolidayMonthRange.Min, kHolidayMonthRange.Max,
                         month))
                return false;
            holiday.Day = static_cast<int16_t>(day);
            holiday.Month = static_cast<uint8_t>(month);
        } else if (kind == hkMoving) {
            int day = 0;
            if (!Named(row.value("feast"), path + ".feast", kFeasts, "a feast", day)) return false;
            holiday.Day = static_cast<int16_t>(day);
        }
        return true;
    }

    bool Holidays(const QJsonValue& value, TDeviceSettings& image) {
        QJsonArray rows;
        if (!Array(value, "holidays", kHolidayCount, rows)) return false;
        for (int i = 0; i < kHolidayCount; ++i)
            if (!Holiday(rows[i], QString("holidays[%1]").arg(i), image.Holidays[i])) return false;
        return true;
    }

    bool ZoneRow(const QJsonValue& value, const QString& path, std::array<char, kHoursPerDay>& row) {
        if (value.isArray()) {
            QJsonArray bytes;
            if (!Array(value, path, kHoursPerDay, bytes)) return false;
            for (int h = 0; h < kHoursPerDay; ++h) {
                int byte = 0;
                if (!Integer(bytes[h], QString("%1[%2]").arg(path).arg(h), 0, 255, byte)) return false;
                row[h] = static_cast<char>(byte);
            }
            return true;
        }
        const QString letters = value.toString();
        bool zones = value.isString() && letters.size() == kHoursPerDay;
        for (int h = 0; zones && h < kHoursPerDay; ++h) {
            zones = letters[h].unicode() < 0x80 && IsTariffZone(static_cast<char>(letters[h].unicode()));
            row[h] = static_cast<char>(letters[h].unicode());
        }
        if (!zones) return Refuse(path, value, "24 zone letters A..D");
        return true;
    }

    bool Tariff(const QJsonValue& value, TDeviceSettings& image) {
        QJsonArray tables;
        if (!Array(value, "tariff-tables", kTariffTableCount, tables)) return false;
        for (int t = 0; t < kTariffTableCount; ++t) {
            const QString path = QString("tariff-tables[%1]").arg(t);
            QJsonObject months;
            if (!Object(tables[t], path, months)) return false;
            for (int m = 0; m < kMonthCount; ++m)
                if (!ZoneRow(months.value(kMonths[m]), path + "." + kMonths[m], image.TariffDef.Tables[t][m]))
                    return false;
        }
        return true;
    }
};

}  // namespace

QJsonObject ConfigToDocument(const TDeviceSettings& original, int version) {
    auto image = std::make_unique<TDeviceSettings>(original);
    QJsonArray relays;
    for (int r = 0; r < kRelayCount; ++r) {
        QJsonObject schedule;
        for (int m = 0; m < kMonthCount; ++m) {
            QJsonObject kinds;
            for (int k = 0; k < kDayKindCount; ++k) {
                kinds[kDayKinds[k]] = Intervals(image->Relays[r][m][k]);
                image->Relays[r][m][k].fill(0);
            }
            schedule[kMonths[m]] = kinds;
        }
        relays.append(QJsonObject{{"mode", NamedOrNumber(NameOf(kModes, image->Mode[r]), image->Mode[r])},
                                  {"schedule", schedule}});
        image->Mode[r] = 0;
    }
    QJsonArray holidays;
    for (THoliday& holiday : image->Holidays) holidays.append(HolidayJson(holiday));
    QJsonArray tables;
    for (auto& table : image->TariffDef.Tables) {
        QJsonObject months;
        for (int m = 0; m < kMonthCount; ++m) {
            months[kMonths[m]] = ZoneRow(table[m]);
            table[m].fill(0);
        }
        tables.append(months);
    }
    const std::span<const uint8_t> rest = ImageBytes(*image, version);
    const QByteArray bytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    return {{"format", kFormat},       {"firmware", QString::fromStdString(FirmwareVersionText(version))},
            {"relays", relays},        {"holidays", holidays},
            {"tariff-tables", tables}, {"bytes", QString::fromLatin1(bytes.toHex())}};
}

TDocumentImport ConfigFromDocument(const QJsonObject& document) {
    TDocumentImport result;
    TReader reader;
    if (document["format"] != QJsonValue(kFormat)) {
        reader.Refuse("format", document["format"], QString("\"") + kFormat + "\"");
        result.Problem = reader.Problem;
        return result;
    }
    const auto version = ParseFirmwareVersion(document["firmware"].toString().toStdString());
    if (!document["firmware"].isString() || !version) {
        reader.Refuse("firmware", document["firmware"], "a firmware 01.00..01.04");
        result.Problem = reader.Problem;
        return result;
    }
    auto image = std::make_unique<TDeviceSettings>();
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    const std::span<uint8_t> extent = ImageBytes(*image, *version);
    const QString hex = document["bytes"].toString();
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    const bool hexOk = document["bytes"].isString() && hex.size() == 2 * bytes.size() &&
                       hex.contains(QRegularExpression("^[0-9a-fA-F]*$"));
    if (!hexOk || static_cast<size_t>(bytes.size()) != extent.size()) {
        reader.Fail("bytes", QString("is not %1 bytes in hex").arg(extent.size()));
    } else {
        std::memcpy(extent.data(), bytes.data(), extent.size());
        const int headerVersion = image->Header.Version.Major * 100 + image->Header.Version.Minor;
        if (*version > 101 && headerVersion != *version)
            reader.Fail("bytes", "the header names firmware " +
                                     QString::fromStdString(FirmwareVersionText(headerVersion)) + ", not " +
                                     document["firmware"].toString());
        reader.Problem.empty() && reader.Relays(document["relays"], *version, *image) &&
            reader.Holidays(document["holidays"], *image) && reader.Tariff(document["tariff-tables"], *image);
    }
    if (reader.Problem.empty()) {
        // Values the pages cannot show are refused as a loaded file's are.
        const std::vector<TSettingsFinding> findings = CheckSettings(*image, *version);
        if (!findings.empty()) reader.Problem = FindingText(findings.front());
    }
    result.Problem = reader.Problem;
    if (result.Problem.empty()) {
        result.Bytes.assign(extent.begin(), extent.end());
        result.Version = *version;
    }
    return result;
}

}  // namespace velor::cli
