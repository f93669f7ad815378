/*
 * Maps a firmware version to its row of features, clamping an unknown version to the nearest end
 * of the table.
 */
#include "core/FirmwareFeatures.h"

#include <algorithm>
#include <array>

#include "core/FirmwareVersion.h"

namespace velor {
namespace {

// Row i describes version kFirstVersion + i, so the rows must stay in version order with none
// missing.
constexpr std::array<TFirmwareFeatures, kLastVersion - kFirstVersion + 1> kFeatures{{
    {100, false, false, false, false, 53122},
    {101, true, true, true, false, 53179},
    {102, true, true, true, true, 53184},
    {103, true, true, true, true, 53184},
    {104, true, true, true, true, 53184},
}};

}  // namespace

const TFirmwareFeatures& FirmwareFeatures(int version) {
    const int index = std::clamp(version, kFirstVersion, kLastVersion) - kFirstVersion;
    return kFeatures[static_cast<std::size_t>(index)];
}

}  // namespace velor
