// The sheet as a PDF: its pages, text and pictures read back with poppler's tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "app/YearlyHours.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "overview/ProgrammingSheet.h"

namespace velor {
namespace {

// A poppler tool's output; empty when the tool is missing or fails.
QString Poppler(const QString& tool, const QStringList& args) {
    // Any failure gives an empty QString, whether the tool cannot start, runs past 60 s or exits
    // non-zero, so a broken tool shows up as missing text rather than a crash.
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo; mid(6) skips those six characters. It returns 0 when the
// line is absent, so a missing tool fails the page-count check instead of crashing.
int PageCount(const QString& pdf) {
    for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

// A page's lines, blanks squeezed.
QStringList TextLines(const QString& pdf, int page) {
    // Passing the same number to -f and -l limits pdftotext to that one page. -layout keeps each
    // table row on one line, and "-" sends the text to standard output.
    const QString number = QString::number(page);
    QStringList lines;
    // simplified() collapses the layout's column gaps to single spaces, so expected strings use
    // one space between cells; dropping blank lines makes indices count text lines only.
    for (const QString& line :
         Poppler(QStringLiteral("pdftotext"), {"-f", number, "-l", number, "-layout", pdf, "-"})
             .split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

// Expected strings with Polish letters are built from UTF-8 explicitly before being compared with
// the PDF text.
QString U(const char* text) {
    return QString::fromUtf8(text);
}

// Every test starts from the same Polish sheet, with relays 1 to 3 in daily, random and
// sunrise/sunset mode.
class ProgrammingSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each helper returns empty output without poppler, so the tests are skipped rather than
        // failing on every text check.
        for (const char* tool : {"pdftotext", "pdfinfo", "pdfimages"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        ASSERT_TRUE(folder.isValid());
        // The language is state that outlives a test: the English test switches it, and TearDown
        // sets Polish back.
        LoadLanguage(kPolish);
        settings->Mode = {rmDaily, rmRandom, rmSun};
        for (auto& month : settings->Relays[0])  // the default tariff's days go
            for (auto& day : month)
                for (auto& hour : day) hour.fill(0);
        // Only hour 8 of the first month's first day is on, and the sheet reads it as the daily
        // 08:00–08:59.
        settings->Relays[0][0][0][8].fill(1);
        // The sheet prints these four values as on 5 to 20 min and off 10 to 60 min.
        settings->Random[1] = {5, 20, 10, 60};
        // The second and third values show up as the sunrise −10 min and sunset +5 min
        // corrections.
        settings->SunRiseSet[2] = {0, -10, 5};
        content.Settings = settings.get();
        content.Device.Name = "ZK400";
        // Version 104 is printed as "firmware 01.04".
        content.Device.Version = 104;
        content.Program = QStringLiteral("Velor v. 01.04.1");
        // Only the file's name, not its folder, appears on the sheet.
        content.FileName = folder.filePath(QStringLiteral("site.ksc"));
        content.Week = QDate(2019, 7, 17);
        content.Printed = QDateTime(QDate(2026, 3, 14), QTime(23, 59, 58));
        content.Details = {"Szkoła Podstawowa nr 3", "Gmina Lipno", "Jan Nowak"};
    }
    void TearDown() override { LoadLanguage(kPolish); }
    QString Pdf() const { return folder.filePath(QStringLiteral("sheet.pdf")); }
    // EXPECT rather than ASSERT lets a failed write still return, and reading a PDF that was never
    // written yields an empty list. Only page 1 is returned.
    QStringList Written() {
        QString error;
        EXPECT_TRUE(WriteSheetPdf(Pdf(), content, &error)) << error.toStdString();
        return TextLines(Pdf(), 1);
    }

    QTemporaryDir folder;
    // The settings belong to the fixture because content.Settings points at them, and they must
    // outlive every WriteSheetPdf call.
    std::unique_ptr<TSettings> settings = MakeDefaultSettings(104);
    TSheetContent content;
};

TEST_F(ProgrammingSheetTest, PageOneSaysWhatTheRelaysDoInWords) {
    const QStringList lines = Written();
    ASSERT_FALSE(lines.isEmpty());
    // "z 3" matches the three pages checked in LegendYearsAndWeekAsShapes.
    EXPECT_EQ(lines.value(0), U("Karta programowania Strona 1 z 3"));
    EXPECT_EQ(lines.value(1), U("Obiekt: Szkoła Podstawowa nr 3 Klient: Gmina Lipno"));
    EXPECT_EQ(lines.value(2), U("Instalator: Jan Nowak Data: 14.03.2026"));
    EXPECT_EQ(lines.value(3), U("Urządzenie: ZK400, firmware 01.04 Plik: site.ksc"));
    EXPECT_EQ(lines.value(4), U("Praca przekaźników"));
    EXPECT_EQ(lines.value(5), U("Przekaźnik 1 Codziennie: 08:00–08:59"));
    EXPECT_EQ(lines.value(6), U("Przekaźnik 2 Losowo: załączony od 5 do 20 min, wyłączony od 10 do 60 min"));
    EXPECT_EQ(lines.value(7),
              U("Przekaźnik 3 Od zachodu do wschodu słońca, korekty: wschód −10 min, zachód +5 min"));
    // The year's closed hours, then (no relay follows the tariff) the holidays.
    EXPECT_EQ(lines.value(8), U("Godziny zwarcia w roku 2019"));
    EXPECT_EQ(lines.value(9), U("Sty Lut Mar Kwi Maj Cze Lip Sie Wrz Paź Lis Gru Rok"));
    // One hour per day gives 31.00 for a 31-day month, 28.00 for February 2019 and 365.00 for the
    // year.
    EXPECT_EQ(
        lines.value(10),
        U("Przekaźnik 1 31.00 28.00 31.00 30.00 31.00 30.00 31.00 31.00 30.00 31.00 30.00 31.00 365.00"));
    EXPECT_EQ(lines.value(11), U("Przekaźnik 2 Losowy - czasów załączenia nie można przewidzieć"));
    // Relay 3's hours depend on the computed sun times, so the expected total comes from
    // ComputeYearlyHours and HoursText, and only the line's end is compared.
    const TYearlyHours hours = ComputeYearlyHours(*settings, 104, 2019);
    EXPECT_TRUE(lines.value(12).startsWith(U("Przekaźnik 3 ")));
    EXPECT_TRUE(
        lines.value(12).endsWith(QString::fromStdString(" " + HoursText(hours.Relays[2].YearMinutes))))
        << lines.value(12).toStdString();
    EXPECT_EQ(lines.value(13), U("Święta w roku 2019"));
    // Holidays are looked up in the joined text because their place in the layout is not pinned
    // down.
    const QString all = lines.join(QLatin1Char('\n'));
    for (const char* holiday :
         {"01.01.2019 (Wto)", "06.01.2019 (Nie)", "21.04.2019 (Nie) Niedziela Wielkanocna",
          "22.04.2019 (Pon) Poniedziałek Wielkanocny", "01.05.2019 (Śro)", "03.05.2019 (Pią)",
          "09.06.2019 (Nie) Zielone Świątki", "20.06.2019 (Czw) Boże Ciało", "15.08.2019 (Czw)",
          "01.11.2019 (Pią)", "11.11.2019 (Pon)", "25.12.2019 (Śro)", "26.12.2019 (Czw)"})
        EXPECT_TRUE(all.contains(U(holiday))) << holiday;
    EXPECT_TRUE(all.contains(U("Pozostałe ustawienia")));
    // Each line from SunInWords must appear as a whole line of page 1.
    for (const std::string& line : SunInWords(*settings, 104, 2019))
        EXPECT_TRUE(lines.contains(QString::fromStdString(line))) << line;
    EXPECT_EQ(lines.last(), "Velor v. 01.04.1");
    // Nothing of the file's internals: no field names, no header the file leaves empty.
    for (const char* internal : {"Header", "Size", "Rozmiar", "Nazwa urządzenia", "Firmware:", "00.00.0000",
                                 "[x]", "[ ]", "Mode", "Logic", "Correct", "Tariff", "sSheet", "sWords"})
        EXPECT_FALSE(all.contains(U(internal))) << internal;
}

TEST_F(ProgrammingSheetTest, InEnglishAndWithTheTariffTables) {
    // Two tariff relays bring in the tariff tables. The inactive third relay adds no line of its
    // own.
    settings->Mode = {rmTariff, rmTariff, rmInactive};
    LoadLanguage(kEnglish);
    const QStringList lines = Written();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.value(0), "Programming sheet Page 1 of 3");
    EXPECT_EQ(lines.value(4), "What the relays do");
    EXPECT_EQ(lines.value(5),
              U("Relay 1 By the tariff, zone A: working days 07:00–12:59; Sat, Sun, Hol never closed"));
    // Only the first 44 characters are compared.
    EXPECT_EQ(lines.value(6).left(44), U("Relay 2 By the tariff, zone B: Jan–Mar, Oct–"));
    // The tables are found by their heading. ASSERT_GT also rejects -1 (not found), and the rows
    // after it are the hour header and then one row per month, so January is +3 and April +6.
    const int tariff = int(lines.indexOf("Tariff B23"));
    ASSERT_GT(tariff, 0);
    EXPECT_EQ(lines.value(tariff + 1), "Table 1: working days");
    EXPECT_EQ(lines.value(tariff + 2), "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23");
    EXPECT_EQ(lines.value(tariff + 3), "Jan C C C C C C C A A A A A A C C C B B B B B C C C");
    EXPECT_EQ(lines.value(tariff + 6), "Apr C C C C C C C A A A A A A C C C C C C B B B C C");
    EXPECT_TRUE(lines.contains("Table 2: Saturdays, Sundays, holidays"));
    EXPECT_TRUE(lines.contains("Holidays in 2019"));
}

// The header names only what there is: no empty fields, no file for a sheet never saved.
TEST_F(ProgrammingSheetTest, EmptyFieldsAreLeftOut) {
    content.Details = {"", "Gmina Lipno", ""};
    content.FileName.clear();
    const QStringList lines = Written();
    EXPECT_EQ(lines.value(1), U("Klient: Gmina Lipno Data: 14.03.2026"));
    EXPECT_EQ(lines.value(2), U("Urządzenie: ZK400, firmware 01.04"));
    EXPECT_EQ(lines.value(3), U("Praca przekaźników"));
}

// After the first page: the legend, the years (relay 2 only named), then the week, all
// drawn as shapes: the PDF holds no picture at all.
TEST_F(ProgrammingSheetTest, LegendYearsAndWeekAsShapes) {
    // The lines are ignored; the call only writes the PDF that pages 2 and 3 are read from.
    Written();
    ASSERT_EQ(PageCount(Pdf()), 3);
    const QStringList second = TextLines(Pdf(), 2);
    EXPECT_EQ(second.value(0), U("Karta programowania – Szkoła Podstawowa nr 3 Strona 2 z 3"));
    EXPECT_EQ(second.value(1), "Legenda:");
    const QString legend = second.join(QLatin1Char('\n'));
    for (const char* entry : {"Przekaźnik 1 załączony", "Przekaźnik 3 załączony przez 1 z 2 minut kolumny",
                              "Przebieg nie do przewidzenia", "Święto: data i znacznik na czerwono",
                              "Zmiana czasu letniego: znacznik na pomarańczowo",
                              "Oś pozioma: godziny doby, jedna kolumna to 2 minuty"})
        EXPECT_TRUE(legend.contains(U(entry))) << entry;
    QStringList titles;
    // Relay titles are gathered across pages 2 and 3 as lines starting with "Przekaźnik" that
    // contain " - ".
    for (int page = 2; page <= 3; ++page)
        for (const QString& line : TextLines(Pdf(), page))
            if (line.startsWith(U("Przekaźnik")) && line.contains(QLatin1String(" - "))) titles << line;
    EXPECT_EQ(titles, (QStringList{U("Przekaźnik 1: Cykliczny dobowy - rok 2019"),
                                   U("Przekaźnik 2: Losowy - przebieg nie do przewidzenia"),
                                   U("Przekaźnik 3: Wg wschodów i zachodów słońca - rok 2019")}));
    EXPECT_TRUE(TextLines(Pdf(), 3).contains(U("Tydzień od 15.07.2019")));
    // The pictures' own texts are text of the PDF too.
    EXPECT_TRUE(TextLines(Pdf(), 3).join(' ').contains(U("Poniedziałek 15.07.2019")));
    const QStringList images =
        Poppler(QStringLiteral("pdfimages"), {"-list", Pdf()}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join('\n').toStdString();  // the table's heading only
}

TEST_F(ProgrammingSheetTest, AFolderThatDoesNotExistIsAnErrorAndLeavesNothing) {
    // The subfolder does not exist, so the write must fail, report an error and leave no partial
    // file, not even in the temporary folder.
    const QString path = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    QString error;
    EXPECT_FALSE(WriteSheetPdf(path, content, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace
}  // namespace velor
