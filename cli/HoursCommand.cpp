// velor-cli hours: how many hours each relay of a configuration file is closed in a year.
#include <charconv>
#include <ostream>
#include <string>

#include "app/TimelineReport.h"
#include "app/YearlyHours.h"
#include "cli/CliDates.h"
#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "cli/WattsOption.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

// The text must be exactly four characters, all taken up by from_chars, and then lie within
// [kFirstHoursYear, kLastHoursYear]. "25", "+2025" and "202x" all fail before the range test.
std::optional<int> Year(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.size() != 4 || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < kFirstHoursYear || value > kLastHoursYear) return std::nullopt;
    return value;
}

int RunHours(TContext& ctx) {
    LoadLanguage(ctx.language);
    // Without --year, the current local year is used.
    int year = DecodeDate(LocalNow()).Year;
    if (ctx.parsed.Has("year")) {
        const auto given = Year(ctx.parsed.Value("year"));
        if (!given) return UsageError(ctx, Text(sCliHoursYearValue));
        year = *given;
    }
    // The format defaults to text; an unknown word is a usage error.
    const auto format = ParseTimelineFormat(ctx.parsed.Value("format", "text"));
    if (!format) return UsageError(ctx, Text(sCliPreviewFormatValue));
    std::optional<TRelayWatts> watts;
    // Without --watts, the optional stays empty, and it is copied into hours unchanged.
    if (ctx.parsed.Has("watts")) {
        std::string problem;
        watts = ParseWattsOption(ctx.parsed.Value("watts"), problem);
        if (!watts) return UsageError(ctx, problem);
    }
    // Every option is checked before the file is loaded, so a usage error never costs a load.
    TLoadedConfig loaded;
    if (!LoadConfigForCommand(ctx, ctx.parsed.Positional.front(), loaded)) return kExitUsage;

    // Hours come from the loaded document's settings and firmware version for the chosen year; the
    // watts are attached afterwards for the writers.
    TYearlyHours hours = ComputeYearlyHours(loaded.Document->Settings(), loaded.Document->Version(), year);
    hours.Watts = watts;
    switch (*format) {
        case TTimelineFormat::Text: WriteHoursText(ctx.out, hours); break;
        case TTimelineFormat::Csv: WriteHoursCsv(ctx.out, hours); break;
        // Only the JSON writer's output gets a newline added here.
        case TTimelineFormat::Json:
            WriteHoursJson(ctx.out, hours);
            ctx.out << "\n";
            break;
    }
    return kExitOk;
}

// The file is optional to the parser so that its absence is told in the command's own words.
const TCommandRegistration kRegistration{{"hours", sCliHoursSummary, RunHours,
                                          TSyntax{{{{"year"}, "Y", sCliHoursYear},
                                                   {{"format"}, "text|csv|json", sCliHoursFormat},
                                                   {{"watts"}, "W1,W2,W3", sCliWatts}},
                                                  {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
