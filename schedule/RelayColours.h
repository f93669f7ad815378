// The colours of relays 1..3 wherever the program draws them, as 0xRRGGBB:
// closed, and closed for part of what one mark shows.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/Common.h"

namespace velor {

inline constexpr std::array<uint32_t, kRelayCount> kRelayRgb{0xFF0000, 0x007000, 0x0000FF};
inline constexpr std::array<uint32_t, kRelayCount> kRelayPartialRgb{0xFF9637, 0x00AA00, 0x51C5FF};

// Contrast of two colours as the accessibility guidelines define it, 1..21.
double ContrastRatio(uint32_t a, uint32_t b);
// Text that keeps the minimum contrast for reading against every background given:
// `colour` itself when it does, otherwise `colour` mixed towards black (light
// backgrounds) or white (dark ones) just enough.
uint32_t ReadableTextRgb(uint32_t colour, std::initializer_list<uint32_t> backgrounds);
inline constexpr double kMinTextContrast = 4.5;

}  // namespace velor
