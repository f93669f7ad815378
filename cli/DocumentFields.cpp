/*
 * Maps the named fields of a TDeviceSettings image to members of the JSON document and back,
 * driven by the kFields table of byte offsets, storage kinds and name lists. ExportFields writes
 * each field into the document or a relay's object and clears the same bytes (or bits) in a second
 * image, so that image keeps only the unnamed bytes. ImportFields walks the same table in the same
 * order to write values back into an image, stopping at the first value the TDocumentReader
 * refuses. Fields whose group the firmware version lacks are skipped both ways. FieldKeys and
 * FindingPath give the known key names and the document path of a settings-check finding.
 */
#include "cli/DocumentFields.h"

#include <QJsonArray>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "core/Cp1250.h"
#include "core/FirmwareFeatures.h"

namespace velor::cli {
namespace {

// How a field is kept in the image: little-endian integers of 1, 2 or 4 bytes, a 0/1 byte (Flag),
// a byte coded through a name list (Named), two bits of a byte holding a tariff table number
// (TableBits), or fixed-length 8-bit text (Text).
enum class TStorage { U8, I8, U16, I16, U32, Flag, Named, TableBits, Text };

struct TField {
    // True means kRelayCount values, one per relay, each going into that relay's object.
    bool PerRelay;
    const char* Group;  // empty: a member of the relay's object or of the document
    const char* Key;
    size_t Offset;  // relay 1's value for a relay field
    size_t Stride;  // from one relay's value to the next
    TStorage Storage;
    TextId Finding;  // the settings check's name for the value, kTextCount for none
    // For Named fields, the codes and their document names.
    std::span<const TName> Names = {};
    int Extra = 0;  // TableBits: the shift; Text: the bytes
};

const TName kModes[] = {
    {rmAlternating, "alternating"}, {rmRandom, "random"}, {rmDaily, "daily"}, {rmWeekly, "weekly"},
    {rmYearly, "yearly"},           {rmTariff, "tariff"}, {rmSun, "sun"},     {rmPulse, "pulse"},
    {rmInactive, "inactive"}};
// Zone codes are the letters' character codes, with 0 for no zone.
const TName kZones[] = {{0, "none"}, {'A', "A"}, {'B', "B"}, {'C', "C"}, {'D', "D"}};
const TName kSunLogics[] = {{0, "at-night"}, {1, "by-day"}};
const TName kPulseModes[] = {{1, "daily"}, {2, "quarter-hourly"}};
const TName kPulsePolarities[] = {{0, "opening"}, {1, "closing"}};
const TName kSyncModes[] = {{0, "inactive"}, {1, "daily"}, {2, "intervals"}, {3, "frame"}};
const TName kSyncPolarities[] = {{0, "negative"}, {1, "positive"}};
const TName kDeviceLanguages[] = {{0, "polish"}, {1, "english"}};
const TName kDisplayModes[] = {{0, "normal"}, {1, "low"}, {2, "dimming-after-time"}};

// Relay r's value lies at Offset + r * Stride.
#define VELOR_RELAY(array, Type, member) \
    offsetof(TDeviceSettings, array) + offsetof(Type, member), sizeof(Type)
// Gives two initializers, the offset and a zero stride, for a field held once.
#define VELOR_SINGLE(member) offsetof(TDeviceSettings, member), 0

constexpr bool kRelay = true, kOnce = false;
constexpr TextId kNone = kTextCount;

// VELOR_RELAY gives the member's offset within the first relay's element, with the element size as
// stride: relay r's cycle closed-minutes lies at offsetof(Cyclic) + offsetof(PeriodOn) + r *
// sizeof(TRelayCyclic). Mode is a byte per relay, hence stride 1. The four tariff tables share the
// byte TariffDef.When at shifts 6, 4, 2 and 0. Import checks values in this order, so the first
// refused value is the earliest here.
const TField kFields[] = {
    {kOnce, "header", "name", VELOR_SINGLE(Header.Name), TStorage::Text, kNone, {}, kDeviceNameLength},
    {kOnce, "header", "date-day", VELOR_SINGLE(Header.Date.Day), TStorage::U8, kNone},
    {kOnce, "header", "date-month", VELOR_SINGLE(Header.Date.Month), TStorage::U8, kNone},
    {kOnce, "header", "date-year", VELOR_SINGLE(Header.Date.Year), TStorage::U16, kNone},
    {kOnce, "header", "size", VELOR_SINGLE(Header.Size), TStorage::U32, kNone},

    {kRelay, "", "mode", offsetof(TDeviceSettings, Mode), 1, TStorage::Named, sFieldMode, kModes},
    {kRelay, "cycle", "closed-minutes", VELOR_RELAY(Cyclic, TRelayCyclic, PeriodOn), TStorage::U16,
     sFieldPeriodOn},
    {kRelay, "cycle", "open-minutes", VELOR_RELAY(Cyclic, TRelayCyclic, PeriodOff), TStorage::U16,
     sFieldPeriodOff},
    {kRelay, "random", "closed-minutes-min", VELOR_RELAY(Random, TRelayRandom, PeriodOnMin), TStorage::U16,
     sFieldPeriodOnMin},
    {kRelay, "random", "closed-minutes-max", VELOR_RELAY(Random, TRelayRandom, PeriodOnMax), TStorage::U16,
     sFieldPeriodOnMax},
    {kRelay, "random", "open-minutes-min", VELOR_RELAY(Random, TRelayRandom, PeriodOffMin), TStorage::U16,
     sFieldPeriodOffMin},
    {kRelay, "random", "open-minutes-max", VELOR_RELAY(Random, TRelayRandom, PeriodOffMax), TStorage::U16,
     sFieldPeriodOffMax},
    {kRelay, "tariff", "zone", VELOR_RELAY(TariffDef.Relays, TTariffRelay, Zone), TStorage::Named, sFieldZone,
     kZones},
    {kRelay, "tariff", "inverted", VELOR_RELAY(TariffDef.Relays, TTariffRelay, Inverted), TStorage::Flag,
     sFieldInverted},
    {kRelay, "sun", "closed", VELOR_RELAY(SunRiseSet, TRelaySun, Logic), TStorage::Named, sFieldLogic,
     kSunLogics},
    {kRelay, "sun", "sunrise-correction-minutes", VELOR_RELAY(SunRiseSet, TRelaySun, SunriseCorrect),
     TStorage::I8, sFieldSunriseCorrect},
    {kRelay, "sun", "sunset-correction-minutes", VELOR_RELAY(SunRiseSet, TRelaySun, SunsetCorrect),
     TStorage::I8, sFieldSunsetCorrect},
    {kRelay, "control-pulse", "mode", VELOR_RELAY(RelaySync, TRelayPulse, Mode), TStorage::Named,
     sFieldPulseMode, kPulseModes},
    {kRelay, "control-pulse", "width-ms", VELOR_RELAY(RelaySync, TRelayPulse, Width), TStorage::U16,
     sFieldPulseLength},
    {kRelay, "control-pulse", "polarity", VELOR_RELAY(RelaySync, TRelayPulse, Polarity), TStorage::Named,
     sFieldPulsePolarity, kPulsePolarities},
    {kRelay, "control-pulse", "hour", VELOR_RELAY(RelaySync, TRelayPulse, Hour), TStorage::U8,
     sFieldPulseHour},
    {kRelay, "control-pulse", "minute", VELOR_RELAY(RelaySync, TRelayPulse, Minute), TStorage::U8,
     sFieldPulseMinute},

    {kOnce, "sync-output", "mode", VELOR_SINGLE(SyncOut.Mode), TStorage::Named, sFieldSyncMode, kSyncModes},
    {kOnce, "sync-output", "polarity", VELOR_SINGLE(SyncOut.Polarity), TStorage::Named, sFieldSyncPolarity,
     kSyncPolarities},
    {kOnce, "sync-output", "width-ms", VELOR_SINGLE(SyncOut.Width), TStorage::U16, sFieldSyncLength},
    {kOnce, "sync-output", "hour-or-interval", VELOR_SINGLE(SyncOut.HourInt), TStorage::U8, sFieldSyncHour},
    {kOnce, "", "automatic-summer-time", VELOR_SINGLE(AutoTimeChange), TStorage::Flag, sFieldAutoTimeChange},

    {kOnce, "tariff", "id", VELOR_SINGLE(TariffDef.Id), TStorage::Text, kNone, {}, kTariffIdLength},
    {kOnce, "tariff", "working-days-table", VELOR_SINGLE(TariffDef.When), TStorage::TableBits, kNone, {}, 6},
    {kOnce, "tariff", "saturdays-table", VELOR_SINGLE(TariffDef.When), TStorage::TableBits, kNone, {}, 4},
    {kOnce, "tariff", "sundays-table", VELOR_SINGLE(TariffDef.When), TStorage::TableBits, kNone, {}, 2},
    {kOnce, "tariff", "holidays-table", VELOR_SINGLE(TariffDef.When), TStorage::TableBits, kNone, {}, 0},

    {kOnce, "locale", "device-language", VELOR_SINGLE(Locale.DeviceLanguage), TStorage::Named,
     sFieldDeviceLanguage, kDeviceLanguages},
    {kOnce, "locale", "time-zone-hours", VELOR_SINGLE(Locale.TimeZone.Hour), TStorage::I8,
     sFieldTimeZoneHour},
    {kOnce, "locale", "time-zone-minutes", VELOR_SINGLE(Locale.TimeZone.Minute), TStorage::U8,
     sFieldTimeZoneMinute},
    {kOnce, "locale", "latitude-degrees", VELOR_SINGLE(Locale.Coordinates.Latitude.Degree), TStorage::I16,
     sFieldLatitudeDegree},
    {kOnce, "locale", "latitude-minutes", VELOR_SINGLE(Locale.Coordinates.Latitude.Minute), TStorage::I8,
     sFieldLatitudeMinute},
    {kOnce, "locale", "longitude-degrees", VELOR_SINGLE(Locale.Coordinates.Longitude.Degree), TStorage::I16,
     sFieldLongitudeDegree},
    {kOnce, "locale", "longitude-minutes", VELOR_SINGLE(Locale.Coordinates.Longitude.Minute), TStorage::I8,
     sFieldLongitudeMinute},

    {kOnce, "display", "mode", VELOR_SINGLE(DisplaySettings.Mode), TStorage::Named, sFieldDisplayMode,
     kDisplayModes},
    {kOnce, "display", "normal-brightness", VELOR_SINGLE(DisplaySettings.NormalBrightness), TStorage::U8,
     kNone},
    {kOnce, "display", "low-brightness", VELOR_SINGLE(DisplaySettings.LowBrightness), TStorage::U8, kNone},
    {kOnce, "display", "dimming-seconds", VELOR_SINGLE(DisplaySettings.DimmingTime), TStorage::U16,
     sFieldDimmingTime},
};

#undef VELOR_RELAY
#undef VELOR_SINGLE

// The groups that not every firmware carries; the others every version has.
const struct {
    const char* Group;
    // Points to the TFirmwareFeatures member that says whether the version has the group.
    bool TFirmwareFeatures::*Carried;
} kFirmwareGroups[] = {
    {"header", &TFirmwareFeatures::HasHeader},
    {"control-pulse", &TFirmwareFeatures::HasControlPulse},
    {"locale", &TFirmwareFeatures::HasLocale},
    {"display", &TFirmwareFeatures::HasDisplay},
};

// Groups absent from kFirmwareGroups, the empty group included, are carried by every version;
// otherwise the version's feature flag decides.
bool Carries(int version, const TField& field) {
    for (const auto& group : kFirmwareGroups)
        if (std::strcmp(field.Group, group.Group) == 0) return FirmwareFeatures(version).*group.Carried;
    return true;
}

// Values the check names that are not single fields of the table above; %1 is
// the check's number less one.
const struct {
    TextId Finding;
    // A finding numbered 3 for sFieldHolidayKind gives holidays[2].kind.
    const char* Path;
} kOtherFindings[] = {
    {sFieldSyncInterval, "sync-output.hour-or-interval"},
    {sFieldHolidayKind, "holidays[%1].kind"},
    {sFieldHolidayMonth, "holidays[%1].month"},
    {sFieldHolidayDay, "holidays[%1].day"},
    {sFieldFeast, "holidays[%1].feast"},
    {sFieldTariffZone, "tariff.tables[%1]"},
    {sOnMaxNotGreater, "relays[%1].random.closed-minutes-max"},
    {sOffMaxNotGreater, "relays[%1].random.open-minutes-max"},
    {sFieldHolidayNoSuchDay, "holidays[%1].day"},
    {sNoZoneSelected, "relays"},
};

// The inclusive range an integer field accepts on import.
struct TBounds {
    long long Low, High;
};

template <class T>
constexpr TBounds BoundsOf() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// Named, Flag, TableBits, U8 and I8 take one byte; TableBits shares its byte with the other
// tables.
size_t SizeOf(const TField& field) {
    switch (field.Storage) {
        case TStorage::U16:
        case TStorage::I16: return 2;
        case TStorage::U32: return 4;
        case TStorage::Text: return static_cast<size_t>(field.Extra);
        default: return 1;
    }
}

// The default unsigned-byte range also covers U8 and the numeric form of a Flag, 0 to 255.
TBounds NumberBounds(TStorage storage) {
    switch (storage) {
        case TStorage::I8: return BoundsOf<int8_t>();
        case TStorage::U16: return BoundsOf<uint16_t>();
        case TStorage::I16: return BoundsOf<int16_t>();
        case TStorage::U32: return BoundsOf<uint32_t>();
        default: return BoundsOf<uint8_t>();
    }
}

template <class T>
long long Load(const uint8_t* bytes) {
    // memcpy reads the value whatever the alignment of its offset.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

long long LoadNumber(TStorage storage, const uint8_t* bytes) {
    switch (storage) {
        case TStorage::I8: return Load<int8_t>(bytes);
        case TStorage::U16: return Load<uint16_t>(bytes);
        case TStorage::I16: return Load<int16_t>(bytes);
        case TStorage::U32: return Load<uint32_t>(bytes);
        default: return Load<uint8_t>(bytes);
    }
}

// Little-endian, like the image itself.
void StoreNumber(size_t size, long long value, uint8_t* bytes) {
    // Byte i takes bits 8i to 8i+7. A negative value is stored in two's complement, so -5 as I8
    // becomes FB and -2 as I16 becomes FE FF.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<unsigned long long>(value) >> (8 * i));
}

// Characters up to the first zero byte; as numbers when the 8-bit set cannot
// give them back exactly.
QJsonValue TextValue(const std::string& raw) {
    // raw holds no zero byte, since ExportValue stops at the first one. The text stays a string
    // only if converting it back gives the same bytes; otherwise an array of byte values keeps
    // them exactly.
    const std::string text = Cp1250ToUtf8(raw);
    if (Utf8ToCp1250(text) == raw) return QString::fromStdString(text);
    QJsonArray numbers;
    for (char c : raw) numbers.append(static_cast<uint8_t>(c));
    return numbers;
}

// Byte view of the image at a table offset, counted from the start of TDeviceSettings.
const uint8_t* At(const TDeviceSettings& image, size_t offset) {
    return reinterpret_cast<const uint8_t*>(&image) + offset;
}
uint8_t* At(TDeviceSettings& image, size_t offset) {
    return reinterpret_cast<uint8_t*>(&image) + offset;
}

// The value at `bytes`, clearing the bits it came from in `rest`.
QJsonValue ExportValue(const TField& field, const uint8_t* bytes, uint8_t* rest) {
    const size_t size = SizeOf(field);
    switch (field.Storage) {
        case TStorage::Text: {
            // The text ends at the first zero or after size bytes. Only its own bytes are cleared
            // in rest, so whatever follows the terminator stays in the hex bytes and comes back on
            // import.
            const std::string raw(reinterpret_cast<const char*>(bytes),
                                  strnlen(reinterpret_cast<const char*>(bytes), size));
            std::memset(rest, 0, raw.size());
            return TextValue(raw);
        }
        case TStorage::TableBits:
            *rest &= static_cast<uint8_t>(~(3 << field.Extra));
            return ((*bytes >> field.Extra) & 3) + 1;
        default: break;
    }
    std::memset(rest, 0, size);
    const long long value = LoadNumber(field.Storage, bytes);
    if (field.Storage == TStorage::Named) return NamedCode(field.Names, static_cast<int>(value));
    // A flag byte of 0 or 1 becomes false or true. Any other value is written as a number so that
    // it is kept, and ImportValue takes numbers for flags.
    if (field.Storage == TStorage::Flag && value <= 1) return value == 1;
    return static_cast<double>(value);
}

bool ImportText(const QJsonValue& value, const QString& path, size_t size, TDocumentReader& reader,
                uint8_t* bytes) {
    std::string raw;
    // Only a string or an array of byte values is accepted. toArray is empty for a string, so the
    // loop below runs only for arrays.
    bool valid = value.isString() || value.isArray();
    if (value.isString()) {
        const std::string text = value.toString().toStdString();
        raw = Utf8ToCp1250(text);
        // A string must convert to 8-bit bytes and back unchanged; a character the set lacks makes
        // it invalid.
        valid = Cp1250ToUtf8(raw) == text;
    }
    for (const QJsonValue& number : value.toArray()) {
        const double byte = number.toDouble();
        // Each element must be a whole number from 1 to 255, since a zero would end the text
        // early.
        valid = number.isDouble() && byte >= 1 && byte <= 255 && byte == static_cast<int>(byte);
        if (!valid) break;
        raw += static_cast<char>(static_cast<int>(byte));
    }
    // A text longer than the field or holding a zero byte is refused. A shorter one is copied
    // without a terminator, and the bytes after it keep what image already held.
    if (!valid || raw.size() > size || raw.find('\0') != std::string::npos)
        return reader.Refuse(path, value, FormatText(Text(sDocDeviceText), {std::to_string(size)}));
    std::memcpy(bytes, raw.data(), raw.size());
    return true;
}

bool ImportValue(const TField& field, const QJsonValue& value, const QString& path, TDocumentReader& reader,
                 uint8_t* bytes) {
    int code = 0;
    long long number = 0;
    switch (field.Storage) {
        case TStorage::Text: return ImportText(value, path, SizeOf(field), reader, bytes);
        case TStorage::TableBits:
            // The document numbers tables from 1, and the two bits hold the number less one; the
            // byte's other bits are kept.
            if (!reader.Integer(value, path, TRange{1, kTariffTableCount}, code)) return false;
            *bytes = static_cast<uint8_t>((*bytes & ~(3 << field.Extra)) | ((code - 1) << field.Extra));
            return true;
        case TStorage::Named:
            // The code is bounded by 0 to 255 so it fits the byte.
            if (!reader.Named(value, path, field.Names, TRange{0, 255}, code)) return false;
            *bytes = static_cast<uint8_t>(code);
            return true;
        case TStorage::Flag:
            // true or false store 1 or 0. A number falls through to the byte range below, which
            // matches how ExportValue writes other flag values.
            if (value.isBool()) {
                *bytes = value.toBool() ? 1 : 0;
                return true;
            }
            if (!value.isDouble()) return reader.Refuse(path, value, Text(sDocTrueFalse));
            break;
        default: break;
    }
    const TBounds bounds = NumberBounds(field.Storage);
    // The range depends on the storage: an I8 value of 200 is refused, and so is a U16 value of
    // 70000.
    if (!reader.Integer(value, path, bounds.Low, bounds.High, number)) return false;
    StoreNumber(SizeOf(field), number, bytes);
    return true;
}

int RelaysOf(const TField& field) {
    return field.PerRelay ? kRelayCount : 1;
}

// The field's path for messages, led by the relay's item for a relay field, in the form of the
// paths in kOtherFindings.
QString FieldPath(const TField& field, int relay) {
    const QString owner = field.PerRelay ? ItemPath("relays", relay) : QString();
    return MemberPath(MemberPath(owner, field.Group), field.Key);
}

void Put(QJsonObject& owner, const TField& field, const QJsonValue& value) {
    // Without a group, the value is a direct member of owner.
    if (!*field.Group) {
        owner[field.Key] = value;
        return;
    }
    // toObject gives a copy, so the edited group must be stored back into owner.
    QJsonObject group = owner[field.Group].toObject();
    group[field.Key] = value;
    owner[field.Group] = group;
}

}  // namespace

// Bytes are cleared in rest at the same offsets they are read from in image, so a copy of image
// passed as rest ends up holding only the bytes no field names.
void ExportFields(const TDeviceSettings& image, int version, QJsonObject& document, TRelayObjects& relays,
                  TDeviceSettings& rest) {
    for (const TField& field : kFields) {
        // Fields of a group this version lacks are neither written nor cleared, so their bytes
        // remain in rest.
        if (!Carries(version, field)) continue;
        for (int r = 0; r < RelaysOf(field); ++r) {
            const size_t offset = field.Offset + static_cast<size_t>(r) * field.Stride;
            Put(field.PerRelay ? relays[r] : document, field,
                ExportValue(field, At(image, offset), At(rest, offset)));
        }
    }
}

bool ImportFields(const QJsonObject& document, const TRelayObjects& relays, int version,
                  TDocumentReader& reader, TDeviceSettings& image) {
    for (const TField& field : kFields) {
        if (!Carries(version, field)) continue;
        for (int r = 0; r < RelaysOf(field); ++r) {
            const QJsonObject& owner = field.PerRelay ? relays[r] : document;
            // For a field without a group, the owner object itself holds the key.
            QJsonObject group = owner;
            if (*field.Group) {
                const QString groupPath =
                    MemberPath(field.PerRelay ? ItemPath("relays", r) : QString(), field.Group);
                // If the reader refuses the group's value, the import stops there.
                if (!reader.Object(owner.value(field.Group), groupPath, group)) return false;
            }
            const size_t offset = field.Offset + static_cast<size_t>(r) * field.Stride;
            // Each value lands at the offset export read it from. The first refusal ends the
            // import, leaving image partly written.
            if (!ImportValue(field, group.value(field.Key), FieldPath(field, r), reader, At(image, offset)))
                return false;
        }
    }
    return true;
}

// Each group and key name appears once, in table order; "mode" is listed once although four fields
// use it.
QStringList FieldKeys() {
    QStringList keys;
    for (const TField& field : kFields)
        for (const char* key : {field.Group, field.Key})
            if (*key && !keys.contains(QLatin1String(key))) keys.append(key);
    return keys;
}

QString FindingPath(const TSettingsFinding& finding) {
    for (const TField& field : kFields)
        if (field.Finding == finding.Field) return FieldPath(field, std::max(finding.Number - 1, 0));
    for (const auto& other : kOtherFindings)
        if (other.Finding == finding.Field) {
            const QString path(other.Path);
            // Paths without %1 are returned as written.
            return path.contains(QLatin1String("%1")) ? path.arg(finding.Number - 1) : path;
        }
    // A finding with no known path gives an empty string.
    return {};
}

}  // namespace velor::cli
