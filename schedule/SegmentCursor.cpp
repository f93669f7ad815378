/*
 * Moves the keyboard cursor of a segment control and tracks a Shift range as an anchor plus signed
 * steps. Each move first lets Extend start or drop the range, then clamps or wraps the segment.
 * Path turns the anchor and the steps into the segments crossed.
 */
#include "schedule/SegmentCursor.h"

#include <algorithm>
#include <cstdlib>

#include "schedule/TimerGeometry.h"

namespace velor {

void TSegmentCursor::Place(int band, int segment, int count) {
    FBand = std::clamp(band, 1, kBandCount);
    // A count of 0 or less puts the segment at 0.
    FSegment = std::clamp(segment, 0, std::max(count - 1, 0));
    DropRange();
}

void TSegmentCursor::Fit(int count) {
    // An absent anchor is -1, which never forces a re-place. Any segment or anchor outside `count`
    // re-places the cursor, and the range is dropped.
    if (FSegment < count && FAnchor < count) return;
    Place(FBand, FSegment, count);
}

void TSegmentCursor::Extend(bool extend) {
    if (!extend)
        DropRange();
    else if (FAnchor < 0)
        FAnchor = FSegment, FSteps = 0;
}

void TSegmentCursor::Step(int delta, bool extend, int count) {
    if (count <= 0) return;
    Extend(extend);
    if (FWraps) {
        // A range covers the circle at most once.
        if (HasRange() && std::abs(FSteps + delta) >= count) return;
        // The double modulo keeps negative results in range: segment 0 stepped by -1 over 96
        // segments gives 95.
        FSegment = ((FSegment + delta) % count + count) % count;
        if (HasRange()) FSteps += delta;
    } else {
        const int target = std::clamp(FSegment + delta, 0, count - 1);
        // Only the distance actually moved is counted, so a step clamped at either end adds
        // nothing.
        if (HasRange()) FSteps += target - FSegment;
        FSegment = target;
    }
}

void TSegmentCursor::JumpTo(int segment, bool extend, int count) {
    if (count <= 0) return;
    Extend(extend);
    FSegment = std::clamp(segment, 0, count - 1);
    // The steps are the plain difference from the anchor, because a jump never wraps.
    if (HasRange()) FSteps = FSegment - FAnchor;
}

void TSegmentCursor::StepBand(int delta) {
    FBand = std::clamp(FBand + delta, 1, kBandCount);
    DropRange();
}

std::vector<int> TSegmentCursor::Path(int count) const {
    if (!HasRange() || count <= 0) return {FSegment};
    std::vector<int> path;
    const int direction = FSteps < 0 ? -1 : 1;
    // For example, anchor 94, steps +3 and count 96 give 94, 95, 0, 1.
    for (int k = 0; k <= std::abs(FSteps); ++k)
        path.push_back(((FAnchor + direction * k) % count + count) % count);
    return path;
}

}  // namespace velor
