// velor-cli sheet: the programming sheet without a display, and its errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "schedule/OverviewLayout.h"

namespace velor {
namespace {

// Printed after each argument error, but not after save or load errors.
constexpr char kUsage[] =
    "Usage: velor-cli sheet FILE.ksc [-o FILE.pdf] [--week YYYY-MM-DD] [--png PREFIX] [--site TEXT] "
    "[--customer TEXT] [--installer TEXT] [--watts W1,W2,W3]\n";

constexpr char kHelp[] =
    "Usage: velor-cli sheet FILE.ksc [-o FILE.pdf] [--week YYYY-MM-DD] [--png PREFIX] [--site TEXT] "
    "[--customer TEXT] [--installer TEXT] [--watts W1,W2,W3]\n"
    "\n"
    "the programming sheet as a PDF\n"
    "\n"
    "Arguments:\n"
    "  FILE.ksc                    a configuration file (*.ksc)\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE.pdf       the PDF file to write\n"
    "  --week YYYY-MM-DD           a day of the week shown, and so its year (default: today)\n"
    "  --png PREFIX                also PREFIX-week.png and PREFIX-year-N.png for each predictable relay\n"
    "  --site TEXT                 the site named in the sheet's header\n"
    "  --customer TEXT             the customer named in the sheet's header\n"
    "  --installer TEXT            the installer named in the sheet's header\n"
    "  --watts W1,W2,W3            the loads of relays 1, 2 and 3 in watts (e.g. 100,0,60); the hours as kWh "
    "as "
    "well\n"
    "  --lang pl|en                the language of the messages\n"
    "  -h, --help                  this help\n";

// ExitCode stays -1 when the process times out or does not exit normally.
struct CliResult {
    int ExitCode = -1;
    QString Out, Err;
};

// velor-cli with no display and no platform chosen, as on a server.
CliResult RunCli(const QStringList& args) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these variables makes velor-cli draw the sheet with no display available, as on a
    // server.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    cli.setProcessEnvironment(environment);
    // "--lang en" is always put first, so every expected message is in English.
    cli.start(QStringLiteral(VELOR_BIN_DIR "/velor-cli"), QStringList{"--lang", "en"} + args);
    CliResult result;
    // The wait is up to 120 seconds. On a timeout or crash the result keeps exit code -1 and empty
    // streams, which fails the caller's checks.
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit) return result;
    result.ExitCode = cli.exitCode();
    result.Out = QString::fromUtf8(cli.readAllStandardOutput());
    result.Err = QString::fromUtf8(cli.readAllStandardError());
    return result;
}

class SheetCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Relays 1 to 3 are set to daily, random and yearly, so two relays are predictable and one
        // is not.
        const auto settings = MakeDefaultSettings(104);
        settings->Mode = {rmDaily, rmRandom, rmYearly};
        auto image = std::make_unique<TDeviceSettings>();
        ASSERT_TRUE(SaveConfigFile(Config().toStdString(), *settings, 104, *image).Ok);
    }
    QString Config() const { return folder.filePath("site.ksc"); }
    QString Path(const char* name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(SheetCliTest, WritesThePdfWithoutADisplay) {
    const CliResult result = RunCli({"sheet", Config(), "-o", Path("site.pdf"), "--week", "2019-07-17"});
    EXPECT_EQ(result.Err, "");
    ASSERT_EQ(result.ExitCode, 0);
    // On success stdout holds only the path of the PDF written.
    EXPECT_EQ(result.Out, Path("site.pdf") + "\n");
    QFile pdf(Path("site.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), "%PDF-");
    // Only the configuration and the PDF may remain in the folder, so any temporary file must be
    // gone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"site.ksc", "site.pdf"}));  // no temporary left
    // The text checks need pdftotext. The PDF checks above run either way.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    QProcess text;
    text.start("pdftotext", {"-layout", Path("site.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(all.contains("Programming sheet"));
    EXPECT_TRUE(all.contains("File: site.ksc"));
    // No --site was given, so no Site line may appear.
    EXPECT_FALSE(all.contains("Site:"));  // none given
    EXPECT_TRUE(all.contains("Velor v. 01.04.1"));
    EXPECT_TRUE(all.contains("Relay 1: Daily - year 2019"));
    EXPECT_TRUE(all.contains("Relay 3: Yearly - year 2019"));
    EXPECT_TRUE(all.contains("Relay 2: Random - not predictable"));
    // 2019-07-17 is a Wednesday, and its week is shown from Monday 15.07.2019.
    EXPECT_TRUE(all.contains("Week from 15.07.2019"));
}

// The header's fields, one line each however they are given.
TEST_F(SheetCliTest, SiteCustomerAndInstallerInTheHeader) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    // The site holds a line break and the installer has surrounding spaces. Both must end up on
    // one line in the header, with the installer's spaces trimmed.
    const CliResult result =
        RunCli({"sheet", Config(), "-o", Path("site.pdf"), "--site", "Hala A\nwejście 2",
                "--customer=Gmina Lipno", "--installer", "  J. Nowak  ", "--week", "2019-07-17"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "1", "-layout", Path("site.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList lines;
    // simplified() collapses pdftotext's layout spacing so that lines can be compared as words.
    // Blank lines are dropped.
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    EXPECT_EQ(lines.value(1), QString::fromUtf8("Site: Hala A wejście 2 Customer: Gmina Lipno"));
    // The date after "Installer:" is the day of the run, so only the start of the line is
    // compared.
    EXPECT_TRUE(lines.value(2).startsWith("Installer: J. Nowak Date: ")) << lines.value(2).toStdString();
}

// The year's hours on page 1, and the kWh of the relays given a load; an empty load is none.
TEST_F(SheetCliTest, HoursAndKwhOfThePrintedYear) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    const auto settings = MakeDefaultSettings(104);
    // Relays 1 and 3 are daily and have all their hours cleared before a few are set below.
    settings->Mode = {rmDaily, rmRandom, rmDaily};
    for (const int r : {0, 2})
        for (auto& month : settings->Relays[r])
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
    // Per the expected totals, this gives relay 1 one closed hour on every day of 2019, and the
    // loop below gives relay 3 hours 18-23 (six hours a day).
    settings->Relays[0][0][0][8].fill(1);
    for (int hour = 18; hour < 24; ++hour) settings->Relays[2][0][0][hour].fill(1);
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(Path("hours.ksc").toStdString(), *settings, 104, *image).Ok);
    // "100,,0" gives relay 1 a load of 100 W, leaves relay 2 with none, and gives relay 3 zero.
    // Only relay 1 gets a kWh row.
    const CliResult result = RunCli(
        {"sheet", Path("hours.ksc"), "-o", Path("hours.pdf"), "--week", "2019-07-17", "--watts", "100,,0"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "1", "-layout", Path("hours.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    const int title = int(lines.indexOf("Closed hours in 2019"));
    ASSERT_GT(title, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(title + 1), "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Year");
    // One hour a day means January 31.00 and the year 365.00.
    EXPECT_EQ(lines.value(title + 2),
              "Relay 1 31.00 28.00 31.00 30.00 31.00 30.00 31.00 31.00 30.00 31.00 30.00 31.00 365.00");
    // 100 W for 31 hours is 3.10 kWh, and for 365 hours it is 36.50 kWh.
    EXPECT_EQ(lines.value(title + 3),
              "kWh (100 W) 3.10 2.80 3.10 3.00 3.10 3.00 3.10 3.10 3.00 3.10 3.00 3.10 36.50");
    EXPECT_EQ(lines.value(title + 4), "Relay 2 Random - close times cannot be predicted");
    // Six hours a day gives 186.00 for January and 2190.00 for the year. No kWh row follows,
    // because a 0 W load counts as none.
    EXPECT_EQ(lines.value(title + 5),
              "Relay 3 186.00 168.00 186.00 180.00 186.00 180.00 186.00 186.00 180.00 "
              "186.00 180.00 186.00 2190.00");
    EXPECT_EQ(lines.value(title + 6), "Holidays in 2019");
}

TEST_F(SheetCliTest, PngPicturesOfTheWeekAndThePredictableRelays) {
    // --png needs no -o. 2020-02-29 is accepted as a real leap day.
    const CliResult result = RunCli({"sheet", Config(), "--png", Path("site"), "--week", "2020-02-29"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Besides the week picture, year pictures are written only for the predictable relays 1 and 3,
    // in this order, and each path is printed.
    EXPECT_EQ(result.Out,
              Path("site-week.png") + "\n" + Path("site-year-1.png") + "\n" + Path("site-year-3.png") + "\n");
    EXPECT_EQ(QImage(Path("site-week.png")).size(), QSize(918, 296));
    EXPECT_EQ(QImage(Path("site-year-1.png")).size(), QSize(838, 421));
    EXPECT_FALSE(QFile::exists(Path("site-year-2.png")));
}

// The week of 2000-01-01 begins before the range: its weekend still has its rows.
TEST_F(SheetCliTest, TheFirstWeekOfTheRangeIsDrawn) {
    // 2000-01-01 is a Saturday. Its week starts Monday 1999-12-27, before the accepted range.
    const CliResult result = RunCli({"sheet", Config(), "--png", Path("start"), "--week", "2000-01-01"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QImage week(Path("start-week.png"));
    ASSERT_FALSE(week.isNull());
    // The day's name and date are written in the label column of the Saturday and Sunday rows.
    const auto labelInked = [&week](int day) {
        for (int y = TWeekLayout::DayTop(day); y < TWeekLayout::DayTop(day + 1); ++y)
            for (int x = 0; x < TWeekLayout::LabelWidth; ++x)
                if (qGray(week.pixel(x, y)) < 128) return true;
        return false;
    };
    // Monday (row 0) falls before the range and stays blank. Saturday and Sunday (rows 5 and 6)
    // still get their labels.
    EXPECT_FALSE(labelInked(0));
    EXPECT_TRUE(labelInked(5));
    EXPECT_TRUE(labelInked(6));
}

TEST_F(SheetCliTest, HelpThreeWays) {
    for (const QStringList& args : {QStringList{"help", "sheet"}, QStringList{"sheet", "--help"},
                                    QStringList{"sheet", Config(), "-h"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(result.Out, kHelp) << args.join(' ').toStdString();
        EXPECT_EQ(result.Err, "");
    }
}

// "--opt=value" and "--opt value" mean the same, in any order around the file.
TEST_F(SheetCliTest, OptionFormsAreEquivalent) {
    const QString pdf = Path("forms.pdf");
    for (const QStringList& args :
         {QStringList{Config(), "--output=" + pdf, "--week=2019-07-17"},
          QStringList{"--week", "2019-07-17", "-o", pdf, Config()},
          QStringList{"--lang=en", "--output", pdf, Config(), "--week=2019-07-17"}}) {
        // The previous form's PDF is removed, so each form must write its own.
        ASSERT_TRUE(!QFile::exists(pdf) || QFile::remove(pdf));
        const CliResult result = RunCli(QStringList{"sheet"} + args);
        EXPECT_EQ(result.ExitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(result.Out, pdf + "\n");
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.read(5), "%PDF-");
    }
}

// Argument errors end with the usage line. Save and load errors print only their message, such as
// the system's reason in parentheses, and none of them print the usage line.
TEST_F(SheetCliTest, ErrorsNameTheProblem) {
    struct Case {
        QStringList args;
        int exitCode;
        QString err;
    } const cases[] = {
        {{"sheet", "-o", Path("x.pdf")}, 2, "velor-cli sheet: FILE.ksc is missing\n" + QString(kUsage)},
        {{"sheet", Config()}, 2, "velor-cli sheet: no output file (-o FILE.pdf)\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--week", "2100-01-01"},
         2,
         "velor-cli sheet: --week takes a date YYYY-MM-DD from 2000-01-01 to 2099-12-31\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--week", "2019-7-1"},
         2,
         "velor-cli sheet: --week takes a date YYYY-MM-DD from 2000-01-01 to 2099-12-31\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--week=2019-7-1"},
         2,
         "velor-cli sheet: --week takes a date YYYY-MM-DD from 2000-01-01 to 2099-12-31\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--color"},
         2,
         "velor-cli sheet: unknown option \"--color\"\n" + QString(kUsage)},
        {{"sheet", Config(), Path("other.ksc"), "-o", Path("x.pdf")},
         2,
         "velor-cli sheet: unexpected argument \"" + Path("other.ksc") + "\"\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--week"},
         2,
         "velor-cli sheet: --week needs a value\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--output=" + Path("y.pdf")},
         2,
         "velor-cli sheet: --output is given more than once\n" + QString(kUsage)},
        {{"sheet", Config(), "--png", Path("a"), "--png=" + Path("b")},
         2,
         "velor-cli sheet: --png is given more than once\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("missing/x.pdf")},
         2,
         "Error saving the PDF file! (" + Path("missing/x.pdf") + ": No such file or directory)\n"},
        {{"sheet", Config(), "-o", folder.path()},
         2,
         "Error saving the PDF file! (" + folder.path() + ": Is a directory)\n"},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "60,100"},
         2,
         "velor-cli sheet: --watts takes 3 values separated by commas, 2 given\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts=60,0,0,5"},
         2,
         "velor-cli sheet: --watts takes 3 values separated by commas, 4 given\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "60,-100,0"},
         2,
         "velor-cli sheet: --watts: a load cannot be negative: -100\n" + QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "60,1.5,0"},
         2,
         "velor-cli sheet: --watts: 1.5 is not a whole number of watts from 0 to 1000000\n" +
             QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "60W,0,0"},
         2,
         "velor-cli sheet: --watts: 60W is not a whole number of watts from 0 to 1000000\n" +
             QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "0,0,2000000"},
         2,
         "velor-cli sheet: --watts: 2000000 is not a whole number of watts from 0 to 1000000\n" +
             QString(kUsage)},
        {{"sheet", Config(), "-o", Path("x.pdf"), "--watts", "0,0,-x"},
         2,
         "velor-cli sheet: --watts: -x is not a whole number of watts from 0 to 1000000\n" + QString(kUsage)},
        {{"sheet", Path("none.ksc"), "-o", Path("x.pdf")},
         2,
         "Unable to load configuration file!\n" + Path("none.ksc") + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.ExitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.Err, c.err) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.Out, "");
        // No case may leave x.pdf behind, including the ones that fail only after the arguments
        // were accepted.
        EXPECT_FALSE(QFile::exists(Path("x.pdf")));
    }
}

}  // namespace
}  // namespace velor
