/*
 * Drives the bar and ring timer cores through their mouse and keyboard entry points: plain, Ctrl
 * and Shift clicks, Ctrl-drags, disabled bands, and changes to the segment counts. A Driver wraps
 * a core and aims every gesture at a segment's anchor point from Times(), so these tests also rely
 * on each anchor hitting its own segment. Clicks pair MouseDown with MouseUp, because the core
 * remembers the segment it last set until the button is released. Each gesture returns a
 * TSegmentEvent with the band, the segment, the new and previous state, and the shift state after
 * filtering.
 */
#include <gtest/gtest.h>

#include <vector>

#include "schedule/TimerCore.h"

namespace velor {
namespace {

// Clicks and drags on segments through their anchors, as a user would.
template <class Core>
struct Driver {
    Core core;

    // Adds the button's own flag to the given modifiers, as a real press carries it. It releases
    // at once, so the next click counts as a new press rather than a repeat on the remembered
    // segment.
    TSegmentEvent Click(int button, TShiftState shift, int band, int segment) {
        const TPoint p = core.Times(band)[segment].FPoint;
        const TSegmentEvent ev =
            core.MouseDown(button, shift | (button == mbLeft ? ssLeft : ssRight), p.X, p.Y);
        core.MouseUp();
        return ev;
    }
    // Unlike Click, it adds no button flag. A move without ssLeft or ssRight paints nothing, so
    // the caller decides whether a button is held.
    TSegmentEvent Move(TShiftState shift, int band, int segment) {
        const TPoint p = core.Times(band)[segment].FPoint;
        return core.MouseMove(shift, p.X, p.Y);
    }
    // Collects only segments that are fully on; partial segments are left out.
    std::vector<int> OnSegments(int band) const {
        std::vector<int> on;
        for (int s = 0; s < core.ItemCount(); ++s)
            if (core.State(band, s) == segOn) on.push_back(s);
        return on;
    }
};

// Both ends are included, so Range(10, 20) has eleven entries.
std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

// A fresh bar has 60 segments and a fresh ring 96. ClearSegments switches every segment off and
// also empties both labels.
TEST(TimerCore, DefaultsAndClearSegments) {
    TBarTimerCore bar;
    EXPECT_EQ(bar.ItemCount(), 60);
    EXPECT_EQ(bar.LabelLeft(), "LabelLeft");
    bar.SetState(2, 5, segOn);
    bar.ClearSegments();
    EXPECT_EQ(bar.State(2, 5), segOff);
    EXPECT_EQ(bar.LabelLeft(), "");
    EXPECT_EQ(bar.LabelRight(), "");

    TCircleTimerCore ring;
    EXPECT_EQ(ring.ItemCount(), 96);
    // Bands count from 1. A fresh segment is off and spans the widest time range.
    const TTimeRange& t = ring.Times(1)[0];
    EXPECT_EQ(t.FState, segOff);
    EXPECT_EQ(t.FStartTime, TTimeRange::kMinDateTime);
    EXPECT_EQ(t.FEndTime, TTimeRange::kMaxDateTime);
}

// Without Ctrl or Shift nothing is changed. The event still reports the state a left click would
// set, together with the state found, so a handler can act on the gesture itself.
TEST(TimerCore, PlainClickChangesNothingButReportsTheGesture) {
    Driver<TCircleTimerCore> d;
    d.core.SetState(2, 10, segPartial);
    const TSegmentEvent ev = d.Click(mbLeft, 0, 2, 10);
    ASSERT_TRUE(ev.Raised);
    EXPECT_EQ(ev.Band, 2);
    EXPECT_EQ(ev.Segment, 10);
    EXPECT_EQ(ev.State, segOn);
    EXPECT_EQ(ev.PrevState, segPartial);
    EXPECT_EQ(d.core.State(2, 10), segPartial);
}

TEST(TimerCore, CtrlClickSetsAndRightButtonClears) {
    Driver<TBarTimerCore> d;
    EXPECT_TRUE(d.Click(mbLeft, ssCtrl, 1, 7).Raised);
    EXPECT_EQ(d.core.State(1, 7), segOn);
    const TSegmentEvent ev = d.Click(mbRight, ssCtrl, 1, 7);
    EXPECT_EQ(ev.State, segOff);
    EXPECT_EQ(ev.PrevState, segOn);
    EXPECT_EQ(d.core.State(1, 7), segOff);
}

// A second press on the same segment without a release is ignored for that segment, so the right
// button cannot clear what the left just set. MouseUp clears the memory, and after it the same
// right press does clear the segment.
TEST(TimerCore, WithoutMouseUpTheSameSegmentIsNotSetAgain) {
    TBarTimerCore bar;
    const TPoint p = bar.Times(1)[3].FPoint;
    bar.MouseDown(mbLeft, ssCtrl | ssLeft, p.X, p.Y);
    bar.MouseDown(mbRight, ssCtrl | ssRight, p.X, p.Y);
    EXPECT_EQ(bar.State(1, 3), segOn);
    bar.MouseUp();
    bar.MouseDown(mbRight, ssCtrl | ssRight, p.X, p.Y);
    EXPECT_EQ(bar.State(1, 3), segOff);
}

struct RangeCase {
    const char* name;
    // Button values and segment numbers share one pair type, so mbLeft and mbRight sit in the
    // first field as ints.
    std::vector<std::pair<int, int>> clicks;  // (button, segment), all Shift-clicks on ring 2
    std::vector<int> on;                      // segments on afterwards
};

TEST(TimerCore, ShiftRanges) {
    // A Shift-click opens a range, and the next Shift-click with the same button fills every
    // segment between the two, counting upward without wrapping, so 90 then 5 fills 5 to 90. A
    // closed range leaves the next Shift-click to open a new one. A click with the other button
    // sets its own segment and reopens, which is why 50 ends off and 60 to 65 fill.
    const std::vector<RangeCase> cases = {
        {"forward", {{mbLeft, 10}, {mbLeft, 20}}, Range(10, 20)},
        {"backward without wrapping", {{mbLeft, 90}, {mbLeft, 5}}, Range(5, 90)},
        {"same segment fills nothing", {{mbLeft, 40}, {mbLeft, 40}}, {40}},
        {"adjacent segments fill nothing", {{mbLeft, 40}, {mbLeft, 41}}, {40, 41}},
        {"third click opens anew", {{mbLeft, 1}, {mbLeft, 3}, {mbLeft, 10}}, {1, 2, 3, 10}},
        {"button change reopens",
         {{mbLeft, 10}, {mbRight, 50}, {mbLeft, 60}, {mbLeft, 65}},
         {10, 60, 61, 62, 63, 64, 65}},
    };
    for (const RangeCase& c : cases) {
        Driver<TCircleTimerCore> d;
        for (auto [button, segment] : c.clicks) d.Click(button, ssShift, 2, segment);
        EXPECT_EQ(d.OnSegments(2), c.on) << c.name;
        // Filling must stay on the band that was clicked.
        EXPECT_TRUE(d.OnSegments(1).empty() && d.OnSegments(3).empty()) << c.name;
    }
}

// With the right button a Shift range clears, here 20 through 30, and its neighbours 19 and 31
// stay on.
TEST(TimerCore, RightButtonRangeClearsAndLeftThenRightDoesNotFill) {
    Driver<TCircleTimerCore> d;
    for (int s = 0; s < 96; ++s) d.core.SetState(3, s, segOn);
    d.Click(mbRight, ssShift, 3, 20);
    d.Click(mbRight, ssShift, 3, 30);
    EXPECT_EQ(d.core.State(3, 19), segOn);
    for (int s = 20; s <= 30; ++s) EXPECT_EQ(d.core.State(3, s), segOff) << s;
    EXPECT_EQ(d.core.State(3, 31), segOn);

    Driver<TBarTimerCore> b;
    b.Click(mbLeft, ssShift, 1, 5);
    b.Click(mbRight, ssShift, 1, 20);  // sets its own segment off, opens a new range
    EXPECT_EQ(b.OnSegments(1), std::vector<int>{5});
    EXPECT_EQ(b.core.StartSegment(), 21);
    // Segment 15 lies between 10 and 20, so the right-button range that closes at 10 must clear
    // it, leaving only 5.
    b.core.SetState(1, 15, segOn);
    b.Click(mbRight, ssShift, 1, 10);  // closes the right-button range 20 -> 10
    EXPECT_EQ(b.OnSegments(1), std::vector<int>{5});
}

// The plain click on band 2 ends the range opened on band 1, so the next Shift-click there opens
// again instead of filling 10 to 20. It also sets nothing on band 2.
TEST(TimerCore, AClickOnAnotherBandBetweenShiftClicksReopens) {
    Driver<TBarTimerCore> d;
    d.Click(mbLeft, ssShift, 1, 10);
    d.Click(mbLeft, 0, 2, 30);        // plain click elsewhere changes the previous band
    d.Click(mbLeft, ssShift, 1, 20);  // opens again
    EXPECT_EQ(d.OnSegments(1), (std::vector<int>{10, 20}));
    d.Click(mbLeft, ssShift, 1, 25);
    EXPECT_EQ(d.OnSegments(1), (std::vector<int>{10, 20, 21, 22, 23, 24, 25}));
    EXPECT_TRUE(d.OnSegments(2).empty());
}

// A disabled band still raises events, but it removes Ctrl and Shift from the reported shift state
// and keeps other modifiers and the button flag. It sets no segment, whether by click, Shift range
// or Ctrl-drag.
TEST(TimerCore, DisabledBandChangesNothingAndDropsCtrlAndShift) {
    Driver<TCircleTimerCore> d;
    d.core.SetEnabled(1, false);
    TSegmentEvent ev = d.Click(mbLeft, ssCtrl | ssAlt, 1, 12);
    ASSERT_TRUE(ev.Raised);
    EXPECT_EQ(ev.Shift, TShiftState(ssAlt | ssLeft));
    ev = d.Click(mbLeft, ssShift, 1, 20);
    d.Click(mbLeft, ssShift, 1, 30);
    EXPECT_TRUE(d.OnSegments(1).empty());
    EXPECT_EQ(ev.Shift, TShiftState(ssLeft));

    ev = d.Move(ssCtrl | ssLeft, 1, 40);
    ASSERT_TRUE(ev.Raised);
    EXPECT_EQ(ev.Shift, TShiftState(ssLeft));
    EXPECT_TRUE(d.OnSegments(1).empty());
}

// A move paints only when Ctrl and a button flag are both present; Shift has no drag behaviour of
// its own. Each painted segment reports its new and previous state like a click does.
TEST(TimerCore, CtrlDragSetsEachSegmentOnceAndNothingElseDrags) {
    Driver<TBarTimerCore> d;
    EXPECT_FALSE(d.Move(ssLeft, 2, 3).Raised);            // no Ctrl
    EXPECT_FALSE(d.Move(ssShift | ssLeft, 2, 3).Raised);  // Shift alone paints nothing
    EXPECT_FALSE(d.Move(ssCtrl, 2, 3).Raised);            // no button
    EXPECT_TRUE(d.OnSegments(2).empty());

    TSegmentEvent ev = d.Move(ssCtrl | ssLeft, 2, 3);
    ASSERT_TRUE(ev.Raised);
    EXPECT_EQ(ev.State, segOn);
    EXPECT_EQ(ev.PrevState, segOff);
    ev = d.Move(ssCtrl | ssLeft, 2, 4);
    EXPECT_EQ(d.OnSegments(2), (std::vector<int>{3, 4}));
    // Back over segment 4 with the right button: still the same segment, not set again.
    ev = d.Move(ssCtrl | ssRight, 2, 4);
    EXPECT_EQ(ev.State, segOff);
    EXPECT_EQ(d.core.State(2, 4), segOn);
    // Segment 3 differs from the last one set, so the right-button drag clears it.
    d.Move(ssCtrl | ssRight, 2, 3);
    EXPECT_EQ(d.OnSegments(2), std::vector<int>{4});
    EXPECT_EQ(d.core.StartSegment(), -1);  // drags never open a range
}

// The keyboard's press and drag step on a named segment give what the mouse gives at its anchor.
TEST(TimerCore, SegmentDownAndMoveActAsTheMouseAtTheAnchor) {
    Driver<TCircleTimerCore> mouse, keys;
    const TSegmentEvent byMouse = mouse.Click(mbLeft, ssCtrl, 3, 37);
    // SegmentDown is given ssLeft already, matching what Click passes to MouseDown, so both events
    // should carry the same shift state.
    const TSegmentEvent byKeys = keys.core.SegmentDown(mbLeft, ssCtrl | ssLeft, 3, 37);
    keys.core.MouseUp();
    ASSERT_TRUE(byKeys.Raised);
    EXPECT_EQ(byKeys.Button, byMouse.Button);
    EXPECT_EQ(byKeys.Shift, byMouse.Shift);
    // The keyboard event reports the anchor's coordinates, so a handler reading X and Y sees the
    // same point the mouse would give.
    EXPECT_EQ(byKeys.X, byMouse.X);
    EXPECT_EQ(byKeys.Y, byMouse.Y);
    EXPECT_EQ(byKeys.Band, 3);
    EXPECT_EQ(byKeys.Segment, 37);
    EXPECT_EQ(byKeys.State, segOn);
    EXPECT_EQ(byKeys.PrevState, segOff);
    EXPECT_EQ(keys.OnSegments(3), std::vector<int>{37});

    // A Ctrl-drag with the right button from 37 over 38 and 39.
    keys.core.SetState(3, 38, segOn);
    keys.core.SetState(3, 39, segOn);
    // Starts a right-button press on 37, which clears it, then drags over 38 and 39, which both
    // report on as the previous state and end off.
    keys.core.SegmentDown(mbRight, ssCtrl | ssRight, 3, 37);
    EXPECT_EQ(keys.core.SegmentMove(ssCtrl | ssRight, 3, 38).PrevState, segOn);
    keys.core.SegmentMove(ssCtrl | ssRight, 3, 39);
    keys.core.MouseUp();
    EXPECT_TRUE(keys.OnSegments(3).empty());

    // No such segment: nothing happens, as for a click outside the rings.
    EXPECT_FALSE(keys.core.SegmentDown(mbLeft, ssCtrl | ssLeft, 4, 0).Raised);
    // Band 4 and segment 96 are one past the ring's three bands and 96 segments, and band 0 lies
    // before the first band.
    EXPECT_FALSE(keys.core.SegmentDown(mbLeft, ssCtrl | ssLeft, 1, 96).Raised);
    EXPECT_FALSE(keys.core.SegmentMove(ssCtrl | ssLeft, 0, 5).Raised);
    // On a disabled band the keyboard path also drops Ctrl and leaves the segment off.
    keys.core.SetEnabled(2, false);
    EXPECT_EQ(keys.core.SegmentDown(mbLeft, ssCtrl | ssLeft, 2, 5).Shift,
              unsigned(ssLeft));  // read-only band
    EXPECT_EQ(keys.core.State(2, 5), segOff);
}

// The middle button raises no segment event, but the core still records it as the current button.
// Points at the exact centre or in the corner of the default 200 by 200 control hit no ring.
TEST(TimerCore, MiddleButtonAndClicksOutsideRaiseNoSegmentEvent) {
    Driver<TCircleTimerCore> d;
    EXPECT_FALSE(d.Click(mbMiddle, ssCtrl, 2, 5).Raised);
    EXPECT_EQ(d.core.MouseButton(), mbMiddle);
    EXPECT_FALSE(d.core.MouseDown(mbLeft, ssCtrl | ssLeft, 100, 100).Raised);  // centre
    EXPECT_FALSE(d.core.MouseDown(mbLeft, ssCtrl | ssLeft, 0, 0).Raised);      // corner
    EXPECT_TRUE(d.OnSegments(2).empty());
}

// Shrinking to 20 segments keeps the states of the first 20, here every third one on, and moves
// the anchors to the new segment width.
TEST(TimerCore, MinorCountShrinkKeepsTheFirstStates) {
    TBarTimerCore bar;
    for (int s = 0; s < 60; s += 3) bar.SetState(3, s, segOn);
    ASSERT_TRUE(bar.SetMinorCount(4));
    EXPECT_EQ(bar.ItemCount(), 20);
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(bar.Times(b).size(), 20u);
    for (int s = 0; s < 20; ++s) EXPECT_EQ(bar.State(3, s), s % 3 == 0 ? segOn : segOff) << s;
    // The anchors follow the new segment width: 276 / 20 = 13.8 per segment.
    EXPECT_EQ(bar.Times(1)[0].FPoint.X, 12 + 7);  // 6.9 -> 7
    ASSERT_TRUE(bar.SetMinorCount(14));
    // Growing again keeps those 20 states, so segment 18, a multiple of 3, is still on. Segments
    // past them come back off with the widest time range.
    EXPECT_EQ(bar.State(3, 18), segOn);
    EXPECT_EQ(bar.State(3, 21), segOff);  // recreated with defaults
    EXPECT_EQ(bar.Times(3)[21].FStartTime, TTimeRange::kMinDateTime);
}

// Counts that give no segments, or a huge number of them, are refused and leave the segment count
// at 96. An accepted major count changes it at once, here to 48.
TEST(TimerCore, CountsThatGiveNoSegmentsOrTooManyAreRefused) {
    TCircleTimerCore ring;
    EXPECT_FALSE(ring.SetMajorCount(0));
    EXPECT_FALSE(ring.SetMinorCount(-1));
    EXPECT_FALSE(ring.SetMajorCount(1 << 30));
    EXPECT_EQ(ring.ItemCount(), 96);
    EXPECT_TRUE(ring.SetMajorCount(12));
    EXPECT_EQ(ring.ItemCount(), 48);
}

// The point is 70 pixels right of the centre of the default ring, which is inside band 2 at three
// o'clock. A quarter of 96 segments counted from twelve gives segment 24.
TEST(TimerCore, RingClickFromThreeOClockOnTheDefaultControl) {
    TCircleTimerCore ring;  // 200 x 200
    const TSegmentEvent ev = ring.MouseDown(mbLeft, ssCtrl | ssLeft, 170, 100);
    ASSERT_TRUE(ev.Raised);
    EXPECT_EQ(ev.Band, 2);
    EXPECT_EQ(ev.Segment, 24);
    EXPECT_EQ(ring.State(2, 24), segOn);
}

// When the first argument equals the count the result is on, and when it equals the negative count
// the result is off. Any value in between gives partial.
TEST(TimerCore, SumStateOfAQuarter) {
    EXPECT_EQ(SumState(15, 15), segOn);
    EXPECT_EQ(SumState(-15, 15), segOff);
    EXPECT_EQ(SumState(-1, 15), segPartial);
    EXPECT_EQ(SumState(14, 15), segPartial);
}

}  // namespace
}  // namespace velor
