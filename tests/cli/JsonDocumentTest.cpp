// The JSON document in-process: it gives back the file's own bytes, and a faulty
// document is refused by its JSON path. JsonDocumentCliTest runs the programs.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "app/ConfigDocument.h"
#include "cli/DocumentKeys.h"
#include "cli/JsonDocument.h"
#include "core/ConfigFile.h"
#include "core/DateTime.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/SettingsCheck.h"
#include "core/SettingsLimits.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

using cli::ConfigFromDocument;
using cli::ConfigToDocument;
using cli::DocumentText;

// The bytes `new --firmware` writes.
std::vector<uint8_t> DefaultFile(int version) {
    // Default settings for the firmware are packed into a fresh image after the header is filled
    // from a device info that carries only the version. The copy returned is just the span
    // ImageBytes gives for that version, so its length follows the firmware, which
    // DefaultFileOfEveryFirmwareComesBackByteForByte checks against ImageSize.
    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(version);
    TDeviceInfo info;
    info.Version = version;
    FillHeader(settings->Header, info);
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(*settings, version, *image);
    const std::span<const uint8_t> bytes = ImageBytes(*image, version);
    return {bytes.begin(), bytes.end()};
}

// The bytes must fit the version's extent of the image, since exactly bytes.size() of them are
// copied into it. Callers pass a default file, an exported original or import's output of the same
// version.
std::unique_ptr<TDeviceSettings> ImageOf(const std::vector<uint8_t>& bytes, int version) {
    auto image = std::make_unique<TDeviceSettings>();
    // Every byte the copy does not reach is zero, so the same input bytes always give the same
    // image to export or unpack.
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    std::memcpy(ImageBytes(*image, version).data(), bytes.data(), bytes.size());
    return image;
}

// The document as export writes it.
QByteArray ExportText(const std::vector<uint8_t>& bytes, int version) {
    // The image goes through ConfigToDocument and DocumentText exactly as the export command's
    // output does, so the text's layout and key order are the ones
    // DocumentNamesFieldsReadablyInReadingOrder pins down.
    return DocumentText(ConfigToDocument(*ImageOf(bytes, version), version));
}

// Parsed back into an object so a test can edit one group or value and import the result.
QJsonObject ExportedDocument(int version) {
    return QJsonDocument::fromJson(ExportText(DefaultFile(version), version)).object();
}

// A document as import reads it: through its text.
cli::TDocumentImport Import(const QJsonObject& document) {
    // The object is written out as text and parsed again before ConfigFromDocument sees it, so an
    // edited document reaches import in the same form a file read from disk would.
    return ConfigFromDocument(QJsonDocument::fromJson(QJsonDocument(document).toJson()).object());
}

// export then import; the bytes import would write.
std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& bytes, int version) {
    // Both expectations are non-fatal, so a refused import still returns its bytes for the
    // caller's comparison, which then reports the difference as well.
    const cli::TDocumentImport imported =
        ConfigFromDocument(QJsonDocument::fromJson(ExportText(bytes, version)).object());
    EXPECT_EQ(imported.Problem, "");
    EXPECT_EQ(imported.Version, version);
    return imported.Bytes;
}

// English is loaded before each test so every expected Problem text is the English one; the Polish
// test switches language inside its own body only.
class JsonDocument : public ::testing::Test {
protected:
    void SetUp() override { LoadLanguage(kEnglish); }
};

// Covers every firmware from kFirstVersion to kLastVersion inclusive, not just the newest.
TEST_F(JsonDocument, DefaultFileOfEveryFirmwareComesBackByteForByte) {
    for (int version = kFirstVersion; version <= kLastVersion; ++version) {
        const std::vector<uint8_t> original = DefaultFile(version);
        // Asserted first so a wrongly sized default file stops the test before a round trip
        // compares vectors of different lengths.
        ASSERT_EQ(original.size(), ImageSize(version));
        // The version streamed after the check names the firmware whose bytes differed.
        EXPECT_EQ(RoundTrip(original, version), original) << version;
    }
}

