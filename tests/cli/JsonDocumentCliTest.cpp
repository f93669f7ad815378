// velor-cli export and import end to end: the programs round-trip a file, and a
// faulty document is refused by its JSON path, writing nothing. The document
// itself is tested in-process by JsonDocumentTest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::ProgramFolder;
using test::ReadFile;
using test::RunCli;
using test::RunProgram;
using test::WriteFile;

class JsonDocumentCli : public ::testing::Test {
protected:
    ProgramFolder folder;
    QString Path(const QString& name) const { return folder.filePath(name); }

    QString DefaultFile(const QString& firmware) {
        const QString path = Path("default" + firmware + ".ksc");
        EXPECT_EQ(RunCli({"new", "--firmware", firmware, "-o", path}).ExitCode, 0);
        return path;
    }
};

// A Polish file name reaches the disk as typed, through the command line and back.
TEST_F(JsonDocumentCli, PolishFileNamesAreWrittenAndReadAsTyped) {
    const QString name = Path(QString::fromUtf8("szkoła łąka.ksc"));
    const CliResult made = RunCli({"new", "-o", name});
    ASSERT_EQ(made.ExitCode, 0) << made.Err;
    EXPECT_EQ(made.Out, name.toStdString() + "\n");
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(RunCli({"export", name, "-o", Path(QString::fromUtf8("żółw.json"))}).ExitCode, 0);
    EXPECT_EQ(ReadFile(Path(QString::fromUtf8("żółw.json"))).left(1), "{");
}

