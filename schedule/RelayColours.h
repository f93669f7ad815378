// The colours of relays 1..3 wherever the program draws them, as 0xRRGGBB:
// closed, and closed for part of what one mark shows.
#pragma once

#include <array>
#include <cstdint>

#include "core/Common.h"

namespace velor {

inline constexpr std::array<uint32_t, kRelayCount> kRelayRgb{0xFF0000, 0x007000, 0x0000FF};
inline constexpr std::array<uint32_t, kRelayCount> kRelayPartialRgb{0xFF9637, 0x00AA00, 0x51C5FF};

}  // namespace velor
