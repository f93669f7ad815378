// Geometry of the time-segment controls: segment anchors, hit tests and the
// shared value types. Pure functions, so every pixel rule is testable without
// a display; the widgets in qel3Timers only paint and forward mouse events.
#pragma once

#include <array>
#include <cstdint>

namespace velor {

// Segment state; owners add states up, so the numeric values matter.
enum TSegmentState : int8_t {
    segOff = -1,
    segPartial = 0,
    segOn = 1,
};

// Mouse buttons, numbered as the timer controls' rules count them; -1 stands for none.
enum TMouseButton : int {
    mbLeft = 0,
    mbRight = 1,
    mbMiddle = 2,
};

// Keys and buttons held during a mouse event (a set of these flags).
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One segment of a band.
class TTimeRange {
public:
    static constexpr double kMinDateTime = -657434.0;         // 1 January 100 00:00
    static constexpr double kMaxDateTime = 2958465.99999999;  // 31 December 9999 23:59:59.999

    TTimeRange() = default;
    TTimeRange(TSegmentState state, TPoint point, double startTime, double endTime)
        : FState(state), FPoint(point), FStartTime(startTime), FEndTime(endTime) {}
    void Assign(const TTimeRange& source) { *this = source; }

    TSegmentState FState = segOff;
    TPoint FPoint{-1, -1};             // fill anchor inside the segment's cell
    double FStartTime = kMinDateTime;  // carried only
    double FEndTime = kMaxDateTime;    // carried only
};

constexpr int kBandCount = 3;

// Banker's rounding, as every real-to-integer conversion of the controls uses.
int RoundEven(double value);

// What a hit test found; Band and Segment are -1 when nothing was hit.
struct TSegmentHit {
    int Band = -1;
    int Segment = -1;
    friend bool operator==(const TSegmentHit&, const TSegmentHit&) = default;
};

// Layout values of the bar.
struct TBarGeometry {
    int ItemCount = 60;
    int BarLeft = 12;
    int BarTop = 28;
    int BarLength = 276;
    std::array<int, kBandCount> Widths{15, 15, 15};  // Width1..Width3

    // Anchor of `segment` in bar `band` (1..3).
    TPoint Anchor(int band, int segment) const;
    // Segment under X (truncated; may fall outside 0..ItemCount-1 off the bar).
    int SegmentAt(int x) const;
    // Bar 1..3 under Y, or -1.
    int BandAt(int y) const;
    // Mouse-down area: inside the bars' outline, both axes strictly.
    bool InArea(int x, int y) const;
    // Mouse-move area: strictly inside horizontally, on a bar row vertically.
    bool InMoveArea(int x, int y) const;
    // Mouse down and mouse move test the same way once inside the area.
    TSegmentHit Hit(int x, int y) const;

    int TotalHeight() const { return Widths[0] + Widths[1] + Widths[2]; }
    // x of tick i (0..ItemCount) as painted.
    int TickX(int i) const;
    // Outline rows of bar `band` as painted: top and bottom line (inclusive).
    int OutlineTop(int band) const;
    int OutlineBottom(int band) const;
};

// Layout values of the ring control.
struct TCircleGeometry {
    int Width = 200;
    int Height = 200;
    int ItemCount = 96;
    std::array<int, kBandCount + 1> Radius{58, 68, 78, 88};  // Radius0..Radius3, percent

    int CentreX() const { return Width / 2; }
    int CentreY() const { return Height / 2; }
    // Integer half-size used for layout and painting.
    int HalfSize() const;

    // Anchor of `segment` in ring `band` (1..3).
    TPoint Anchor(int band, int segment) const;
    // Radial position in percent as mouse move reads it (real half-size).
    int RadialMove(int x, int y) const;
    // Radial position in percent as mouse down reads it (integer half-size).
    int RadialDown(int x, int y) const;
    // Inside the band area for a radial value p.
    bool InArea(int p) const { return Radius[0] < p && p < Radius[3]; }
    // Ring 1..3 for a radial value q, or -1.
    int BandAt(int q) const;
    // Clockwise angle from 12 o'clock in degrees, [0, 360); the point must not be the centre.
    double AngleAt(int x, int y) const;
    int SegmentAt(int x, int y) const;
    // Painted radius of circle k (0..3) in pixels.
    int PixelRadius(int k) const;
};

}  // namespace velor
