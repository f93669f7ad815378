/*
 * Checks the pixel geometry behind the timer cores: half-to-even rounding, the bar's row and
 * segment hit test, and the ring's radius, band and clock-position hit test. Anchors sit mid-cell
 * and are rounded half-to-even. The ring reads the radius differently for presses and for moves.
 * The last test ties these together by requiring every anchor to land back in its own band and
 * segment at three control sizes.
 */
#include <gtest/gtest.h>

#include "schedule/TimerGeometry.h"

namespace velor {
namespace {

// Exact halves go to the even neighbour, for negative values too, and anything above a half rounds
// up. Values beyond the int range saturate at INT_MAX.
TEST(RoundEven, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundEven(0.5), 0);
    EXPECT_EQ(RoundEven(1.5), 2);
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(-2.5), -2);
    EXPECT_EQ(RoundEven(2.51), 3);
    EXPECT_EQ(RoundEven(1e300), INT_MAX);
}

// The cell width is 276 / 60 = 4.6, and the anchor X is the left edge plus (segment + 0.5) * 4.6.
// For segment 59 that is 59.5 * 4.6 = 273.7, which rounds to 274 and gives 286.
TEST(BarGeometry, AnchorsSitInTheMiddleOfEachCellWithBankersRounding) {
    TBarGeometry g;  // defaults: left 12, top 28, length 276, 60 segments, bars 15 high
    EXPECT_EQ(g.Anchor(1, 0), (TPoint{14, 35}));    // 2.3 -> 2
    EXPECT_EQ(g.Anchor(1, 1), (TPoint{19, 35}));    // 6.9 -> 7
    EXPECT_EQ(g.Anchor(2, 59), (TPoint{286, 50}));  // 273.7 -> 274
    EXPECT_EQ(g.Anchor(3, 0), (TPoint{14, 65}));

    g.BarLength = 60;  // one pixel per segment: every anchor is a tie
    g.BarLeft = 0;
    EXPECT_EQ(g.Anchor(1, 0).X, 0);  // 0.5
    EXPECT_EQ(g.Anchor(1, 1).X, 2);  // 1.5
    EXPECT_EQ(g.Anchor(1, 2).X, 2);  // 2.5
    EXPECT_EQ(g.Anchor(1, 3).X, 4);  // 3.5
}

// Each bar is 15 rows high. Band 1 covers y 29 to 43, band 2 covers 44 to 58 and band 3 covers 59
// to 72, while row 28 is the top outline and 73 lies below the last bar.
TEST(BarGeometry, RowsAndSegmentsOfTheHitTest) {
    TBarGeometry g;
    struct Row {
        int y;
        int band;
    };
    for (const Row& row : {Row{28, -1}, Row{29, 1}, Row{43, 1}, Row{44, 2}, Row{58, 2}, Row{59, 3},
                           Row{72, 3}, Row{73, -1}, Row{100, -1}})
        EXPECT_EQ(g.BandAt(row.y), row.band) << "y " << row.y;

    EXPECT_EQ(g.SegmentAt(16), 0);  // 4 / 4.6 truncates
    EXPECT_EQ(g.SegmentAt(17), 1);  // 5 / 4.6
    // 287 - 12 = 275, and 275 / 4.6 = 59.8 truncates to the last segment.
    EXPECT_EQ(g.SegmentAt(287), 59);
    EXPECT_FALSE(g.InArea(12, 40));  // the left outline itself is outside
    EXPECT_TRUE(g.InArea(13, 40));
    EXPECT_FALSE(g.InArea(288, 40));
    EXPECT_TRUE(g.InArea(100, 72));
    EXPECT_FALSE(g.InArea(100, 73));
}

