// The sheet as a PDF: its pages and text read back with pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "core/CalendarRules.h"
#include "i18n/Languages.h"
#include "overview/ProgrammingSheet.h"

namespace velor {
namespace {

// A poppler tool's output for `pdf`; empty when the tool is missing or fails.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

QStringList TextLines(const QString& pdf, int page) {
    const QString number = QString::number(page);
    QStringList lines;
    for (const QString& line :
         Poppler(QStringLiteral("pdftotext"), {"-f", number, "-l", number, "-layout", pdf, "-"}).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

class ProgrammingSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
        ASSERT_TRUE(folder.isValid());
        LoadLanguage(kPolish);
        settings->Mode = {rmDaily, rmRandom, rmYearly};
        SetDefaultHolidays(*settings);
        settings->Relays[0][0][0][8].fill(1);
        content.Settings = settings.get();
        content.Device.Name = "ZK400";
        content.Device.Version = 104;
        content.Program = QStringLiteral("Velor v. 01.04.1");
        content.FileName = folder.filePath(QStringLiteral("site.ksc"));
        content.Week = QDate(2019, 7, 17);
        content.Printed = QDateTime(QDate(2026, 3, 14), QTime(23, 59, 58));
    }
    QString Pdf() const { return folder.filePath(QStringLiteral("sheet.pdf")); }

    QTemporaryDir folder;
    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
    TSheetContent content;
};

TEST_F(ProgrammingSheetTest, PagesCarryTheHeaderTheSettingsTheYearsAndTheWeek) {
    QString error;
    ASSERT_TRUE(WriteSheetPdf(Pdf(), content, &error)) << error.toStdString();
    // The settings, then the years (relay 2 only named), then the week.
    const int pages = PageCount(Pdf());
    ASSERT_EQ(pages, 3);
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = TextLines(Pdf(), page);
        EXPECT_EQ(lines.mid(0, 4), (QStringList{"Velor v. 01.04.1 - Karta programowania",
                                                QString::fromUtf8("Urządzenie: ZK400, firmware 01.04 Strona %1 z 3").arg(page),
                                                "Plik: site.ksc", "Wydrukowano: 14.03.2026 23:59"}))
            << page;
    }
    const QStringList first = TextLines(Pdf(), 1);
    EXPECT_EQ(first.value(5), "Firmware: 01.04");
    EXPECT_TRUE(first.contains(QString::fromUtf8("Przekaźnik 2: Losowy"))) << first.join('|').toStdString();
    const QStringList second = TextLines(Pdf(), 2);
    EXPECT_EQ(second.filter(QString::fromUtf8("Przekaźnik")),
              (QStringList{QString::fromUtf8("Przekaźnik 1: Cykliczny dobowy - rok 2019"),
                           QString::fromUtf8("Przekaźnik 2: Losowy - przebieg nie do przewidzenia"),
                           QString::fromUtf8("Przekaźnik 3: Roczny - rok 2019")}));
    EXPECT_TRUE(TextLines(Pdf(), 3).contains(QString::fromUtf8("Tydzień od 15.07.2019")));
}

TEST_F(ProgrammingSheetTest, AFolderThatDoesNotExistIsAnErrorAndLeavesNothing) {
    const QString path = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    QString error;
    EXPECT_FALSE(WriteSheetPdf(path, content, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace
}  // namespace velor