// Valid values drawn at random into every field the document names, and bytes
// it does not interpret (a name's tail after its end, empty holiday rows) that
// only "other-bytes" carries.
void Randomize(TDeviceSettings& image, int version, std::mt19937& random) {
    // pick gives 0..count-1 by taking the generator's output modulo count; between widens it to an
    // inclusive range, e.g. Min 1 and Max 1440 call pick(1440) and give 1..1440.
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    auto between = [&pick](TRange range) { return range.Min + pick(range.Max - range.Min + 1); };
    for (int r = 0; r < kRelayCount; ++r) {
        const uint8_t modes[] = {rmAlternating, rmRandom, rmDaily,    rmWeekly,
                                 rmYearly,      rmSun,    rmInactive, rmPulse};
        // Firmware above 100 draws from all eight modes; 01.00 draws from the first seven, leaving
        // out rmPulse, which its check refuses (see the pulse case in
        // FaultyDocumentIsRefusedByItsPath).
        image.Mode[r] = modes[pick(version > 100 ? 8 : 7)];
        // Each schedule byte is random one time in three, otherwise 0xFF or 0 with equal chance,
        // so whole-hour and mixed bytes both occur.
        for (auto& month : image.Relays[r])
            for (auto& day : month)
                for (uint8_t& byte : day)
                    byte = static_cast<uint8_t>(pick(3) == 0 ? random() : (pick(2) ? 0xFF : 0));
        // Closed and open minutes of the cycle are drawn independently from the same period range.
        image.Cyclic[r] = {static_cast<uint16_t>(between(kPeriodRange)),
                           static_cast<uint16_t>(between(kPeriodRange))};
        // Each minimum below its maximum, as every path requires.
        const int closedMax = between(kPeriodMaxRange), openMax = between(kPeriodMaxRange);
        // Each minimum is drawn from kPeriodRange.Min up to one below its own maximum, e.g. a
        // closedMax of 10 gives a minimum from kPeriodRange.Min to 9, keeping the minimum strictly
        // below the maximum.
        image.Random[r] = {static_cast<uint16_t>(between({kPeriodRange.Min, closedMax - 1})),
                           static_cast<uint16_t>(closedMax),
                           static_cast<uint16_t>(between({kPeriodRange.Min, openMax - 1})),
                           static_cast<uint16_t>(openMax)};
        // The first field is a 0 or 1 flag; both corrections stay within kSunCorrectionRange.
        image.SunRiseSet[r] = {static_cast<uint8_t>(pick(2)),
                               static_cast<int8_t>(between(kSunCorrectionRange)),
                               static_cast<int8_t>(between(kSunCorrectionRange))};
        // Relay 1 has a zone, so a file with tariff relays never lacks one on all of them.
        image.TariffDef.Relays[r] = {r == 0 ? "ABCD"[pick(4)] : "\0ABCD"[pick(5)],
                                     static_cast<uint8_t>(pick(2))};
        // Pulse width in range, a 0 or 1 flag, a mode of 1 or 2, and a valid hour and minute.
        image.RelaySync[r] = {static_cast<uint16_t>(between(kRelayPulseWidthRange)),
                              static_cast<uint8_t>(pick(2)), static_cast<uint8_t>(1 + pick(2)),
                              static_cast<uint8_t>(between(kHourRange)),
                              static_cast<uint8_t>(between(kMinuteRange))};
    }
    // Every cell of every table is one of the letters A..D, the only zones the document's
    // 24-letter month strings accept.
    for (auto& table : image.TariffDef.Tables)
        for (auto& month : table)
            for (char& zone : month) zone = static_cast<char>('A' + pick(4));
    // Any byte value is used here, so export has to carry this field as it stands.
    image.TariffDef.When = static_cast<uint8_t>(random());
    // "Ą1" and a tail, or a byte the 8-bit set lacks, which travels as numbers.
    const char ids[][kTariffIdLength] = {{'\xA5', '1', 0, 'x', 'y'}, {'\x81', 'B'}, {'G', '1', '2'}};
    // All kTariffIdLength bytes are copied, including what follows an embedded zero and the zero
    // padding of the shorter initializers, so bytes past the identifier's end must survive the
    // round trip too.
    std::memcpy(image.TariffDef.Id.data(), ids[pick(3)], kTariffIdLength);
    // Month is always 1..12, even for kinds that are not fixed, so rows of kind none still hold a
    // month only other-bytes can carry.
    for (THoliday& holiday : image.Holidays) {
        const uint8_t kinds[] = {hkNone, hkFixed, hkMoving, 0xFF};
        // 0xFF is drawn alongside the three named kinds.
        holiday.Kind = kinds[pick(4)];
        holiday.Month = static_cast<uint8_t>(1 + pick(12));
        // A moving holiday stores a feast code from kFeastDays; any other kind a real day of its
        // month, counted in 2000, a leap year, so February runs to 29.
        holiday.Day =
            static_cast<int16_t>(holiday.Kind == hkMoving ? kFeastDays[pick(kFeastCount)]
                                                          : 1 + pick(DaysInMonth(2000, holiday.Month)));
    }
    // Width in range, a 0 or 1 flag, a mode below kSyncModeCount and an hour in kHourRange.
    image.SyncOut = {static_cast<uint16_t>(between(kSyncPulseWidthRange)), static_cast<uint8_t>(pick(2)),
                     static_cast<uint8_t>(pick(kSyncModeCount)), static_cast<uint8_t>(between(kHourRange))};
    // With Mode 2 the hour byte is replaced by one of the first twelve entries of kSyncIntervals,
    // the only values that mode accepts (AnIntervalOutsideTheListIsRefusedQuietly shows 7
    // refused).
    if (image.SyncOut.Mode == 2) image.SyncOut.HourInt = static_cast<uint8_t>(kSyncIntervals[pick(12)]);
    // The summer-time flag is 0 or 1.
    image.AutoTimeChange = static_cast<uint8_t>(pick(2));
    // Time-zone minutes come from a four-entry list; latitude degrees run 1..89 with minutes
    // 0..59, and longitude -179..179, since -179 + pick(359) reaches -179 + 358 = 179, with zero
    // minutes.
    image.Locale = {
        static_cast<uint8_t>(pick(2)),
        {static_cast<int8_t>(between(kTimeZoneHourRange)), static_cast<uint8_t>(kTimeZoneMinutes[pick(4)])},
        {{static_cast<int16_t>(1 + pick(89)), static_cast<int8_t>(pick(60))},
         {static_cast<int16_t>(-179 + pick(359)), 0}}};
    // Both brightness bytes take any value; only the mode and the dimming time are limited.
    image.DisplaySettings = {static_cast<uint8_t>(pick(kDisplayModeCount)), static_cast<uint8_t>(random()),
                             static_cast<uint8_t>(random()),
                             static_cast<uint16_t>(between(kDimmingTimeRange))};
    // Only firmware above 100 gets a random name, date and size; a 01.00 header is built
    // afterwards by BuildVersion100Header.
    if (version > 100) {
        // Eight bytes: the name, a zero that ends it and a 0x07 after that zero, a tail no named
        // field holds and only other-bytes can bring back.
        std::memcpy(image.Header.Name.data(),
                    "Hala \xB3"
                    "\0\x07",
                    8);
        // Date and size take arbitrary values, so export must pass them through as they are, not
        // as a real date or the file's length.
        image.Header.Date = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                             static_cast<uint16_t>(random())};
        image.Header.Size = static_cast<uint32_t>(random());
    }
}

