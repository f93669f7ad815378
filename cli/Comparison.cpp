/*
 * Compares two configurations by their raw image bytes first and works out field differences only
 * when the bytes differ. When the bytes differ but no field shows it, the count is still 1, so
 * differing images are not reported as the same. DifferenceCount writes the listing with a prefix
 * on each line, for nesting under a heading. ReportComparison writes the listing plainly or as one
 * JSON document, and turns the outcome into exit code 0 or 1.
 */
#include "cli/Comparison.h"

#include <QJsonArray>
#include <algorithm>
#include <ostream>
#include <sstream>

#include "core/DeviceImage.h"
#include "core/FirmwareVersion.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

bool SameBytes(const TCompareSide& a, const TCompareSide& b) {
    // Each side is cut at its own version, and std::ranges::equal also compares lengths, so
    // extents of different sizes count as different.
    const std::span<const uint8_t> bytesA = ImageBytes(a.Image, a.Version);
    const std::span<const uint8_t> bytesB = ImageBytes(b.Image, b.Version);
    return std::ranges::equal(bytesA, bytesB);
}

QJsonObject Describe(const TNamedSide& side) {
    QJsonObject object = side.Source;
    object.insert("firmware", QString::fromStdString(FirmwareVersionText(side.Side.Version)));
    return object;
}

}  // namespace

std::size_t DifferenceCount(const TCompareSide& a, const TCompareSide& b, std::ostream& lines,
                            const std::string& lead) {
    const std::vector<TConfigDifference> differences =
        SameBytes(a, b) ? std::vector<TConfigDifference>{} : CompareConfigurations(a, b);
    std::ostringstream text;
    WriteDifferences(text, differences);
    std::istringstream split(text.str());
    // The listing is first written to a string and then split, so that every line gets the lead.
    for (std::string line; std::getline(split, line);) lines << lead << line << "\n";
    // Bytes that no field shows may differ all the same.
    return SameBytes(a, b) ? 0 : std::max<std::size_t>(differences.size(), 1);
}

std::string VerdictText(std::size_t differences) {
    return differences == 0 ? Text(sVerifyVerdictSame) : FormatText(sVerifyVerdictDiffers, int(differences));
}

int ReportComparison(TContext& ctx, const TNamedSide& a, const TNamedSide& b, bool json, std::size_t* count) {
    const bool identical = SameBytes(a.Side, b.Side);
    const std::vector<TConfigDifference> differences =
        identical ? std::vector<TConfigDifference>{} : CompareConfigurations(a.Side, b.Side);
    // The same rule as DifferenceCount: 0 only for identical bytes, otherwise at least 1.
    if (count) *count = identical ? 0 : std::max<std::size_t>(differences.size(), 1);
    if (!json) {
        WriteDifferences(ctx.out, differences);
    } else {
        QJsonArray items;
        for (const TConfigDifference& difference : differences) {
            QJsonObject item{{"area", QString::fromStdString(AreaKey(difference.Area))},
                             {"title", QString::fromStdString(AreaTitle(difference))},
                             {"text", QString::fromStdString(difference.Text)}};
            // Relay indices are stored from 0 and written from 1, so relay 0 appears as "relay":
            // 1.
            if (difference.Area == TCompareArea::Relay) item.insert("relay", difference.Relay + 1);
            items.append(item);
        }
        WriteJson(ctx,
                  {{"identical", identical}, {"a", Describe(a)}, {"b", Describe(b)}, {"differences", items}});
    }
    return identical ? kExitOk : kExitFailed;
}

}  // namespace velor::cli