// The centre has radius 0, which lies inside the innermost ring, so it is outside every band. A
// point 70 pixels to the right falls in band 2 at segment 24.
TEST(CircleGeometry, CentreIsOutsideAndThreeOClockIsSegment24) {
    TCircleGeometry g;  // 200 x 200, radii 58/68/78/88
    EXPECT_EQ(g.RadialMove(100, 100), 0);
    EXPECT_FALSE(g.InArea(g.RadialMove(100, 100)));

    EXPECT_EQ(g.RadialMove(170, 100), 70);
    EXPECT_EQ(g.RadialDown(170, 100), 70);
    EXPECT_EQ(g.BandAt(70), 2);
    EXPECT_EQ(g.SegmentAt(170, 100), 24);
}

// Segments count clockwise from twelve o'clock in 96 steps. Just left of twelve is 95, six o'clock
// is 48 and nine o'clock is 72. At three o'clock, one pixel below the horizontal is 24 and one
// pixel above is 23.
TEST(CircleGeometry, ClockPositionsAndRingBoundaries) {
    TCircleGeometry g;
    struct Case {
        int x, y, segment;
    };
    for (const Case& c : {Case{100, 25, 0}, Case{101, 25, 0}, Case{99, 25, 95}, Case{100, 175, 48},
                          Case{25, 100, 72}, Case{175, 101, 24}, Case{175, 99, 23}})
        EXPECT_EQ(g.SegmentAt(c.x, c.y), c.segment) << c.x << "," << c.y;

    struct Band {
        int q, band;
    };
    // Each band includes its outer radius and excludes its inner one, so 68 is still band 1 and 69
    // is band 2. The outermost radius 88 itself is outside.
    for (const Band& b : {Band{58, -1}, Band{59, 1}, Band{68, 1}, Band{69, 2}, Band{78, 2}, Band{79, 3},
                          Band{87, 3}, Band{88, -1}})
        EXPECT_EQ(g.BandAt(b.q), b.band) << b.q;
}

TEST(CircleGeometry, MouseDownAndMouseMoveReadTheRadiusDifferently) {
    TCircleGeometry g;
    g.Width = g.Height = 201;  // real half-size 100.5, integer half-size 100
    // d = sqrt(68^2 + 9^2) = 68.59: move reads 68 (ring 1), down reads 69 (ring 2).
    EXPECT_EQ(g.RadialMove(168, 91), 68);
    EXPECT_EQ(g.RadialDown(168, 91), 69);
}

// Ring radii scale with half the smaller side, over a base of 100. At 536 by 512 the half-size is
// 256, so 88 * 2.56 = 225.28 gives 225 and 68 * 2.56 = 174.08 gives 174.
TEST(CircleGeometry, AnchorsAreMidRingMidSegment) {
    TCircleGeometry g;
    EXPECT_EQ(g.Anchor(2, 24), (TPoint{173, 102}));
    EXPECT_EQ(g.Anchor(1, 0), (TPoint{102, 37}));
    EXPECT_EQ(g.Anchor(3, 95), (TPoint{97, 17}));
    EXPECT_EQ(g.PixelRadius(0), 58);
    g.Width = 536;
    g.Height = 512;
    EXPECT_EQ(g.HalfSize(), 256);
    EXPECT_EQ(g.PixelRadius(3), 225);  // 225.28
    EXPECT_EQ(g.PixelRadius(1), 174);  // 174.08
}

// The 312 by 304 size, like 536 by 512, is not square, so the smaller side sets the scale.
TEST(CircleGeometry, EveryAnchorHitsItsOwnSegment) {
    for (auto [w, h] : {std::pair{200, 200}, std::pair{536, 512}, std::pair{312, 304}}) {
        TCircleGeometry g;
        g.Width = w;
        g.Height = h;
        for (int band = 1; band <= 3; ++band)
            for (int s = 0; s < g.ItemCount; ++s) {
                const TPoint p = g.Anchor(band, s);
                ASSERT_EQ(g.SegmentAt(p.X, p.Y), s) << w << "x" << h << " band " << band;
                ASSERT_EQ(g.BandAt(g.RadialDown(p.X, p.Y)), band);
                ASSERT_EQ(g.BandAt(g.RadialMove(p.X, p.Y)), band);
            }
    }
}

}  // namespace
}  // namespace velor
