// velor-cli export and import end to end: the programs round-trip a file, and a
// faulty document is refused by its JSON path, writing nothing. The document
// itself is tested in-process by JsonDocumentTest.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::WriteFile;

class JsonDocumentCli : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }

    QString DefaultFile(const QString& firmware) {
        const QString path = Path("default" + firmware + ".ksc");
        EXPECT_EQ(RunCli({"new", "--firmware", firmware, "-o", path}).ExitCode, 0);
        return path;
    }
};

TEST_F(JsonDocumentCli, ExportThenImportGivesTheFileBack) {
    for (const QString firmware : {"01.00", "01.04"}) {
        const QString original = DefaultFile(firmware);
        const CliResult exported = RunCli({"export", original, "-o", Path("doc.json")});
        EXPECT_EQ(exported.ExitCode, 0) << exported.Err;
        const CliResult imported = RunCli({"import", Path("doc.json"), "-o", Path("out.ksc")});
        EXPECT_EQ(imported.ExitCode, 0) << imported.Err;
        EXPECT_EQ(ReadFile(Path("out.ksc")), ReadFile(original)) << firmware.toStdString();
    }
}

TEST_F(JsonDocumentCli, AFaultyDocumentIsRefusedByItsPathAndWritesNothing) {
    ASSERT_EQ(RunCli({"export", DefaultFile("01.04"), "-o", Path("doc.json")}).ExitCode, 0);
    QJsonObject document = QJsonDocument::fromJson(ReadFile(Path("doc.json"))).object();
    document["firmware"] = "01.07";
    WriteFile(Path("bad.json"), QJsonDocument(document).toJson());
    const CliResult result = RunCli({"import", Path("bad.json"), "-o", Path("bad.ksc")});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Err, "velor-cli import: " + Path("bad.json").toStdString() +
                              ": firmware: \"01.07\" is not a firmware 01.00..01.04\n");
    EXPECT_FALSE(QFile::exists(Path("bad.ksc")));
}

TEST_F(JsonDocumentCli, ProblemsAreToldInPolish) {
    ASSERT_EQ(RunCli({"export", DefaultFile("01.04"), "-o", Path("doc.json")}).ExitCode, 0);
    QJsonObject document = QJsonDocument::fromJson(ReadFile(Path("doc.json"))).object();
    document["format"] = "other";
    WriteFile(Path("bad.json"), QJsonDocument(document).toJson());
    const CliResult result =
        test::RunProgram("velor-cli", {"--lang", "pl", "import", Path("bad.json"), "-o", Path("bad.ksc")});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Err, "velor-cli import: " + Path("bad.json").toStdString() +
                              ": format: \"other\", oczekiwano: \"velor-config\"\n");
}

TEST_F(JsonDocumentCli, ExitCodes) {
    const QString file = DefaultFile("01.04");
    WriteFile(Path("not.json"), "{\"format\": ");
    WriteFile(Path("keep.ksc"), "kept");
    const struct {
        QStringList Args;
        int ExitCode;
    } cases[] = {
        {{"export", file}, 2},
        {{"export", Path("missing.ksc"), "-o", Path("x.json")}, 2},
        {{"export", file, "-o", Path("no/such/folder/x.json")}, 1},
        {{"import", Path("doc.json")}, 2},
        {{"import", Path("missing.json"), "-o", Path("keep.ksc")}, 2},
        {{"import", Path("not.json"), "-o", Path("keep.ksc")}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunCli(c.Args).ExitCode, c.ExitCode) << c.Args.join(' ').toStdString();
    EXPECT_EQ(ReadFile(Path("keep.ksc")), "kept");
    EXPECT_EQ(RunCli({"import", Path("not.json"), "-o", Path("keep.ksc")}).Err,
              "velor-cli import: " + Path("not.json").toStdString() +
                  ": not JSON at character 11: unterminated object\n");
}

}  // namespace
}  // namespace velor
