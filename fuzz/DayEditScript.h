// The script the day-edit target reads, shared with the corpus generator.
//
// Bytes 0-2: the modes of relays 1-3 (an index into kScriptModes), byte 3: the
// edited relay (-1..3, out of range on purpose), byte 4: n > 1 puts the value n
// into every n-th minute of relay 1. Then gestures, each a byte (b % gCount)
// with its operands.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "schedule/TimerGeometry.h"

namespace velor::fuzz {

constexpr uint8_t kScriptModes[] = {rmAlternating, rmRandom, rmDaily, rmWeekly,  rmYearly,
                                    rmTariff,      rmSun,    rmPulse, rmInactive};

enum TGesture : uint8_t {
    gDays,  // a selection: count (b % 4), then indices -1..8
    gDaysExit,
    gMonths,  // a month selection (indices -1..12), then a day selection
    gApplyDay,
    gApplyMonth,
    gCopyDay,
    gPasteDay,  // a day selection
    gResetDay,  // a day selection
    gCopyMonth,
    gPasteMonth,  // a month selection, then a day selection
    gResetMonth,  // a month selection, then a day selection
    gPress,       // control (bit 0: dial), button, shift, point
    gDrag,        // control (bit 0: dial), shift, point
    gRelease,
    gDialClick,  // the model's events called directly: button, shift, ring, segment
    gDialMove,   // shift, ring, segment, state, previous state
    gBarClick,   // button, shift, bar, segment
    gBarMove,    // shift, bar, segment, state, previous state
    gCount
};

// A point operand: b >= kAnywhere reads x and y (two bytes each, -20..600);
// otherwise band b % 3 + 1, a segment (one or two bytes), offset (b / 3 % 5 - 2, b / 15 % 5 - 2).
constexpr uint8_t kAnywhere = 240;

}  // namespace velor::fuzz
