/*
 * Checks the keyboard cursor that moves over the segments of a dial or a bar, and the texts that
 * name a segment. The cursor keeps a band from 1 to 3 and a segment; it wraps round on a dial and
 * stops at the ends on a bar. With Shift it extends a range from its anchor, and Path lists that
 * range in the order it was dragged. Place and Fit clamp the cursor onto a control with a given
 * number of segments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/Languages.h"
#include "schedule/SegmentCursor.h"
#include "schedule/SegmentNames.h"

namespace velor {
namespace {

// Keys as the controls pass them on: arrows, Home/End, Shift for a range, bands.
enum class Key { Left, Right, Home, End, Up, Down };
struct Press {
    Key key;
    bool shift = false;
};

// Home and End jump to the first and last segment; Up moves to the next higher band number and
// Down to the next lower.
void Apply(TSegmentCursor& c, const Press& p, int count) {
    switch (p.key) {
        case Key::Left: c.Step(-1, p.shift, count); break;
        case Key::Right: c.Step(1, p.shift, count); break;
        case Key::Home: c.JumpTo(0, p.shift, count); break;
        case Key::End: c.JumpTo(count - 1, p.shift, count); break;
        case Key::Up: c.StepBand(1); break;
        case Key::Down: c.StepBand(-1); break;
    }
}

// One scenario: the control kind, segment count and starting point, the keys pressed, and the
// expected band, segment and path.
struct CursorCase {
    const char* name;
    bool wraps;
    int count, band, segment;
    std::vector<Press> presses;
    int band_after, segment_after;
    std::vector<int> path;  // what Space acts on, in drag order
};

TEST(SegmentCursor, KeysMoveTheCursorAndSpanRanges) {
    const bool dial = true, bar = false;
    const Press shiftRight{Key::Right, true}, shiftLeft{Key::Left, true};
    // The anchor stays where the range began. Going back over it shrinks the path (10 → 9 → 10 →
    // 11 gives {10, 11}), a range on a four-segment dial stops at 3 instead of wrapping to 0, and
    // Shift+Home on a dial runs down to 0 without wrapping.
    const CursorCase cases[] = {
        {"dial wraps back past midnight", dial, 96, 3, 0, {{Key::Left}}, 3, 95, {95}},
        {"dial wraps forward", dial, 96, 3, 95, {{Key::Right}, {Key::Right}}, 3, 1, {1}},
        {"bar stops at its ends", bar, 60, 1, 0, {{Key::Left}, {Key::End}, {Key::Right}}, 1, 59, {59}},
        {"range over midnight in drag order",
         dial,
         96,
         1,
         94,
         {shiftRight, shiftRight, shiftRight, shiftRight},
         1,
         2,
         {94, 95, 0, 1, 2}},
        {"range backwards", bar, 60, 2, 5, {shiftLeft, shiftLeft}, 2, 3, {5, 4, 3}},
        {"range to the start with Shift+Home", dial, 96, 1, 5, {{Key::Home, true}}, 1, 0, {5, 4, 3, 2, 1, 0}},
        {"range to the end with Shift+End after going back",
         bar,
         60,
         1,
         57,
         {shiftLeft, {Key::End, true}},
         1,
         59,
         {57, 58, 59}},
        {"range turned back over its start",
         bar,
         60,
         1,
         10,
         {shiftLeft, shiftRight, shiftRight},
         1,
         11,
         {10, 11}},
        {"range covers the dial once at most",
         dial,
         4,
         1,
         0,
         {shiftRight, shiftRight, shiftRight, shiftRight},
         1,
         3,
         {0, 1, 2, 3}},
        {"a plain arrow drops the range", bar, 60, 1, 10, {shiftRight, {Key::Right}}, 1, 12, {12}},
        {"bands stop at 1 and 3 and drop the range",
         dial,
         96,
         2,
         7,
         {shiftRight, {Key::Up}, {Key::Up}},
         3,
         8,
         {8}},
        {"down to band 1", bar, 60, 2, 7, {{Key::Down}, {Key::Down}}, 1, 7, {7}},
    };
    // Each scenario gets its own cursor, so no state carries over from the case before.
    for (const CursorCase& c : cases) {
        TSegmentCursor cursor(c.wraps);
        cursor.Place(c.band, c.segment, c.count);
        for (const Press& p : c.presses) Apply(cursor, p, c.count);
        EXPECT_EQ(cursor.Band(), c.band_after) << c.name;
        EXPECT_EQ(cursor.Segment(), c.segment_after) << c.name;
        EXPECT_EQ(cursor.Path(c.count), c.path) << c.name;
        // The cursor reports a range exactly when its path holds more than the current segment.
        EXPECT_EQ(cursor.HasRange(), c.path.size() > 1) << c.name;
    }
}

// Place clamps band 0 up to 1 and segment 200 down to 95 for 96 segments. Fit then pulls the
// segment down to 59 once the control has only 60.
TEST(SegmentCursor, PlaceAndFitKeepTheCursorOnTheControl) {
    TSegmentCursor cursor(false);
    cursor.Place(0, 200, 96);
    EXPECT_EQ(cursor.Band(), 1);
    EXPECT_EQ(cursor.Segment(), 95);
    cursor.Fit(96);
    EXPECT_EQ(cursor.Segment(), 95);
    cursor.Fit(60);  // the control has fewer segments now
    EXPECT_EQ(cursor.Segment(), 59);
    EXPECT_EQ(cursor.Path(60), std::vector<int>{59});
}

// MinuteSpan prints a start and its end with an en dash, so 1425 + 15 prints as 24:00. Relay
// numbers start from 1 in the text, so relay index 2 reads "Relay 3".
TEST(SegmentNames, TimesAndRelaysInBothLanguages) {
    EXPECT_EQ(MinuteSpan(375, 15), "06:15\u201306:30");
    EXPECT_EQ(MinuteSpan(1425, 15), "23:45\u201324:00");
    EXPECT_EQ(MinuteSpan(0, 1), "00:00\u201300:01");
    LoadLanguage(kEnglish);
    EXPECT_EQ(SegmentPlace(2, 375, 15), "Relay 3, 06:15\u201306:30");
    EXPECT_EQ(MinuteOfNoHour(0, 59), "Relay 1, minute 59");
    LoadLanguage(kPolish);
    EXPECT_EQ(SegmentPlace(0, 540, 1), "Przekaźnik 1, 09:00\u201309:01");
    EXPECT_EQ(MinuteOfNoHour(1, 15), "Przekaźnik 2, minuta 15");
}

}  // namespace
}  // namespace velor
