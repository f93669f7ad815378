/*
 * Parses the --watts value into one load per relay. On failure it returns nullopt and puts a
 * localized reason in `problem`.
 */
#include "cli/WattsOption.h"

#include <string_view>
#include <vector>

#include "app/YearlyHours.h"
#include "i18n/Languages.h"

namespace velor::cli {

std::optional<TRelayWatts> ParseWattsOption(const std::string& text, std::string& problem) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    // Splits on every comma and keeps empty parts, so "100,,200" gives three parts and an empty
    // text gives one.
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
        parts.push_back(rest.substr(0, comma));
    parts.push_back(rest);
    // For example, with three relays "100,200" fails and reports 3 expected against 2 given.
    if (parts.size() != size_t(kRelayCount)) {
        problem =
            FormatText(Text(sCliWattsCount), {std::to_string(kRelayCount), std::to_string(parts.size())});
        return std::nullopt;
    }
    TRelayWatts watts{};
    for (int r = 0; r < kRelayCount; ++r) {
        const std::string_view part = parts[r];
        // An empty part leaves that relay at zero watts.
        if (part.empty()) continue;
        if (const auto value = ParseWatts(part)) {
            watts[r] = *value;
            continue;
        }
        // A part that parses once its leading minus is removed is reported as negative. Anything
        // else is reported as an invalid value. Both messages include kMaxWatts.
        const bool negative = part.front() == '-' && ParseWatts(part.substr(1));
        problem = FormatText(Text(negative ? sCliWattsNegative : sCliWattsValue),
                             {std::string(part), std::to_string(kMaxWatts)});
        return std::nullopt;
    }
    return watts;
}

}  // namespace velor::cli