// Four seeds for each of three firmwares give twelve reproducible files; a failure names both the
// version and the seed.
TEST_F(JsonDocument, RandomValidFilesComeBackByteForByte) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const int version : {100, 101, 104}) {
            // Starting from the default image keeps every field Randomize does not set at a valid
            // default.
            const std::unique_ptr<TDeviceSettings> image = ImageOf(DefaultFile(version), version);
            std::mt19937 random(seed);
            Randomize(*image, version, random);
            // A file the program writes: its tariff and daily or weekly relays' days derived.
            if (!FirmwareFeatures(version).HasHeader) BuildVersion100Header(image->Header, {}, {0, 0, 0});
            // Reset and Pack derive the tariff relays' days and spread daily or weekly relays the
            // way the program does, so the bytes compared below are a file the program itself
            // would write.
            TConfigDocument written(version);
            written.Reset(*image, version, {}, {});
            // Asserted before packing so an invalid random draw fails here, not as a confusing
            // byte difference later.
            ASSERT_EQ(written.BrokenRule(), std::nullopt);
            written.Pack(*image);
            const std::span<const uint8_t> extent = ImageBytes(*image, version);
            const std::vector<uint8_t> original(extent.begin(), extent.end());
            // The file must pass CheckSettings, so any refusal or difference below is the
            // document's doing and not the data's.
            ASSERT_EQ(CheckSettings(*image, version).size(), 0u) << "a valid file";
            const QJsonObject document = QJsonDocument::fromJson(ExportText(original, version)).object();
            // Holiday rows of kind none keep months no named field holds, so other-bytes must
            // exist.
            EXPECT_TRUE(document["other-bytes"].isArray()) << "the empty holiday rows' months";
            const cli::TDocumentImport imported = ConfigFromDocument(document);
            EXPECT_EQ(imported.Problem, "");
            // Import must rebuild every byte, the derived days and the uninterpreted tails
            // included.
            EXPECT_EQ(imported.Bytes, original) << version << " seed " << seed;
        }
    }
}

