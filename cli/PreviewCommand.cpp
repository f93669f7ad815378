// velor-cli preview: what a configuration file's relays do over a range of days.
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "app/TimelineReport.h"
#include "app/YearlyHours.h"
#include "cli/CliDates.h"
#include "cli/Command.h"
#include "cli/LoadedConfig.h"
#include "i18n/Languages.h"
#include "schedule/Preview.h"
#include "schedule/Timeline.h"

namespace velor::cli {
namespace {

// Without --days a week is shown, and at most 3660 days may be asked for.
constexpr int kDefaultDays = 7;
constexpr int kMaxDays = 3660;

struct TPreviewRequest {
    std::string File;
    std::optional<TDateTime> From;  // today when not given
    int Days = kDefaultDays;
    TTimelineFormat Format = TTimelineFormat::Text;
};

// Accepts only decimal digits that fill the whole text. from_chars would take a leading '-' and
// would stop early on trailing text, so both are refused here. For example "7" gives 7, while
// "+7", "-1", "7d" and "" give nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() ||
        end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// YYYY-MM-DD within the dates the preview accepts.
std::optional<TDateTime> PreviewDate(std::string_view text) {
    // The layout is fixed: "2025-03-01" passes, while "2025-3-1" does not.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = WholeNumber(text.substr(0, 4));
    const auto month = WholeNumber(text.substr(5, 2));
    const auto day = WholeNumber(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    // A date TryEncodeDate cannot encode, or one outside the preview's range, is refused the same
    // way as bad text.
    const auto date = TryEncodeDate(*year, *month, *day);
    if (!date || !IsPreviewDateInRange(*date)) return std::nullopt;
    return date;
}

// The request, or what is wrong with the arguments.
std::variant<TPreviewRequest, std::string> ReadPreviewRequest(const TParsed& parsed) {
    // Options are checked in the order from, days, format, and only the first bad one is reported.
    TPreviewRequest request;
    if (parsed.Has("from")) {
        request.From = PreviewDate(parsed.Value("from"));
        if (!request.From) return Text(sCliPreviewFromValue);
    }
    if (parsed.Has("days")) {
        const auto days = WholeNumber(parsed.Value("days"));
        if (!days || *days < 1 || *days > kMaxDays) return Text(sCliPreviewDaysValue);
        request.Days = *days;
    }
    if (parsed.Has("format")) {
        const auto format = ParseTimelineFormat(parsed.Value("format"));
        if (!format) return Text(sCliPreviewFormatValue);
        request.Format = *format;
    }
    // Only the file name is taken here; the file is opened later.
    request.File = parsed.Positional.front();
    return request;
}

int RunPreview(TContext& ctx) {
    LoadLanguage(ctx.language);
    auto parsed = ReadPreviewRequest(ctx.parsed);
    if (const auto* problem = std::get_if<std::string>(&parsed)) return UsageError(ctx, *problem);
    const TPreviewRequest& request = std::get<TPreviewRequest>(parsed);
    // Without --from the preview starts at today's local date, with the time of day dropped by
    // DateOf.
    const TDateTime from = request.From ? *request.From : DateOf(LocalNow());
    // Fewer days than asked for would pass for the whole answer.
    if (from + request.Days > kPreviewEndDate)
        return UsageError(ctx, FormatText(Text(sCliPreviewPastEnd),
                                          {std::to_string(request.Days), FormatDateTime(from).substr(0, 10),
                                           FormatDateTime(kPreviewEndDate - 1).substr(0, 10)}));
    TLoadedConfig loaded;
    // All arguments are checked before the file is read, so a usage error costs no load.
    if (!LoadConfigForCommand(ctx, request.File, loaded)) return kExitUsage;

    const TSettings& settings = loaded.Document->Settings();
    const int version = loaded.Document->Version();
    const auto days = ComputeTimeline(settings, version, from, request.Days);
    // The source names the file as typed, together with the version, mode and holiday set the
    // loaded settings carry.
    const TTimelineSource source{request.File, version, settings.Mode, settings.Holidays};
    if (request.Format == TTimelineFormat::Json) {
        // The totals are the closed hours of the first day's year, month by month.
        const TYearlyHours totals = ComputeYearlyHours(settings, version, DecodeDate(from).Year);
        WriteTimelineJson(ctx.out, source, days, &totals);
    } else {
        // Text and CSV go through the same writer, chosen by the format.
        WriteTimeline(ctx.out, request.Format, source, days);
    }
    return kExitOk;
}

const TCommandRegistration kRegistration{{"preview", sCliPreviewSummary, RunPreview,
                                          TSyntax{{{{"from"}, "YYYY-MM-DD", sCliPreviewFrom},
                                                   {{"days"}, "N", sCliPreviewDays},
                                                   {{"format"}, "text|csv|json", sCliPreviewFormat}},
                                                  {{"FILE.ksc", sCliConfigFileArgument}}}}};

}  // namespace
}  // namespace velor::cli
