// Two configurations compared as a person reads them: the differences as
// readable items grouped by area, in the loaded program language. Whatever
// differs and no item explains is named as a range of bytes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/DeviceImage.h"

namespace velor {

enum class TCompareArea {
    Header,
    Holidays,
    SyncOut,
    SummerTime,
    TariffId,
    TariffTables,
    Relay,
    Locale,
    Display,
    OtherBytes,
};

struct TConfigDifference {
    TCompareArea Area;
    int Relay = 0;     // 0..2 in TCompareArea::Relay
    std::string Text;  // "Jul-Sep Sat: closed 12:00-12:14 only in B"
    bool operator==(const TConfigDifference&) const = default;
};

// A configuration as a device or a file holds it: the image and its firmware version.
struct TCompareSide {
    const TDeviceSettings& Image;
    int Version;
};

std::vector<TConfigDifference> CompareConfigurations(const TCompareSide& a, const TCompareSide& b);

// The area's heading: "Relay 2", "Holidays".
std::string AreaTitle(const TConfigDifference& difference);
// A stable name for machines: "relay", "holidays", "other-bytes".
std::string AreaKey(TCompareArea area);
// "Relay 2, Jul-Sep Sat: closed 12:00-12:14 only in B"; other bytes without a heading.
std::string DifferenceLine(const TConfigDifference& difference);

// One line each, or "The configurations are identical." when there are none.
void WriteDifferences(std::ostream& out, const std::vector<TConfigDifference>& differences);

}  // namespace velor