// An import derives what the pages derive: a tariff relay's days follow the tables, a
// daily relay's day is spread over the year, and what the pages refuse is refused.
TEST_F(JsonDocument, ImportDerivesAndRefusesAsThePagesDo) {
    // Table 1's March becomes all zone A, and relay 2 becomes daily with a single January Monday
    // interval, so both derivations can be observed after import.
    QJsonObject document = ExportedDocument(104);
    QJsonObject tariff = document["tariff"].toObject();
    QJsonArray tables = tariff["tables"].toArray();
    QJsonObject first = tables[0].toObject();
    first["march"] = QString(24, QLatin1Char('A'));
    tables[0] = first;
    tariff["tables"] = tables;
    document["tariff"] = tariff;
    QJsonArray relays = document["relays"].toArray();
    QJsonObject daily = relays[1].toObject();
    daily["mode"] = "daily";
    QJsonObject schedule = daily["schedule"].toObject();
    QJsonObject january = schedule["january"].toObject();
    january["monday"] = QJsonArray{"06:00-07:59"};
    schedule["january"] = january;
    daily["schedule"] = schedule;
    relays[1] = daily;
    document["relays"] = relays;

    // Only January's Monday is given for relay 2; import has to spread it over the rest of the
    // year itself.
    const cli::TDocumentImport imported = Import(document);
    ASSERT_EQ(imported.Problem, "");
    const auto image = ImageOf(imported.Bytes, 104);
    auto settings = std::make_unique<TSettings>();
    // Unpacking gives the schedule per relay, month, day kind and hour, which the checks below
    // index.
    UnpackSettings(*image, 104, *settings);
    // Relay 1, zone A: every working day of March closed all day (table 1 serves them).
    for (const auto& hour : settings->Relays[0][2][2]) EXPECT_EQ(hour[30], 1);
    // Relay 2: the January Monday in every day of the year.
    for (int m = 0; m < kMonthCount; ++m)
        for (int k = 0; k < kDayKindCount; ++k) {
            // Hour 6's first entry lies inside "06:00-07:59" and must be closed; hour 8's lies
            // after it and must stay open, in every month and day kind.
            EXPECT_EQ(settings->Relays[1][m][k][6][0], 1) << m << " " << k;
            EXPECT_EQ(settings->Relays[1][m][k][8][0], 0) << m << " " << k;
        }

    // Each case names itself, spoils a fresh export in place and gives the exact Problem it must
    // produce.
    const struct {
        const char* path;
        std::function<void(QJsonObject&)> edit;
        const char* problem;
    } kRefused[] = {
        {"random minimum above its maximum",
         [](QJsonObject& d) {
             QJsonArray relays = d["relays"].toArray();
             QJsonObject relay = relays[0].toObject();
             relay["mode"] = "random";
             QJsonObject random = relay["random"].toObject();
             // Each value alone passes its own range, so the refusal comes from the pages'
             // minimum-below-maximum rule and carries that page's message under the maximum's
             // path.
             random["closed-minutes-min"] = 50;
             random["closed-minutes-max"] = 10;
             relay["random"] = random;
             relays[0] = relay;
             d["relays"] = relays;
         },
         "relays[0].random.closed-minutes-max: Maximum close time must be greater than the minimum close "
         "time!"},
        {"30 February",
         [](QJsonObject& d) {
             QJsonArray holidays = d["holidays"].toArray();
             // Day 30 and month 2 each pass their ranges, so only the calendar check refuses the
             // row; the message numbers holidays from one, so index 15 is "Holiday 16".
             holidays[15] = QJsonObject{{"kind", "fixed"}, {"day", 30}, {"month", 2}};
             d["holidays"] = holidays;
         },
         "holidays[15].day: Holiday 16: there is no day 30.02"},
    };
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.path);
        // Each case starts from a fresh export so one case's edit never leaks into the next.
        QJsonObject spoiled = ExportedDocument(104);
        c.edit(spoiled);
        const cli::TDocumentImport refused = Import(spoiled);
        EXPECT_EQ(refused.Problem, c.problem);
        // A refused import yields no bytes, which is what lets the command write nothing.
        EXPECT_TRUE(refused.Bytes.empty());
    }
}

