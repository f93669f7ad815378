/*
 * Computes anchors, hit tests and painted positions for the bar and ring controls from plain
 * layout values. Real values become integers through RoundEven or TruncToInt, which map NaN and
 * out-of-range values to fixed integers. The bar splits BarLength into ItemCount equal steps
 * across three stacked bands. The ring splits 360 degrees clockwise from 12 o'clock, with bands
 * between radius percentages of the half-size.
 */
#include "schedule/TimerGeometry.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <numbers>

namespace velor {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and results beyond int
// are pinned to INT_MAX or INT_MIN.
int RoundEven(double value) {
    if (std::isnan(value)) return 0;
    // The default floating-point environment rounds to nearest, ties to even.
    const double r = std::nearbyint(value);
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

namespace {

int TruncToInt(double value) {
    // NaN gives -1, which no segment index matches.
    if (std::isnan(value)) return -1;
    const double t = std::trunc(value);
    if (t >= double(INT_MAX)) return INT_MAX;
    if (t <= double(INT_MIN)) return INT_MIN;
    return int(t);
}

}  // namespace

// ---- bar ----

TPoint TBarGeometry::Anchor(int band, int segment) const {
    const double step = double(BarLength) / ItemCount;
    TPoint p;
    // This is the segment's centre. With the defaults the step is 276/60 = 4.6, so segment 0 gives
    // RoundEven(2.3) = 2 and x = 14.
    p.X = BarLeft + RoundEven((2.0 * segment + 1.0) / 2.0 * step);
    int y = BarTop;
    for (int b = 1; b < band; ++b) y += Widths[b - 1];
    // The anchor sits half a band width below the band's top: band 2 by default is 28 + 15 + 7 =
    // 50.
    p.Y = y + Widths[band - 1] / 2;
    return p;
}

int TBarGeometry::SegmentAt(int x) const {
    if (ItemCount <= 0 || BarLength == 0) return -1;
    // Truncation goes toward zero, so a point up to one step left of BarLeft still gives 0.
    return TruncToInt((x - BarLeft) / (double(BarLength) / ItemCount));
}

int TBarGeometry::BandAt(int y) const {
    const int b1 = BarTop + Widths[0];
    const int b2 = b1 + Widths[1];
    const int b3 = b2 + Widths[2];
    // Each band excludes its top row, and band 3 also excludes its bottom row.
    if (BarTop < y && y <= b1) return 1;
    if (b1 < y && y <= b2) return 2;
    if (b2 < y && y < b3) return 3;
    return -1;
}

bool TBarGeometry::InArea(int x, int y) const {
    return BarLeft < x && x < BarLeft + BarLength && BarTop < y && y < BarTop + TotalHeight();
}

bool TBarGeometry::InMoveArea(int x, int y) const {
    return BarLeft < x && x < BarLeft + BarLength && BandAt(y) > 0;
}

TSegmentHit TBarGeometry::Hit(int x, int y) const {
    TSegmentHit hit;
    hit.Segment = std::clamp(SegmentAt(x), 0, std::max(ItemCount - 1, 0));
    hit.Band = BandAt(y);
    return hit;
}

int TBarGeometry::TickX(int i) const {
    // Integer division matches the painted ticks: with the defaults tick 1 is 12 + 276/60 = 16.
    return ItemCount > 0 ? BarLeft + (i * BarLength) / ItemCount : BarLeft;
}

int TBarGeometry::OutlineTop(int band) const {
    // Neighbouring bars share one border line.
    int y = BarTop;
    for (int b = 1; b < band; ++b) y += Widths[b - 1] - 1;
    return y;
}

int TBarGeometry::OutlineBottom(int band) const {
    // With the defaults, bar 2 has its top at 28 + 14 = 42 and its bottom at 56.
    return OutlineTop(band) + Widths[band - 1] - 1;
}

// ---- ring ----

int TCircleGeometry::HalfSize() const {
    return std::min(Width / 2, Height / 2);
}

int TCircleGeometry::PixelRadius(int k) const {
    return RoundEven(Radius[k] / 100.0 * HalfSize());
}

TPoint TCircleGeometry::Anchor(int band, int segment) const {
    const int h = HalfSize();
    // The anchor radius lies midway between the band's inner and outer circle. With half-size 100,
    // band 1 gives (58 + 68) / 2 = 63.
    const double r = (Radius[band - 1] / 100.0 * h + Radius[band] / 100.0 * h) / 2.0;
    const double step = 360.0 / ItemCount;
    // This is the angle at the middle of the segment. Sine on x and minus cosine on y make it run
    // clockwise from 12 o'clock.
    const double theta = (step * segment + step * (segment + 1)) / 2.0 * std::numbers::pi / 180.0;
    return {RoundEven(Width / 2 + r * std::sin(theta)), RoundEven(Height / 2 - r * std::cos(theta))};
}

namespace {

double Distance(const TCircleGeometry& g, int x, int y) {
    const double dx = x - g.CentreX();
    const double dy = g.CentreY() - y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

int TCircleGeometry::RadialMove(int x, int y) const {
    const double hr = std::min(Width / 2.0, Height / 2.0);
    // A zero size returns INT_MAX, which InArea rejects.
    if (hr <= 0) return INT_MAX;
    return RoundEven(Distance(*this, x, y) * 100.0 / hr);
}

int TCircleGeometry::RadialDown(int x, int y) const {
    const int hi = HalfSize();
    if (hi <= 0) return INT_MAX;
    return RoundEven(Distance(*this, x, y) * 100.0 / hi);
}

int TCircleGeometry::BandAt(int q) const {
    if (Radius[0] < q && q <= Radius[1]) return 1;
    if (Radius[1] < q && q <= Radius[2]) return 2;
    if (Radius[2] < q && q < Radius[3]) return 3;
    return -1;
}

double TCircleGeometry::AngleAt(int x, int y) const {
    constexpr double pi = std::numbers::pi;
    const double dx = x - CentreX();
    const double dy = CentreY() - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return 0;
    // asin gives -π/2..π/2, and the branches turn that into a counter-clockwise angle from 3
    // o'clock. The next step turns it clockwise from 12: straight up gives 2π, wrapped to 0, and
    // straight right gives 90 degrees.
    double a = std::asin(std::clamp(dy / d, -1.0, 1.0));
    if (dx < 0)
        a = pi - a;
    else if (dy < 0)
        a = a + 2 * pi;
    double theta = 2 * pi - a + pi / 2;
    if (theta >= 2 * pi) theta -= 2 * pi;
    double degrees = theta / (2 * pi) * 360.0;
    // Rounding can still reach 360, which would otherwise fall outside [0, 360).
    if (degrees >= 360.0) degrees -= 360.0;
    return degrees;
}

int TCircleGeometry::SegmentAt(int x, int y) const {
    if (ItemCount <= 0) return -1;
    // The clamp keeps angles just under 360 in the last segment.
    return std::clamp(TruncToInt(AngleAt(x, y) / (360.0 / ItemCount)), 0, ItemCount - 1);
}

}  // namespace velor
