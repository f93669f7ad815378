// --json: one JSON document on standard output with stable keys; texts for
// people stay on standard error.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "i18n/Languages.h"
#include "support/CliRun.h"
#include "support/Simulator.h"

namespace velor {
namespace {

using test::CliResult;
using test::HasPseudoTerminals;
using test::RunCli;
using test::Simulator;

// Parses standard output as one JSON document. A parse error or a non-object only records a
// failure, and the empty object Qt returns then lets the caller's own checks go on.
QJsonObject Document(const CliResult& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.Out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.Out;
    EXPECT_TRUE(document.isObject());
    return document.object();
}

TEST(JsonCli, PortsWithWhatTheSystemKnows) {
    const CliResult text = RunCli({"ports"});
    const CliResult json = RunCli({"ports", "--json"});
    ASSERT_EQ(json.ExitCode, 0);
    EXPECT_EQ(json.Err, "");
    const QJsonArray ports = Document(json)["ports"].toArray();
    std::string names;
    for (const QJsonValue& port : ports) {
        const QJsonObject object = port.toObject();
        // QJsonObject::keys returns the keys sorted, so the expected list is alphabetical and
        // every port must carry all five. usb is either null or two groups of four lowercase hex
        // digits joined by a colon.
        EXPECT_EQ(object.keys(), (QStringList{"description", "manufacturer", "name", "serialNumber", "usb"}));
        names += object["name"].toString().toStdString() + "\n";
        const QJsonValue usb = object["usb"];
        if (!usb.isNull()) {
            EXPECT_TRUE(QRegularExpression("^[0-9a-f]{4}:[0-9a-f]{4}$").match(usb.toString()).hasMatch());
        }
    }
    // The names joined one per line must equal the text listing, so both forms list the same ports
    // in the same order.
    EXPECT_EQ(names, text.Out);
}

TEST(JsonCli, ShowTheConfiguration) {
    QTemporaryDir dir;
    const QString file = dir.filePath("new.ksc");
    ASSERT_EQ(RunCli({"new", "--firmware", "1.01", "-o", file}).ExitCode, 0);
    const CliResult show = RunCli({"show", "--json", file});
    ASSERT_EQ(show.ExitCode, 0);
    EXPECT_EQ(show.Err, "");
    const QJsonObject document = Document(show);
    // 01.01 has regional settings but no display.
    EXPECT_EQ(document.keys(), (QStringList{"file", "firmware", "header", "holidays", "locale", "relays",
                                            "summer-time", "sync-output", "tariff"}));
    EXPECT_EQ(document["firmware"].toString(), "01.01");
    EXPECT_EQ(document["tariff"].toString(), "B23");
    EXPECT_EQ(document["summer-time"].toBool(), true);
    // Rows count from 1, so array index 9 is reported as row 10.
    EXPECT_EQ(document["holidays"][9].toObject(), (QJsonObject{{"row", 10},
                                                               {"kind", "moving"},
                                                               {"month", 1},
                                                               {"day", 0},
                                                               {"text", "Moving holiday: Easter Sunday"}}));
    // Relay 1 of a new 01.01 file follows the tariff. Its schedule has one entry per group of day
    // kinds, each listing months and closed intervals; an empty "closed" means none.
    EXPECT_EQ(
        document["relays"][0].toObject(),
        (QJsonObject{
            {"relay", 1},
            {"mode", 5},
            {"mode-text", "According to TOU"},
            {"parameters", QJsonArray{QJsonObject{{"label", "Close in tariff:"}, {"value", "A"}}}},
            {"schedule", QJsonArray{QJsonObject{{"months", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                                {"day-kinds", QJsonArray{1, 2, 3, 4, 5}},
                                                {"closed", QJsonArray{QJsonArray{"07:00", "12:59"}}}},
                                    QJsonObject{{"months", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                                {"day-kinds", QJsonArray{6, 7, 8}},
                                                {"closed", QJsonArray{}}}}}}));
}

TEST(JsonCli, InfoAndClockFromTheDevice) {
    if (!HasPseudoTerminals()) GTEST_SKIP() << "no pseudo-terminal on this system";
    LoadLanguage(kEnglish);
    // The --fwdate given as day.month.year comes back in year-month-day form under "date", and the
    // identification joins name, version and the original date.
    Simulator sim({"--firmware", "1.01", "--name", "ZK400-B", "--fwdate", "03.04.2016"});
    const CliResult info = RunCli({"info", "--json", "--port", sim.Path()});
    EXPECT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_EQ(info.Err, "");
    EXPECT_EQ(Document(info), (QJsonObject{{"name", "ZK400-B"},
                                           {"firmware", "01.01"},
                                           {"date", "2016-04-03"},
                                           {"identification", "ZK400-B v1.01 03.04.2016"},
                                           {"supported", true}}));

    ASSERT_EQ(RunCli({"clock", "set", "--port", sim.Path(), "--time", "2031-05-06 07:08:09"}).ExitCode, 0);
    const CliResult clock = RunCli({"clock", "get", "--json", "--port", sim.Path()});
    EXPECT_EQ(clock.ExitCode, 0) << clock.Err;
    // clock get with --json still writes its success text to standard error, leaving standard
    // output for the document.
    EXPECT_EQ(clock.Err, Text(sReadDTOk) + "\n");
    const QString time = Document(clock)["time"].toString();
    // The device clock runs on between the two commands, within the minute.
    EXPECT_TRUE(time.startsWith("2031-05-06 07:0")) << time.toStdString();
    // clock set does not take --json and is refused as a usage error with exit 2.
    EXPECT_EQ(RunCli({"clock", "set", "--json", "--port", sim.Path()}).ExitCode, 2);
}

// A failure with --json is a JSON document too, and the text stays on standard error.
TEST(JsonCli, FailuresAreJsonDocuments) {
    LoadLanguage(kEnglish);
    const struct {
        QStringList Args;
        int Code;
        std::string Error;
    } cases[] = {
        {{"info", "--json", "--port", "/nonexistent/port"}, 1, Text(sNoSuchPort)},
        {{"show", "--json", "/nonexistent/x.ksc"},
         2,
         Text(sConfigLoadFailed) + "\n/nonexistent/x.ksc: No such file or directory"},
        {{"info", "--json"}, 2, "velor-cli info: --port is required"},
    };
    // Each failure exits with its code, and the JSON holds exactly that code and the error text.
    // Standard error starts with the same text; for the missing file, the system's message follows
    // on a new line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, c.Code);
        EXPECT_EQ(Document(result),
                  (QJsonObject{{"error", QString::fromStdString(c.Error)}, {"code", c.Code}}));
        EXPECT_TRUE(result.Err.starts_with(c.Error)) << result.Err;
    }
}

}  // namespace
}  // namespace velor