// Compares exact text: four-space indentation, short groups kept on one line, and the group order
// header, relays, then the relay's fields.
TEST_F(JsonDocument, DocumentNamesFieldsReadablyInReadingOrder) {
    const QByteArray text = ExportText(DefaultFile(104), 104);
    EXPECT_TRUE(text.startsWith(R"({
    "format": "velor-config",
    "firmware": "01.04",
    "header": {"name": "ZK400", "date-day": 0, "date-month": 0, "date-year": 0, "size": 53184},
    "relays": [
        {
            "mode": "tariff",
            "tariff": {"zone": "A", "inverted": false},
            "cycle": {"closed-minutes": 1, "open-minutes": 1},
            "random": {
                "closed-minutes-min": 1,
                "closed-minutes-max": 2,
                "open-minutes-min": 1,
                "open-minutes-max": 2
            },
            "sun": {"closed": "at-night", "sunrise-correction-minutes": 0, "sunset-correction-minutes": 0},
            "control-pulse": {"mode": "daily", "width-ms": 50, "polarity": "opening", "hour": 12, "minute": 0},
            "schedule": {
                "january": {
                    "monday": ["07:00-13:00"],
                    "tuesday": ["07:00-13:00"],
)")) << text.left(1200).toStdString();
    // A later stretch must appear verbatim, showing sync-output, automatic-summer-time and tariff
    // in that order, with tables as 24-letter strings.
    EXPECT_TRUE(text.contains(R"(
    "sync-output": {"mode": "daily", "width-ms": 50, "polarity": "negative", "hour-or-interval": 12},
    "automatic-summer-time": true,
    "tariff": {
        "id": "B23",
        "working-days-table": 1,
        "saturdays-table": 2,
        "sundays-table": 2,
        "holidays-table": 2,
        "tables": [
            {
                "january": "CCCCCCCAAAAAACCCBBBBBCCC",
                "february": "CCCCCCCAAAAAACCCBBBBBCCC",
)")) << text.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(text).object();
    // Parsed values are checked too, so the layout tests above cannot pass with wrong numbers.
    EXPECT_EQ(document["holidays"][0].toObject(), (QJsonObject{{"kind", "fixed"}, {"day", 1}, {"month", 1}}));
    EXPECT_EQ(document["tariff"]["tables"][0]["january"].toString(), "CCCCCCCAAAAAACCCBBBBBCCC");
    EXPECT_EQ(document["locale"].toObject(), (QJsonObject{{"device-language", "polish"},
                                                          {"time-zone-hours", 1},
                                                          {"time-zone-minutes", 0},
                                                          {"latitude-degrees", 52},
                                                          {"latitude-minutes", 3},
                                                          {"longitude-degrees", 19},
                                                          {"longitude-minutes", 27}}));
    // Both brightness values appear as plain numbers from 0 to 255.
    EXPECT_EQ(
        document["display"].toObject(),
        (QJsonObject{
            {"mode", "normal"}, {"normal-brightness", 255}, {"low-brightness", 0}, {"dimming-seconds", 30}}));
    // The empty holiday rows keep month 1, which no named field holds.
    EXPECT_EQ(document["other-bytes"].toArray(),
              (QJsonArray{QJsonObject{{"offset", 67}, {"hex", "01000000010000000100000001"}}}));
}

// Only the firmware string changes; import must still produce a file of 01.01's size and layout
// from groups exported for 01.04.
TEST_F(JsonDocument, FirmwareOfTheDocumentDecidesTheFile) {
    QJsonObject document = ExportedDocument(104);
    document["firmware"] = "01.01";
    const cli::TDocumentImport older = Import(document);
    ASSERT_EQ(older.Problem, "");
    // 53179 is one of the three sizes the load error in JsonDocumentCliTest lists as valid.
    ASSERT_EQ(older.Bytes.size(), 53179u);
    EXPECT_EQ(older.Bytes[20], 1);
    EXPECT_EQ(older.Bytes[21], 1) << "the header names the document's firmware";
    // The lowered file must also pass the settings check for 101, not just have the right length.
    EXPECT_EQ(CheckSettings(*ImageOf(older.Bytes, 101), 101).size(), 0u);
}

// The value at a dotted path ("relays.2.schedule.january.monday") replaced, or
// removed when `value` is undefined.
QJsonValue Replaced(const QJsonValue& at, QStringList keys, const QJsonValue& value) {
    // The first key is consumed and the call recurses on the rest, rebuilding each container on
    // the way back because QJsonObject and QJsonArray are values. Keys on an array are read with
    // toInt; a key missing on an object is read as an empty object, so
    // UnknownKeysAreRefusedByTheirPath can plant new keys. E.g. "relays.2.cycle" with an undefined
    // value removes cycle from relays[2].
    const QString key = keys.takeFirst();
    if (at.isArray()) {
        QJsonArray array = at.toArray();
        const int index = key.toInt();
        array[index] = keys.isEmpty() ? value : Replaced(array[index], keys, value);
        return array;
    }
    QJsonObject object = at.toObject();
    if (keys.isEmpty() && value.isUndefined())
        object.remove(key);
    else
        object[key] = keys.isEmpty() ? value : Replaced(object[key], keys, value);
    return object;
}

// One case: the firmware to export, a dotted path into that export, the value to put there
// (undefined removes the key) and the exact Problem expected.
struct TFaultyDocument {
    const char* Firmware;
    const char* Path;
    QJsonValue Value;
    std::string Message;
};

TEST_F(JsonDocument, FaultyDocumentIsRefusedByItsPath) {
    // Passing this undefined value makes Replaced remove the key, which tests the "missing"
    // messages.
    const QJsonValue missing = QJsonValue::Undefined;
    const TFaultyDocument cases[] = {
        {"01.04", "format", "other", "format: \"other\" is not \"velor-config\""},
        {"01.04", "firmware", "01.07", "firmware: \"01.07\" is not a firmware 01.00..01.04"},
        {"01.04", "relays.1.mode", "hourly",
         "relays[1].mode: \"hourly\" is not one of \"alternating\", \"random\", \"daily\", \"weekly\", "
         "\"yearly\", \"tariff\", \"sun\", \"pulse\", \"inactive\""},
        // Values the pages cannot show are refused by the settings check, named by their path.
        {"01.04", "relays.1.mode", 17, "relays[1].mode: Relay 2: mode 17"},
        {"01.00", "relays.0.mode", "pulse", "relays[0].mode: Relay 1: mode 7"},
        // A value outside its range is told with the range.
        {"01.04", "relays.0.cycle.closed-minutes", 0, "relays[0].cycle.closed-minutes: 0, allowed 1..1440"},
        {"01.04", "relays.1.random.closed-minutes-max", 1,
         "relays[1].random.closed-minutes-max: 1, allowed 2..1440"},
        {"01.04", "relays.2.control-pulse.width-ms", 39,
         "relays[2].control-pulse.width-ms: 39, allowed 40..60000"},
        {"01.04", "sync-output.width-ms", 0, "sync-output.width-ms: 0, allowed 1..1000"},
        {"01.04", "locale.time-zone-hours", 14, "locale.time-zone-hours: 14, allowed -12..13"},
        {"01.04", "locale.latitude-degrees", -91, "locale.latitude-degrees: -91, allowed -90..90"},
        {"01.04", "holidays.5", QJsonObject{{"kind", "fixed"}, {"day", 3}, {"month", 13}},
         "holidays[5].month: 13, allowed 1..12"},
        {"01.04", "relays.2.cycle.open-minutes", 70000,
         "relays[2].cycle.open-minutes: 70000 is not a whole number from 0 to 65535"},
        {"01.04", "relays.1.sun.closed", "noon",
         "relays[1].sun.closed: \"noon\" is not one of \"at-night\", \"by-day\""},
        {"01.04", "relays.0.sun.sunset-correction-minutes", -61,
         "relays[0].sun.sunset-correction-minutes: -61, allowed -60..60"},
        {"01.04", "relays.0.tariff.inverted", "yes",
         "relays[0].tariff.inverted: \"yes\" is not true or false"},
        {"01.04", "relays.2.cycle", missing, "relays[2].cycle: missing"},
        {"01.04", "relays", QJsonArray{}, "relays: has 0 entries, not 3"},
        {"01.04", "relays.2.schedule.january.monday", QJsonArray{"08:00-07:00"},
         "relays[2].schedule.january.monday[0]: \"08:00-07:00\" ends before it starts"},
        {"01.04", "relays.2.schedule.january.monday", QJsonArray{"06:00-08:00", "23:59-21:40"},
         "relays[2].schedule.january.monday[1]: \"23:59-21:40\" ends before it starts"},
        {"01.04", "relays.2.schedule.january.monday", QJsonArray{"08:00-08:00"},
         "relays[2].schedule.january.monday[0]: \"08:00-08:00\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", "relays.2.schedule.january.monday", QJsonArray{"00:00-24:01"},
         "relays[2].schedule.january.monday[0]: \"00:00-24:01\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", "relays.2.schedule.january.monday", QJsonArray{"06:00-08:00", "+7:00-09:00"},
         "relays[2].schedule.january.monday[1]: \"+7:00-09:00\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", "relays.0.schedule", QJsonObject{}, "relays[0].schedule.january: missing"},
        {"01.04", "holidays.4", QJsonObject{{"kind", "weekly"}},
         "holidays[4].kind: \"weekly\" is not one of \"none\", \"fixed\", \"moving\", \"unset\""},
        {"01.04", "holidays.5", QJsonObject{{"kind", "fixed"}, {"day", 32}, {"month", 1}},
         "holidays[5].day: 32, allowed 1..31"},
        {"01.04", "holidays.5", QJsonObject{{"kind", "fixed"}, {"day", 3}, {"month", 1.5}},
         "holidays[5].month: 1.5 is not a whole number from 0 to 255"},
        {"01.04", "holidays.5", QJsonObject{{"kind", "fixed"}, {"day", 3}}, "holidays[5].month: missing"},
        {"01.04", "holidays.6", QJsonObject{{"kind", "moving"}, {"feast", "ascension"}},
         "holidays[6].feast: \"ascension\" is not one of \"easter-sunday\", \"easter-monday\", "
         "\"whit-sunday\", "
         "\"corpus-christi\""},
        {"01.04", "sync-output.hour-or-interval", 24, "sync-output.hour-or-interval: 24, allowed 0..23"},
        {"01.04", "tariff.tables.3.march", "AAAAAAAAAAAAAAAAAAAAAAAE",
         "tariff.tables[3].march: \"AAAAAAAAAAAAAAAAAAAAAAAE\" is not 24 zone letters A..D"},
        {"01.04", "tariff.tables.3.march", QJsonArray{65, 66},
         "tariff.tables[3].march: has 2 entries, not 24"},
        {"01.04", "tariff.working-days-table", 5,
         "tariff.working-days-table: 5 is not a whole number from 1 to 4"},
        {"01.04", "tariff.id", "G12345",
         "tariff.id: \"G12345\" is not a text of up to 5 characters of the "
         "device's character set"},
        {"01.04", "header.name", QString::fromUtf8("Hala 日"),
         "header.name: \"Hala 日\" is not a text of up to 20 characters of the device's character set"},
        {"01.04", "header.name", QJsonArray{65, 1e300},
         "header.name: an array is not a text of up to 20 characters of the device's character set"},
        {"01.04", "holidays", missing, "holidays: missing"},
        {"01.04", "locale.time-zone-minutes", 20, "locale.time-zone-minutes: Time zone: min. 20"},
        {"01.04", "display.dimming-seconds", 61, "display.dimming-seconds: 61, allowed 5..60"},
        {"01.04", "other-bytes", QJsonArray{QJsonObject{{"offset", 53184}, {"hex", "01"}}},
         "other-bytes[0].offset: 53184 is not a whole number from 0 to 53183"},
        {"01.00", "other-bytes", QJsonArray{QJsonObject{{"offset", 53121}, {"hex", "0102"}}},
         "other-bytes[0].hex: \"0102\" is not bytes in hex that fit in the file"},
        {"01.04", "other-bytes", QJsonArray{QJsonObject{{"offset", 0}, {"hex", "0x"}}},
         "other-bytes[0].hex: \"0x\" is not bytes in hex that fit in the file"},
    };
    for (const TFaultyDocument& c : cases) {
        // Every case names a firmware that parses, so the optional is dereferenced without a
        // check.
        const int version = *ParseFirmwareVersion(c.Firmware);
        const QJsonValue document = Replaced(ExportedDocument(version), QString(c.Path).split('.'), c.Value);
        // Import goes through text, so values like 1e300 and 1.5 arrive as a parsed file would
        // give them.
        const cli::TDocumentImport imported = Import(document.toObject());
        EXPECT_EQ(imported.Problem, c.Message);
        // The message is streamed so a case that wrongly produced bytes can be told apart from the
        // others.
        EXPECT_TRUE(imported.Bytes.empty()) << c.Message;
    }
}

// An empty object is planted at each path; the last segment is a key the document does not define,
// and the message must give its full path.
TEST_F(JsonDocument, UnknownKeysAreRefusedByTheirPath) {
    const struct {
        const char* Path;
        std::string Message;
    } cases[] = {
        {"smarch", "smarch: unknown key"},
        {"relays.1.cycle.closed-minute", "relays[1].cycle.closed-minute: unknown key"},
        {"holidays.3.weekday", "holidays[3].weekday: unknown key"},
        {"relays.0.schedule.smarch", "relays[0].schedule.smarch: unknown key"},
    };
    for (const auto& c : cases) {
        const QJsonValue document =
            Replaced(ExportedDocument(104), QString(c.Path).split('.'), QJsonObject{});
        EXPECT_EQ(Import(document.toObject()).Problem, c.Message);
    }
    // The groups of newer firmware in an older document are no strangers.
    QJsonObject older = ExportedDocument(104);
    // The 01.04 groups stay in place while the firmware is lowered; keys belonging to newer
    // firmware must be accepted, not treated as unknown.
    older["firmware"] = "01.01";
    EXPECT_EQ(Import(older).Problem, "");
}

// Raised from 01.00 to 01.04, a document gets the newer groups as they are by default.
TEST_F(JsonDocument, RaisingTheFirmwareFillsTheNewGroupsWithDefaults) {
    // Exported from 01.00, the document lacks the groups newer firmware adds; after raising it to
    // 01.04 each top-level key absent from it must equal the 01.04 default export's.
    QJsonObject document = ExportedDocument(100);
    document["firmware"] = "01.04";
    const cli::TDocumentImport raised = Import(document);
    ASSERT_EQ(raised.Problem, "");
    const QJsonObject raisedDocument = ConfigToDocument(*ImageOf(raised.Bytes, 104), 104);
    const QJsonObject defaults = ExportedDocument(104);
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!document.contains(it.key())) {
            EXPECT_EQ(raisedDocument[it.key()], it.value()) << it.key().toStdString();
        }
    }
    // A group every firmware has is still asked for.
    document.remove("holidays");
    // Removing a group every firmware has must still be refused, so filling in defaults applies
    // only to groups the document's own firmware lacks.
    EXPECT_EQ(Import(document).Problem, "holidays: missing");
}

// An interval the pages do not offer is named by its path, with no word from Qt on the way.
TEST_F(JsonDocument, AnIntervalOutsideTheListIsRefusedQuietly) {
    // The counter is static so the lambda needs no capture and can convert to the QtMessageHandler
    // function pointer; every message above debug level is counted.
    static int warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) { warnings += type != QtDebugMsg; });
    QJsonObject document = ExportedDocument(104);
    QJsonObject sync = document["sync-output"].toObject();
    sync["mode"] = "intervals";
    sync["hour-or-interval"] = 7;
    document["sync-output"] = sync;
    EXPECT_EQ(Import(document).Problem, "sync-output.hour-or-interval: Synchronization output: interval 7");
    // The previous handler is restored before the count is checked, so a failing expectation does
    // not leave this handler installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
}

TEST_F(JsonDocument, DuplicateKeysAreFoundByTheirPath) {
    // Keys are compared as decoded text, with their path written in the same form as Problem's: an
    // index in brackets, keys joined by dots.
    EXPECT_EQ(cli::DuplicateKeyPath(R"({"firmware": "01.04", "firmware": "01.01"})"), "firmware");
    // A nested object between the two "mode" keys does not hide the duplicate in relays[1].
    EXPECT_EQ(cli::DuplicateKeyPath(R"({"relays": [{"mode": 1}, {"mode": 2, "x": {"a": 1}, "mode": 3}]})"),
              "relays[1].mode");
    EXPECT_EQ(cli::DuplicateKeyPath(R"({"a\u0062": 1, "ab": 2})"), "ab");
    // Repeated keys inside a string value, and the same key used in separate objects, are not
    // duplicates, so the result is empty.
    EXPECT_EQ(cli::DuplicateKeyPath(R"({"a": "{\"a\": 1, \"a\": 2}", "b": [1, "a", {"a": {}}]})"), "");
    // Export never repeats a key, so the default document must come back clean.
    EXPECT_EQ(cli::DuplicateKeyPath(ExportText(DefaultFile(104), 104)), "");
}

TEST_F(JsonDocument, ProblemsAreToldInTheLoadedLanguage) {
    // Polish stays loaded only until the next test's SetUp loads English again.
    LoadLanguage(kPolish);
    const QJsonValue document = Replaced(ExportedDocument(104), {"relays", "0", "sun", "closed"}, "noon");
    EXPECT_EQ(Import(document.toObject()).Problem,
              "relays[0].sun.closed: \"noon\", oczekiwano: jedna z wartości \"at-night\", \"by-day\"");
    // Range messages are translated as well, while the path and the numbers stay as they are.
    const QJsonValue outside = Replaced(ExportedDocument(104), {"relays", "0", "cycle", "closed-minutes"}, 0);
    EXPECT_EQ(Import(outside.toObject()).Problem, "relays[0].cycle.closed-minutes: 0, dozwolone 1..1440");
}

}  // namespace
}  // namespace velor
