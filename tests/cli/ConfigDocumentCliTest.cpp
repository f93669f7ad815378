// velor-cli export and import: the JSON document gives back the file's own
// bytes, and a faulty document is refused by its JSON path, writing nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "core/DeviceImage.h"
#include "core/SettingsLimits.h"
#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::WriteFile;

// Each test gets its own fixture, so `folder` is a new temporary directory per test. Within one
// test the helpers reuse the same names (in.ksc, doc.json, out.ksc), and each call overwrites what
// the last one left.
class ConfigDocumentCli : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }

    // Runs `new` for the given firmware and returns the bytes it wrote to default<firmware>.ksc. A
    // nonzero exit is recorded with EXPECT rather than ASSERT, so the caller still gets whatever
    // ReadFile returns.
    QByteArray DefaultFile(const QString& firmware) {
        const QString path = Path("default" + firmware + ".ksc");
        EXPECT_EQ(RunCli({"new", "--firmware", firmware, "-o", path}).ExitCode, 0);
        return ReadFile(path);
    }
    // export then import; the bytes import wrote.
    QByteArray RoundTrip(const QByteArray& file) {
        // Each round trip overwrites in.ksc, doc.json and out.ksc. Both steps report the CLI's
        // standard error when they fail, so a failing comparison comes with the refusal text.
        WriteFile(Path("in.ksc"), file);
        const CliResult exported = RunCli({"export", Path("in.ksc"), "-o", Path("doc.json")});
        EXPECT_EQ(exported.ExitCode, 0) << exported.Err;
        const CliResult imported = RunCli({"import", Path("doc.json"), "-o", Path("out.ksc")});
        EXPECT_EQ(imported.ExitCode, 0) << imported.Err;
        return ReadFile(Path("out.ksc"));
    }
    // Relies on DefaultFile naming its output "default" + firmware + ".ksc"; the two names must
    // stay in step. If doc.json is not a JSON object, QJsonDocument::object() yields an empty
    // object, and the field checks then fail one by one.
    QJsonObject ExportedDocument(const QString& firmware) {
        DefaultFile(firmware);
        EXPECT_EQ(RunCli({"export", Path("default" + firmware + ".ksc"), "-o", Path("doc.json")}).ExitCode,
                  0);
        return QJsonDocument::fromJson(ReadFile(Path("doc.json"))).object();
    }
};

// The five firmware spellings that `new` accepts, from 01.00 up to 01.04.
const QStringList kFirmwares = {"01.00", "01.01", "01.02", "01.03", "01.04"};

TEST_F(ConfigDocumentCli, DefaultFileOfEveryFirmwareComesBackByteForByte) {
    for (const QString& firmware : kFirmwares) {
        const QByteArray original = DefaultFile(firmware);
        // Guards against an empty default file: an empty file compared with an empty round trip
        // would pass without proving anything.
        ASSERT_FALSE(original.isEmpty());
        EXPECT_EQ(RoundTrip(original), original) << firmware.toStdString();
    }
}

// Valid values drawn at random into every field the document names, the other
// bytes as the default file has them.
void Randomize(TDeviceSettings& image, int version, std::mt19937& random) {
    // pick(count) returns 0..count-1 by taking the generator's output modulo count. For example,
    // pick(4) gives 0, 1, 2 or 3.
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int r = 0; r < kRelayCount; ++r) {
        const uint8_t modes[] = {rmAlternating, rmRandom, rmDaily,    rmWeekly,
                                 rmYearly,      rmSun,    rmInactive, rmPulse};
        // Firmware above 100 (01.01 onward) draws from all eight modes. 01.00 draws from the first
        // seven only, leaving out rmPulse, because an import refuses "pulse" for firmware 01.00.
        image.Mode[r] = modes[pick(version > 100 ? 8 : 7)];
        for (auto& month : image.Relays[r])
            for (auto& day : month)
                for (uint8_t& byte : day)
                    byte = static_cast<uint8_t>(pick(3) == 0 ? random() : (pick(2) ? 0xFF : 0));
    }
    for (auto& table : image.TariffDef.Tables)
        for (auto& month : table)
            for (char& zone : month) zone = static_cast<char>('A' + pick(4));
    for (THoliday& holiday : image.Holidays) {
        const uint8_t kinds[] = {hkNone, hkFixed, hkMoving, 0xFF};
        // The kinds include 0xFF alongside the named kinds, so a raw value outside
        // hkNone/hkFixed/hkMoving must also survive the round trip.
        holiday.Kind = kinds[pick(4)];
        holiday.Month = static_cast<uint8_t>(1 + pick(12));
        holiday.Day =
            static_cast<int16_t>(holiday.Kind == hkMoving ? kFeastDays[pick(kFeastCount)] : 1 + pick(31));
    }
}

