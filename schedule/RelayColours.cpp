/*
 * Computes the relative luminance and contrast ratio of 0xRRGGBB colours and picks a text colour
 * that stays readable on given backgrounds. ReadableTextRgb moves a colour step by step towards
 * black or white with Mix, and tests each candidate with WorstContrast, which uses ContrastRatio
 * and Luminance against every background.
 */
#include "schedule/RelayColours.h"

#include <algorithm>
#include <cmath>

namespace velor {
namespace {

double Channel(uint32_t rgb, int shift) {
    // Takes one byte of the colour and undoes the sRGB curve, giving linear light in 0..1.
    const double value = ((rgb >> shift) & 0xFF) / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t rgb) {
    return 0.2126 * Channel(rgb, 16) + 0.7152 * Channel(rgb, 8) + 0.0722 * Channel(rgb, 0);
}

// Each channel moves `share` of the way to `to`. For example, red 255 towards 0 at 0.5 gives
// 127.5, which rounds to 128, so 0xFF0000 mixed with black gives 0x800000.
uint32_t Mix(uint32_t from, uint32_t to, double share) {
    uint32_t mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
    }
    return mixed;
}

double WorstContrast(uint32_t colour, std::initializer_list<uint32_t> backgrounds) {
    // Starts at 21, the highest ratio possible, so the first background always lowers or keeps it.
    double worst = 21;
    for (const uint32_t background : backgrounds) worst = std::min(worst, ContrastRatio(colour, background));
    return worst;
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t ReadableTextRgb(uint32_t colour, std::initializer_list<uint32_t> backgrounds) {
    // An empty list returns the colour unchanged and also avoids dividing by a size of zero below.
    if (backgrounds.size() == 0) return colour;
    double light = 0;
    for (const uint32_t background : backgrounds) light += Luminance(background);
    // If the mean background luminance is above 0.18, the backgrounds count as light and the text
    // darkens; otherwise it lightens.
    const uint32_t target = light / backgrounds.size() > 0.18 ? 0x000000 : 0xFFFFFF;
    constexpr int kSteps = 40;
    // Shares go up in steps of 1/40: step 0 tests the colour itself and step 40 tests the target.
    for (int step = 0; step <= kSteps; ++step) {
        const uint32_t candidate = Mix(colour, target, double(step) / kSteps);
        if (WorstContrast(candidate, backgrounds) >= kMinTextContrast) return candidate;
    }
    return target;
}

}  // namespace velor
