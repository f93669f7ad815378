// Where the keyboard is on a time-segment control: a band, a segment, and while
// Shift is held the segment a range started from. The dial's segments run round
// the clock, so its cursor wraps; the bar's stops at either end.
#pragma once

#include <vector>

namespace velor {

class TSegmentCursor {
public:
    explicit TSegmentCursor(bool wraps) : FWraps(wraps) {}

    int Band() const { return FBand; }
    int Segment() const { return FSegment; }
    bool HasRange() const { return FAnchor >= 0; }

    // Puts the cursor on band 1..3 and a segment of `count`; drops the range.
    void Place(int band, int segment, int count);
    // Keeps the cursor inside `count` segments after the control's count changed.
    void Fit(int count);
    // By `delta` segments; `extend` keeps the range, starting it here if there is none.
    void Step(int delta, bool extend, int count);
    // To `segment` (Home, End) the same way, without wrapping.
    void JumpTo(int segment, bool extend, int count);
    // To the neighbouring band; the range is dropped.
    void StepBand(int delta);
    void DropRange() { FAnchor = -1, FSteps = 0; }

    // The segments a drag from the range's start to the cursor crosses, in that
    // order; the cursor's segment alone without a range.
    std::vector<int> Path(int count) const;

private:
    void Extend(bool extend);

    bool FWraps;
    int FBand = 1;
    int FSegment = 0;
    int FAnchor = -1;  // first segment of the range, -1 = none
    int FSteps = 0;    // signed steps from the anchor to the cursor
};

}  // namespace velor