TEST_F(ConfigDocumentCli, RandomValidFilesComeBackByteForByte) {
    // Each firmware text is paired with the version number that ImageBytes and Randomize expect,
    // e.g. "01.04" with 104.
    const std::pair<QString, int> firmwares[] = {{"01.00", 100}, {"01.01", 101}, {"01.04", 104}};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const auto& [firmware, version] : firmwares) {
            auto image = std::make_unique<TDeviceSettings>();
            // ImageBytes gives the stretch of the image that a file of this version holds. Its
            // size is compared with the default file's before the memcpy, so the copy cannot run
            // past either buffer.
            const std::span<uint8_t> extent = ImageBytes(*image, version);
            const QByteArray defaults = DefaultFile(firmware);
            ASSERT_EQ(static_cast<size_t>(defaults.size()), extent.size());
            // Starting from the default bytes means every field Randomize leaves alone keeps its
            // default value.
            std::memcpy(extent.data(), defaults.data(), extent.size());
            // A fixed seed (1..4) makes each of the twelve images reproducible. The failure
            // message names both the firmware and the seed.
            std::mt19937 random(seed);
            Randomize(*image, version, random);
            const QByteArray original(reinterpret_cast<const char*>(extent.data()),
                                      static_cast<qsizetype>(extent.size()));
            ASSERT_TRUE(WriteFile(Path("in.ksc"), original));
            // `show` must accept the random file before the round trip is judged, so a failure
            // here means the generator made an invalid file, not that export or import went wrong.
            ASSERT_EQ(RunCli({"show", Path("in.ksc")}).ExitCode, 0) << "a valid file";
            EXPECT_EQ(RoundTrip(original), original) << firmware.toStdString() << " seed " << seed;
        }
    }
}

TEST_F(ConfigDocumentCli, DocumentNamesFieldsReadably) {
    // Checks that the 01.04 default document uses readable names: the format tag, the firmware
    // text, relay 0's mode, a January Monday interval list, the first holiday, and a tariff row as
    // a 24-character string.
    const QJsonObject document = ExportedDocument("01.04");
    EXPECT_EQ(document["format"].toString(), "velor-config");
    EXPECT_EQ(document["firmware"].toString(), "01.04");
    EXPECT_EQ(document["relays"][0]["mode"].toString(), "tariff");
    EXPECT_EQ(document["relays"][0]["schedule"]["january"]["monday"].toArray(), QJsonArray{"07:00-13:00"});
    EXPECT_EQ(document["holidays"][0].toObject(), (QJsonObject{{"kind", "fixed"}, {"day", 1}, {"month", 1}}));
    EXPECT_EQ(document["tariff-tables"][0]["january"].toString().size(), 24);
}

using Edit = std::function<void(QJsonObject&)>;

void SetRelay(QJsonObject& document, int r, const QString& key, const QJsonValue& value) {
    // Qt JSON containers are values, so a nested field cannot be changed in place. Each level is
    // copied out, changed, and written back into its parent.
    QJsonArray relays = document["relays"].toArray();
    QJsonObject relay = relays[r].toObject();
    relay[key] = value;
    relays[r] = relay;
    document["relays"] = relays;
}

