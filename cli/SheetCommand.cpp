// velor-cli sheet: the programming sheet of a configuration file as a PDF, drawn
// without a display; --png writes the week and the years as pictures as well.
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <regex>

#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/OutputPath.h"
#include "cli/WattsOption.h"
#include "core/ConfigFile.h"
#include "core/Version.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "overview/ProgrammingSheet.h"
#include "schedule/OverviewLayout.h"
#include "schedule/Preview.h"

namespace velor::cli {
namespace {

// A short name for UsageError, so that each validation failure returns its exit code in one line.
int Refuse(TContext& ctx, const std::string& problem) {
    return UsageError(ctx, problem);
}

// A date of the preview's range written YYYY-MM-DD.
std::optional<QDate> ParseWeek(const std::string& text) {
    // The regex requires exactly four, two and two digits before Qt parses the text. An impossible
    // date such as 2023-02-30 gives an invalid QDate, and dates outside the preview range are
    // refused as well.
    static const std::regex kDate("[0-9]{4}-[0-9]{2}-[0-9]{2}");
    if (!std::regex_match(text, kDate)) return std::nullopt;
    const QDate date = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
    if (!date.isValid() || !IsPreviewDateInRange(EncodeDate(date.year(), date.month(), date.day())))
        return std::nullopt;
    return date;
}

// Qt's own notices (a missing runtime folder, font fallbacks) are not the command's
// output; errors still reach the error stream.
void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Messages below critical are dropped. Critical and fatal ones are printed directly to stderr.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Pictures need a Gui application; with no display to show on, the offscreen one.
std::unique_ptr<QGuiApplication> GuiApplication() {
    // When an application already exists, none is created, and the null pointer keeps nothing
    // alive.
    if (QCoreApplication::instance()) return nullptr;
    qInstallMessageHandler(QuietQtNotices);
    // A platform set in the environment is kept; only an unset or empty one becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv are static because QGuiApplication keeps references to them while it lives.
    static int argc = 1;
    static char name[] = "velor-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool SavePicture(TContext& ctx, const QImage& picture, const QString& path) {
    QSaveFile file(path);
    // QSaveFile replaces the path only on commit, so a failed save leaves any existing file as it
    // was. The && chain stops at the first step that fails.
    if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit()) {
        // Each saved picture's path is printed on standard output.
        ctx.out << path.toStdString() << "\n";
        return true;
    }
    ctx.err << Text(sPictureSaveFailed) << " (" << path.toStdString() << ": "
            << file.errorString().toStdString() << ")\n";
    return false;
}

bool SavePictures(TContext& ctx, const TSheetContent& content, const QString& prefix) {
    const TSettings& settings = *content.Settings;
    const int version = content.Device.Version;
    const int year = content.Week.year();
    // The week picture starts at WeekStart of the chosen day and spans kWeekDays days.
    const TDateTime monday = WeekStart(EncodeDate(year, content.Week.month(), content.Week.day()));
    bool saved = SavePicture(
        ctx, RenderWeekPicture(ComputeTimeline(settings, version, monday, kWeekDays), settings.Holidays),
        prefix + QStringLiteral("-week.png"));
    // The year timeline covers the whole calendar year of the chosen week: 366 days in a leap year
    // and 365 otherwise.
    const auto days =
        ComputeTimeline(settings, version, EncodeDate(year, 1, 1), IsLeapYear(year) ? 366 : 365);
    for (int r = 0; r < kRelayCount; ++r) {
        // Only relays whose mode's forecast is Predictable get a year picture.
        if (ForecastOfMode(settings.Mode[r]) != TRelayForecast::Predictable) continue;
        // SavePicture comes before "&& saved", so every picture is still tried after a failure,
        // and the result is false if any of them failed. Files are numbered from 1, as in
        // "-year-1.png".
        saved = SavePicture(ctx, RenderYearPicture(days, r, settings.Mode[r]),
                            prefix + QStringLiteral("-year-%1.png").arg(r + 1)) &&
                saved;
    }
    return saved;
}

int RunSheet(TContext& ctx) {
    LoadLanguage(ctx.language);
    // Without --week, the sheet shows the current date's week.
    QDate week = QDate::currentDate();
    if (ctx.parsed.Has("week")) {
        const auto parsed = ParseWeek(ctx.parsed.Value("week"));
        if (!parsed) return Refuse(ctx, Text(sCliSheetWeekValue));
        week = *parsed;
    }
    TRelayWatts watts{};
    if (ctx.parsed.Has("watts")) {
        std::string problem;
        const auto given = ParseWattsOption(ctx.parsed.Value("watts"), problem);
        if (!given) return Refuse(ctx, problem);
        watts = *given;
    }
    const std::string input = ctx.parsed.Positional.front();
    const std::string output = ctx.parsed.Value("o");
    const std::string prefix = ctx.parsed.Value("png");
    // At least one of -o or --png must be given.
    if (output.empty() && prefix.empty()) return Refuse(ctx, Text(sCliSheetNoOutput));
    if (!output.empty()) {
        // The PDF path is checked before the file is loaded, so a path that cannot be written
        // fails early with the usage exit code.
        if (const std::string problem = OutputPathProblem(output); !problem.empty()) {
            ctx.err << Text(sPdfSaveFailed) << " (" << output << ": " << problem << ")\n";
            return kExitUsage;
        }
    }

    TLoadedConfig loaded;
    if (!LoadConfigForCommand(ctx, input, loaded)) return kExitUsage;

    // Created after loading and before any drawing. The pointer is held until RunSheet returns, so
    // the pictures and the PDF are drawn while the application lives.
    const auto application = GuiApplication();
    TSheetContent content;
    // content.Settings points into `loaded`, which outlives `content` inside this function.
    content.Settings = &loaded.Document->Settings();
    content.Device = loaded.Info;
    content.Program = QString::fromLatin1(kProgramTitle);
    content.FileName = QString::fromStdString(input);
    content.Week = week;
    content.Printed = QDateTime::currentDateTime();
    content.Details = {SheetDetailText(ctx.parsed.Value("site")),
                       SheetDetailText(ctx.parsed.Value("customer")),
                       SheetDetailText(ctx.parsed.Value("installer")), watts};
    // An output that cannot be written is a usage matter (exit 2), as for every command.
    if (!prefix.empty() && !SavePictures(ctx, content, QString::fromStdString(prefix))) return kExitUsage;
    // With only --png given, the command ends after the pictures.
    if (output.empty()) return kExitOk;
    QString error;
    if (!WriteSheetPdf(QString::fromStdString(output), content, &error)) {
        ctx.err << Text(sPdfSaveFailed) << " (" << output << ": " << error.toStdString() << ")\n";
        return kExitUsage;
    }
    // The PDF path is printed only after WriteSheetPdf reports success.
    ctx.out << output << "\n";
    return kExitOk;
}

// Every option is optional, and the single positional argument is the configuration file. RunSheet
// itself refuses a call that gives neither -o nor --png.
const TCommandRegistration kRegistration{{"sheet", sCliSheetSummary, RunSheet,
                                          TSyntax{{{{"o", "output"}, "FILE.pdf", sCliSheetOutput},
                                                   {{"week"}, "YYYY-MM-DD", sCliSheetWeek},
                                                   {{"png"}, "PREFIX", sCliSheetPng},
                                                   {{"site"}, "TEXT", sCliSheetSite},
                                                   {{"customer"}, "TEXT", sCliSheetCustomer},
                                                   {{"installer"}, "TEXT", sCliSheetInstaller},
                                                   {{"watts"}, "W1,W2,W3", sCliWatts}},
                                                  {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