// Refusals as the program tells them: the file, the JSON path, the language; nothing written.
// What each document problem says is tested in-process by JsonDocumentTest.
TEST_F(JsonDocumentCli, AFaultyDocumentIsRefusedByItsPathAndWritesNothing) {
    ASSERT_EQ(RunCli({"export", DefaultFile("01.04"), "-o", Path("doc.json")}).ExitCode, 0);
    const QByteArray text = ReadFile(Path("doc.json"));
    QJsonObject document = QJsonDocument::fromJson(text).object();
    document["firmware"] = "01.07";
    WriteFile(Path("bad.json"), QJsonDocument(document).toJson());
    WriteFile(Path("twice.json"),
              QByteArray(text).replace("\"firmware\": \"01.04\",",
                                       "\"firmware\": \"01.04\", \"firmware\": \"01.01\","));
    const struct {
        QStringList Args;
        std::string Err;
    } cases[] = {
        {{"--lang", "en", "import", Path("bad.json"), "-o", Path("bad.ksc")},
         "velor-cli import: " + Path("bad.json").toStdString() +
             ": firmware: \"01.07\" is not a firmware 01.00..01.04\n"},
        {{"--lang", "en", "import", Path("twice.json"), "-o", Path("bad.ksc")},
         "velor-cli import: " + Path("twice.json").toStdString() +
             ": firmware: the key is given more than once\n"},
        {{"--lang", "pl", "import", Path("bad.json"), "-o", Path("bad.ksc")},
         "velor-cli import: " + Path("bad.json").toStdString() +
             ": firmware: \"01.07\", oczekiwano: wersja firmware 01.00..01.04\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunProgram("velor-cli", c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_FALSE(QFile::exists(Path("bad.ksc")));
    }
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
        {{"export", file, "-o", Path("no/such/folder/x.json")}, 2},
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

// "-" is the standard output for -o and the standard input for a file to read.
TEST_F(JsonDocumentCli, DashIsTheStandardStream) {
    const CliResult made = RunProgram("velor-cli", {"new", "-o", "-"}, {}, folder.path());
    EXPECT_EQ(made.ExitCode, 0) << made.Err;
    ASSERT_EQ(made.Out.size(), 53184u);
    const QByteArray file = QByteArray::fromStdString(made.Out);
    const CliResult exported = RunCli({"export", "-", "-o", "-"}, file);
    EXPECT_EQ(exported.ExitCode, 0) << exported.Err;
    const CliResult imported = RunProgram("velor-cli", {"import", "-", "-o", "-"},
                                          QByteArray::fromStdString(exported.Out), folder.path());
    EXPECT_EQ(imported.ExitCode, 0) << imported.Err;
    EXPECT_EQ(QByteArray::fromStdString(imported.Out), file);
    const CliResult shown = RunCli({"show", "-"}, file);
    EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{}) << "no file named after the dash";
}

// An output that names a folder or cannot be written is refused before anything runs (exit 2).
TEST_F(JsonDocumentCli, UnwritableOutputsAreRefusedFirst) {
    const QString file = DefaultFile("01.04");
    ASSERT_TRUE(QDir(folder.path()).mkdir("backups"));
    const QString backups = Path("backups");
    struct Case {
        QStringList Args;
        std::string Err;
    };
    std::vector<Case> cases = {
        {{"new", "-o", backups}, "velor-cli new: " + backups.toStdString() + ": Is a directory\n"},
        {{"import", Path("doc.json"), "-o", backups},
         "velor-cli import: " + backups.toStdString() + ": Is a directory\n"},
        {{"export", file, "-o", backups},
         "velor-cli export: " + backups.toStdString() + ": Is a directory\n"},
        {{"read", "--port", "/nonexistent/port", "-o", backups},
         "Unable to save configuration file! (" + backups.toStdString() + ": Is a directory)\n"},
    };
#ifndef Q_OS_WIN
    cases.push_back({{"new", "-o", "/dev/full"}, "velor-cli new: /dev/full: not a regular file\n"});
    // Two links naming each other: refused as the save would be, not after the work is done.
    ASSERT_TRUE(QFile::link("b.ksc", Path("a.ksc")) && QFile::link("a.ksc", Path("b.ksc")));
    cases.push_back(
        {{"new", "-o", Path("a.ksc")},
         "velor-cli new: " + Path("a.ksc").toStdString() + ": Too many levels of symbolic links\n"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Err, c.Err);
    }
    EXPECT_FALSE(QFile::exists(backups + ".ksc"));
}

// Bytes no page shows (a name's tail after its end, an empty holiday row's date, a
// tariff identifier's tail) come back from import as the file has them, and with
// --place only the locale and the summer-time switch change.
TEST_F(JsonDocumentCli, BytesNoPageShowsComeBackFromImport) {
    QByteArray file = ReadFile(DefaultFile("01.04"));
    ASSERT_EQ(file.size(), 53184);
    constexpr qsizetype kNameTail = 10, kEmptyRowMonth = 30 + 13 * 4 + 1, kTariffIdTail = 99 + 4;
    constexpr qsizetype kAutoTimeChange = 1263, kLocale = 53152, kLocaleLength = 9;
    file[kNameTail] = '\x07';
    file[kEmptyRowMonth] = 7;
    file[kEmptyRowMonth + 1] = 9;
    file[kTariffIdTail] = 'x';
    ASSERT_TRUE(WriteFile(Path("odd.ksc"), file));
    ASSERT_EQ(RunCli({"export", Path("odd.ksc"), "-o", Path("odd.json")}).ExitCode, 0);

    const CliResult back = RunCli({"import", Path("odd.json"), "-o", Path("back.ksc")});
    ASSERT_EQ(back.ExitCode, 0) << back.Err;
    EXPECT_EQ(ReadFile(Path("back.ksc")), file);

    const CliResult placed =
        RunCli({"import", Path("odd.json"), "--place", "Gdańsk", "-o", Path("placed.ksc")});
    ASSERT_EQ(placed.ExitCode, 0) << placed.Err;
    QByteArray moved = ReadFile(Path("placed.ksc"));
    ASSERT_EQ(moved.size(), file.size());
    EXPECT_NE(moved.mid(kLocale, kLocaleLength), file.mid(kLocale, kLocaleLength));
    moved.replace(kLocale, kLocaleLength, file.mid(kLocale, kLocaleLength));
    moved[kAutoTimeChange] = file[kAutoTimeChange];
    EXPECT_EQ(moved, file);
}

TEST_F(JsonDocumentCli, ALoadFailureNamesTheFileAndTheReason) {
    WriteFile(Path("t.ksc"), QByteArray(1000, '\0'));
    const CliResult shown = RunCli({"show", Path("t.ksc")});
    EXPECT_EQ(shown.ExitCode, 2);
    EXPECT_EQ(shown.Err, "Unable to load configuration file!\n" + Path("t.ksc").toStdString() +
                             ": 1000 bytes; a configuration file has 53122, 53179 or 53184\n");
}

}  // namespace
}  // namespace velor