void SetMondayOfJanuary(QJsonObject& document, const QJsonArray& intervals) {
    // Replaces relay 2's January Monday interval list, writing back through the schedule and then
    // the relay.
    QJsonObject schedule = document["relays"][2]["schedule"].toObject();
    QJsonObject january = schedule["january"].toObject();
    january["monday"] = intervals;
    schedule["january"] = january;
    SetRelay(document, 2, "schedule", schedule);
}

void SetHoliday(QJsonObject& document, int row, const QJsonObject& holiday) {
    // Replaces the whole holiday row. Any field left out of `holiday` is missing afterwards, which
    // is how the "month: missing" case is made.
    QJsonArray holidays = document["holidays"].toArray();
    holidays[row] = holiday;
    document["holidays"] = holidays;
}

void SetTariffRow(QJsonObject& document, const QJsonValue& row) {
    QJsonArray tables = document["tariff-tables"].toArray();
    // Replaces the "march" row of tariff table 3 with the given value.
    QJsonObject table = tables[3].toObject();
    table["march"] = row;
    tables[3] = table;
    document["tariff-tables"] = tables;
}

// Every case edits a valid export and must end the same way: import exits with 2, standard error
// is exactly "velor-cli import: <path>: <message>", and bad.ksc is never created.
TEST_F(ConfigDocumentCli, FaultyDocumentIsRefusedByItsPathAndWritesNothing) {
    const struct {
        const char* Firmware;
        Edit Change;
        std::string Message;
    } cases[] = {
        {"01.04", [](QJsonObject& d) { d["format"] = "other"; }, "format: \"other\" is not \"velor-config\""},
        {"01.04", [](QJsonObject& d) { d["firmware"] = "01.07"; },
         "firmware: \"01.07\" is not a firmware 01.00..01.04"},
        {"01.04", [](QJsonObject& d) { d["firmware"] = "01.03"; },
         "bytes: the header names firmware 01.04, not 01.03"},
        {"01.04", [](QJsonObject& d) { d["bytes"] = "00"; }, "bytes: is not 53184 bytes in hex"},
        {"01.00", [](QJsonObject& d) { d["bytes"] = d["bytes"].toString().replace(0, 1, "x"); },
         "bytes: is not 53122 bytes in hex"},
        {"01.04", [](QJsonObject& d) { SetRelay(d, 1, "mode", 17); }, "relays[1].mode: 17 is not a mode"},
        {"01.00", [](QJsonObject& d) { SetRelay(d, 0, "mode", "pulse"); },
         "relays[0].mode: \"pulse\" is not a mode of firmware 01.00"},
        {"01.04", [](QJsonObject& d) { d["relays"] = QJsonArray{}; }, "relays: has 0 entries, not 3"},
        {"01.04", [](QJsonObject& d) { SetMondayOfJanuary(d, {"08:00-07:00"}); },
         "relays[2].schedule.january.monday[0]: \"08:00-07:00\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", [](QJsonObject& d) { SetMondayOfJanuary(d, {"00:00-24:01"}); },
         "relays[2].schedule.january.monday[0]: \"00:00-24:01\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", [](QJsonObject& d) { SetMondayOfJanuary(d, {"-1:00-02:00"}); },
         "relays[2].schedule.january.monday[0]: \"-1:00-02:00\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04",
         [](QJsonObject& d) {
             // The first interval is valid and the second is not, so the path must name index [1].
             SetMondayOfJanuary(d, {"06:00-08:00", "+7:00-09:00"});
         },
         "relays[2].schedule.january.monday[1]: \"+7:00-09:00\" is not an interval \"HH:MM-HH:MM\""},
        {"01.04", [](QJsonObject& d) { SetRelay(d, 0, "schedule", QJsonObject{}); },
         "relays[0].schedule.january: missing"},
        {"01.04",
         [](QJsonObject& d) {
             // Rows 4, 5 and 6 are replaced whole, so only the given fields exist in them.
             SetHoliday(d, 4, {{"kind", "weekly"}});
         },
         "holidays[4].kind: \"weekly\" is not a holiday kind"},
        {"01.04",
         [](QJsonObject& d) {
             SetHoliday(d, 5, {{"kind", "fixed"}, {"day", 32}, {"month", 1}});
         },
         "holidays[5].day: 32 is not a whole number from 1 to 31"},
        {"01.04",
         [](QJsonObject& d) {
             SetHoliday(d, 5, {{"kind", "fixed"}, {"day", 3}, {"month", 1.5}});
         },
         "holidays[5].month: 1.5 is not a whole number from 1 to 12"},
        {"01.04",
         [](QJsonObject& d) {
             SetHoliday(d, 5, {{"kind", "fixed"}, {"day", 3}});
         },
         "holidays[5].month: missing"},
        {"01.04",
         [](QJsonObject& d) {
             SetHoliday(d, 6, {{"kind", "moving"}, {"feast", "ascension"}});
         },
         "holidays[6].feast: \"ascension\" is not a feast"},
        {"01.04", [](QJsonObject& d) { SetTariffRow(d, "AAAAAAAAAAAAAAAAAAAAAAAE"); },
         "tariff-tables[3].march: \"AAAAAAAAAAAAAAAAAAAAAAAE\" is not 24 zone letters A..D"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh export, so the edits of earlier cases do not pile up.
        QJsonObject document = ExportedDocument(c.Firmware);
        c.Change(document);
        // Re-serialising the edited object keeps it valid JSON. Only the checks against the
        // document's own rules can refuse it.
        WriteFile(Path("bad.json"), QJsonDocument(document).toJson());
        const CliResult result = RunCli({"import", Path("bad.json"), "-o", Path("bad.ksc")});
        EXPECT_EQ(result.ExitCode, 2) << c.Message;
        EXPECT_EQ(result.Err,
                  "velor-cli import: " + Path("bad.json").toStdString() + ": " + c.Message + "\n");
        // A refused import must leave no output file. Because bad.ksc is shared by all cases, one
        // stray write would also fail every case after it.
        EXPECT_FALSE(QFile::exists(Path("bad.ksc"))) << c.Message;
    }
}

TEST_F(ConfigDocumentCli, ExitCodes) {
    DefaultFile("01.04");
    // not.json is cut off mid-object. keep.ksc holds text that every failing import aimed at it
    // must leave untouched.
    WriteFile(Path("not.json"), "{\"format\": ");
    WriteFile(Path("keep.ksc"), "kept");
    const struct {
        QStringList Args;
        int ExitCode;
    } cases[] = {
        {{"export", Path("default01.04.ksc")}, 2},
        {{"export", Path("missing.ksc"), "-o", Path("x.json")}, 2},
        {{"export", Path("default01.04.ksc"), "-o", Path("no/such/folder/x.json")}, 1},
        {{"import", Path("doc.json")}, 2},
        {{"import", Path("missing.json"), "-o", Path("keep.ksc")}, 2},
        {{"import", Path("not.json"), "-o", Path("keep.ksc")}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunCli(c.Args).ExitCode, c.ExitCode) << c.Args.join(' ').toStdString();
    // Both failed imports named keep.ksc as their output, yet its content is unchanged.
    EXPECT_EQ(ReadFile(Path("keep.ksc")), "kept");
    // The parse error is reported with its position. The input `{"format": ` is 11 characters
    // long, so the object is still open at character 11.
    EXPECT_EQ(RunCli({"import", Path("not.json"), "-o", Path("keep.ksc")}).Err,
              "velor-cli import: " + Path("not.json").toStdString() +
                  ": not JSON at character 11: unterminated object\n");
}

}  // namespace
}  // namespace velor
