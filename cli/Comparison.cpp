#include "cli/Comparison.h"

#include <QJsonArray>
#include <algorithm>
#include <ostream>

#include "core/DeviceImage.h"
#include "core/FirmwareVersion.h"

namespace velor::cli {
namespace {

bool SameBytes(const TCompareSide& a, const TCompareSide& b) {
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

int ReportComparison(Context& ctx, const TNamedSide& a, const TNamedSide& b, bool json) {
    const bool identical = SameBytes(a.Side, b.Side);
    const std::vector<TConfigDifference> differences =
        identical ? std::vector<TConfigDifference>{} : CompareConfigurations(a.Side, b.Side);
    if (!json) {
        WriteDifferences(ctx.out, differences);
    } else {
        QJsonArray items;
        for (const TConfigDifference& difference : differences) {
            QJsonObject item{{"area", QString::fromStdString(AreaKey(difference.Area))},
                             {"title", QString::fromStdString(AreaTitle(difference))},
                             {"text", QString::fromStdString(difference.Text)}};
            if (difference.Area == TCompareArea::Relay) item.insert("relay", difference.Relay + 1);
            items.append(item);
        }
        WriteJson(ctx,
                  {{"identical", identical}, {"a", Describe(a)}, {"b", Describe(b)}, {"differences", items}});
    }
    return identical ? kExitOk : kExitFailed;
}

}  // namespace velor::cli
