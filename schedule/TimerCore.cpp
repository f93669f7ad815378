/*
 * Holds the display-free state of the segment controls. Each band has an array of TTimeRange whose
 * states the mouse rules change, and a version counter moves on every change. TBarTimerCore and
 * TCircleTimerCore hit-test pixels through their geometry and pass the band and segment found to
 * the shared DoMouseDown and DoMouseMove. SegmentDown and SegmentMove reach the same rules from a
 * known segment via its anchor. Count and geometry setters re-run Layout, which keeps every array
 * at ItemCount elements with fresh anchors. The Prev fields link consecutive events so a segment
 * is not set twice in a row, until MouseUp resets them.
 */
#include "schedule/TimerCore.h"

#include <algorithm>

namespace velor {

// With count 4, a sum of 4 gives segOn, -4 gives segOff and 2 gives segPartial. Count 0 with sum 0
// gives segOn, because the first test matches.
TSegmentState SumState(int sum, int count) {
    if (sum == count) return segOn;
    if (sum == -count) return segOff;
    return segPartial;
}

// ---- shared core ----

TSegmentTimerCore::TSegmentTimerCore(int majorCount, int minorCount)
    : FItemCount(majorCount * (minorCount + 1)), FMajorCount(majorCount), FMinorCount(minorCount) {}

// The item count is major × (minor + 1), computed in long long so it cannot overflow: 24 majors
// and 3 minors give 96 items. A refused pair leaves all three counts unchanged.
bool TSegmentTimerCore::SetCounts(int major, int minor) {
    if (major < 1 || minor < 0) return false;
    const long long items = static_cast<long long>(major) * (minor + 1LL);
    if (items > kMaxItemCount) return false;
    FMajorCount = major;
    FMinorCount = minor;
    FItemCount = static_cast<int>(items);
    return true;
}

// Layout runs only after the new counts are accepted.
bool TSegmentTimerCore::SetMajorCount(int value) {
    if (!SetCounts(value, FMinorCount)) return false;
    Layout();
    return true;
}

bool TSegmentTimerCore::SetMinorCount(int value) {
    if (!SetCounts(FMajorCount, value)) return false;
    Layout();
    return true;
}

// Resizing keeps the states of surviving segments, and new ones start segOff. Every element gets
// its anchor again, and the version moves once at the end.
void TSegmentTimerCore::Layout() {
    for (int b = 1; b <= kBandCount; ++b) {
        auto& times = FTimes[b - 1];
        times.resize(static_cast<size_t>(FItemCount));  // surplus freed, missing ones default
        for (int j = 0; j < FItemCount; ++j) times[j].FPoint = AnchorOf(b, j);
    }
    Touch();
}

TSegmentState TSegmentTimerCore::State(int band, int segment) const {
    if (band < 1 || band > kBandCount || segment < 0 || segment >= FItemCount) return segOff;
    return FTimes[band - 1][segment].FState;
}

void TSegmentTimerCore::SetState(int band, int segment, TSegmentState state) {
    if (band < 1 || band > kBandCount || segment < 0 || segment >= FItemCount) return;
    auto& s = FTimes[band - 1][segment].FState;
    // Writing the same state leaves the version alone, so painters keep their cache.
    if (s == state) return;
    s = state;
    Touch();
}

void TSegmentTimerCore::ClearSegments() {
    for (auto& times : FTimes)
        for (auto& t : times) t.FState = segOff;
    Touch();
}

TSegmentEvent TSegmentTimerCore::DoMouseDown(int button, TShiftState shift, int x, int y, bool inArea,
                                             const TSegmentHit& hit) {
    TSegmentEvent ev;
    // The button is recorded even when the press is then ignored. It feeds the Shift-range reset
    // on the next press.
    FMouseButton = button;
    // Middle clicks and presses outside the area return an event with Raised false.
    if ((button != mbLeft && button != mbRight) || !inArea) return ev;
    const TSegmentState newState = button == mbLeft ? segOn : segOff;
    FSegment = hit.Segment;
    const int band = hit.Band;
    if (band < 1 || band > kBandCount) return ev;

    const TSegmentState prevState = State(band, FSegment);
    const bool enabled = Enabled(band);
    const bool ctrlOrShift = (shift & (ssCtrl | ssShift)) != 0;
    // A plain click changes no state; it only raises the event. Ctrl or Shift sets the segment,
    // but not again if the previous event was on the same segment and band.
    if ((band != FPrevBand || FSegment != FPrevSegment) && ctrlOrShift && enabled)
        SetState(band, FSegment, newState);
    FBand = band;

    // The first Shift click stores segment + 1 as the pending start. A second Shift click on the
    // same band fills the segments strictly between the two clicks. For example, clicks on 3 and
    // then 7 fill 4..6, while the ends are set by the rule above. A different button drops a
    // pending start, and a second click on another band starts a new range there.
    if (shift & ssShift) {
        if (FMouseButton != FPrevMouseButton) FStartSegment = -1;
        if (FStartSegment < 0) {
            FStartSegment = FSegment + 1;
        } else if (band == FPrevBand) {
            if (enabled) {
                const int start = FStartSegment - 1;
                FEndSegment = FSegment;
                const int lo = std::min(start, FEndSegment);
                const int hi = std::max(start, FEndSegment);
                for (int s = lo + 1; s < hi; ++s) SetState(band, s, newState);
            }
            FStartSegment = -1;
        } else {
            FStartSegment = FSegment + 1;
        }
    }

    // Events from a disabled band report neither Ctrl nor Shift.
    if (!enabled) shift &= ~(ssCtrl | ssShift);
    ev = {true, button, shift, x, y, band, FSegment, newState, prevState};

    // These remembered values let the next down or move skip a segment it has just set.
    FPrevSegment = FSegment;
    FPrevBand = band;
    FPrevMouseButton = FMouseButton;
    return ev;
}

TSegmentEvent TSegmentTimerCore::DoMouseMove(TShiftState shift, int x, int y, bool inArea,
                                             const TSegmentHit& hit) {
    TSegmentEvent ev;
    // Only a Ctrl drag with the left or right button held acts. If both buttons are held, left
    // wins and sets segOn. The event's Button is -1.
    const bool held = (shift & (ssLeft | ssRight)) != 0;
    if (!held || !(shift & ssCtrl) || !inArea) return ev;
    const TSegmentState newState = (shift & ssLeft) ? segOn : segOff;
    FSegment = hit.Segment;
    const int band = hit.Band;
    if (band < 1 || band > kBandCount) return ev;

    const TSegmentState prevState = State(band, FSegment);
    const bool enabled = Enabled(band);
    // Dragging across a segment sets it once.
    if ((band != FPrevBand || FSegment != FPrevSegment) && enabled) SetState(band, FSegment, newState);
    FBand = band;
    FPrevSegment = FSegment;
    FPrevBand = band;
    if (!enabled) shift &= ~(ssCtrl | ssShift);
    ev = {true, -1, shift, x, y, band, FSegment, newState, prevState};
    return ev;
}

bool TSegmentTimerCore::HasSegment(int band, int segment) const {
    return band >= 1 && band <= kBandCount && segment >= 0 && segment < FItemCount;
}

// A band or segment out of range gives inArea false, so no event is raised. Otherwise the press
// lands on the segment's anchor.
TSegmentEvent TSegmentTimerCore::SegmentDown(int button, TShiftState shift, int band, int segment) {
    const bool in = HasSegment(band, segment);
    const TPoint at = in ? AnchorOf(band, segment) : TPoint{};
    return DoMouseDown(button, shift, at.X, at.Y, in, {band, segment});
}

TSegmentEvent TSegmentTimerCore::SegmentMove(TShiftState shift, int band, int segment) {
    const bool in = HasSegment(band, segment);
    const TPoint at = in ? AnchorOf(band, segment) : TPoint{};
    return DoMouseMove(shift, at.X, at.Y, in, {band, segment});
}

// ---- bar ----

TBarTimerCore::TBarTimerCore() : TGeometryTimerCore(4, 14) {}

// Each geometry setter re-lays out, which moves the version even if the value is unchanged.
void TBarTimerCore::SetBarLeft(int value) {
    FGeometry.BarLeft = value;
    Relayout();
}

void TBarTimerCore::SetBarTop(int value) {
    FGeometry.BarTop = value;
    Relayout();
}

void TBarTimerCore::SetBarLength(int value) {
    FGeometry.BarLength = value;
    Relayout();
}

void TBarTimerCore::SetBandWidth(int band, int value) {
    if (band < 1 || band > kBandCount) return;
    FGeometry.Widths[band - 1] = value;
    Relayout();
}

void TBarTimerCore::SetLabelLeft(const std::string& value) {
    // An unchanged label leaves the version alone.
    if (FLabelLeft == value) return;
    FLabelLeft = value;
    Touch();
}

void TBarTimerCore::SetLabelRight(const std::string& value) {
    if (FLabelRight == value) return;
    FLabelRight = value;
    Touch();
}

void TBarTimerCore::ClearSegments() {
    TSegmentTimerCore::ClearSegments();
    FLabelLeft.clear();
    FLabelRight.clear();
}

TSegmentEvent TBarTimerCore::MouseDown(int button, TShiftState shift, int x, int y) {
    // The geometry's ItemCount is synced before hit-testing, since Hit clamps segments with it.
    FGeometry.ItemCount = FItemCount;
    const bool inArea = FGeometry.InArea(x, y);
    // A press tests the whole outline, while a move tests a band row; see InMoveArea.
    return DoMouseDown(button, shift, x, y, inArea, inArea ? FGeometry.Hit(x, y) : TSegmentHit{});
}

TSegmentEvent TBarTimerCore::MouseMove(TShiftState shift, int x, int y) {
    FGeometry.ItemCount = FItemCount;
    const bool inArea = FGeometry.InMoveArea(x, y);
    return DoMouseMove(shift, x, y, inArea, inArea ? FGeometry.Hit(x, y) : TSegmentHit{});
}

// ---- ring ----

TCircleTimerCore::TCircleTimerCore() : TGeometryTimerCore(24, 3) {}

// An unchanged size skips the relayout.
void TCircleTimerCore::SetSize(int width, int height) {
    if (FGeometry.Width == width && FGeometry.Height == height) return;
    FGeometry.Width = width;
    FGeometry.Height = height;
    Relayout();
}

void TCircleTimerCore::SetRadius(int k, int value) {
    // k runs 0..3 because four circles bound the three rings.
    if (k < 0 || k > kBandCount) return;
    FGeometry.Radius[k] = value;
    Relayout();
}

TSegmentEvent TCircleTimerCore::MouseDown(int button, TShiftState shift, int x, int y) {
    FGeometry.ItemCount = FItemCount;
    // The area test uses the real half-size and the band test uses the integer one. With an odd
    // width or height they can disagree near a border; hit.Band is then -1 and DoMouseDown raises
    // nothing.
    const bool inArea = FGeometry.InArea(FGeometry.RadialMove(x, y));
    TSegmentHit hit;
    if (inArea) {
        hit.Segment = FGeometry.SegmentAt(x, y);
        hit.Band = FGeometry.BandAt(FGeometry.RadialDown(x, y));
    }
    return DoMouseDown(button, shift, x, y, inArea, hit);
}

TSegmentEvent TCircleTimerCore::MouseMove(TShiftState shift, int x, int y) {
    FGeometry.ItemCount = FItemCount;
    const int p = FGeometry.RadialMove(x, y);
    const bool inArea = FGeometry.InArea(p);
    TSegmentHit hit;
    if (inArea) {
        hit.Segment = FGeometry.SegmentAt(x, y);
        hit.Band = FGeometry.BandAt(p);
    }
    return DoMouseMove(shift, x, y, inArea, hit);
}

}  // namespace velor
