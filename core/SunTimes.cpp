/*
 * Computes local sunrise, sunset and day length: DayNumber turns the date into a day count,
 * SunLongitude gives the sun's mean and ecliptic longitude, SunTimes derives right ascension,
 * declination and a time shift from them, and HourAngle turns declination and latitude into the
 * half-arc the sun is up. Angles are radians inside; degrees enter only through kRad.
 */
#include "core/SunTimes.h"

#include <cmath>

namespace velor {
namespace {

constexpr double kRad = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = kTwoPi / 2;
constexpr double kSunDiameter = 0.53;
constexpr double kAirRefraction = 34.0 / 60.0;
constexpr double kClamp = 0.99999;

}  // namespace

double NormalizeAngle(double x) {
    const double turns = x / kTwoPi;
    // trunc keeps the sign of x, so r lies strictly between -2*pi and 2*pi and one addition
    // suffices: x = -1 gives r = -1, then 5.283.
    double r = kTwoPi * (turns - std::trunc(turns));
    if (r < 0) r += kTwoPi;
    return r;
}

double DayNumber(int y, int m, int d, int h) {
    // Example: 2000-01-01 at hour 12 gives 734000 - 3500 + 30 + 1 - 730531.5 + 0.5 = 0.
    return 367.0 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9 + d - 730531.5 + h / 24.0;
}

TSunLongitude SunLongitude(double n) {
    TSunLongitude s;
    s.MeanLongitude = NormalizeAngle(280.461 * kRad + 0.9856474 * kRad * n);
    const double g = NormalizeAngle(357.528 * kRad + 0.9856003 * kRad * n);
    s.EclipticLongitude =
        NormalizeAngle(s.MeanLongitude + 1.915 * kRad * std::sin(g) + 0.02 * kRad * std::sin(2 * g));
    return s;
}

double HourAngle(double declination, double latitude) {
    double dfo = kRad * (0.5 * kSunDiameter + kAirRefraction);
    if (latitude < 0) dfo = -dfo;
    double fo = std::tan(declination + dfo) * std::tan(latitude * kRad);
    // South of the equator the offset flips sign; |fo| above 0.99999 becomes exactly 1, which
    // keeps asin defined and yields 0 or pi, a day of none or 24 hours.
    if (fo > kClamp)
        fo = 1;
    else if (fo < -kClamp)
        fo = -1;
    return std::asin(fo) + kPi / 2;
}

TSunTimes SunTimes(TDateTime date, double timeZone, double latitude, double longitude) {
    const TDateParts d = DecodeDate(date);
    const int hour = DecodeTime(date).Hour;
    const double n = DayNumber(d.Year, d.Month, d.Day, hour);

    const TSunLongitude sun = SunLongitude(n);
    const double lambda = sun.EclipticLongitude;
    const double obliquity = 23.439 * kRad - 0.0000004 * kRad * n;
    const double alpha = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda));
    const double delta = std::asin(std::sin(obliquity) * std::sin(lambda));

    double ll = sun.MeanLongitude - alpha;
    if (sun.MeanLongitude < kPi) ll += kTwoPi;
    const double equation = 1440.0 * (1.0 - ll / kTwoPi);  // minutes

    const double ha = HourAngle(delta, latitude);
    const double shift = timeZone - longitude / 15.0 + equation / 60.0;
    double hours[2] = {12.0 - 12.0 * ha / kPi + shift, 12.0 + 12.0 * ha / kPi + shift};
    // A single wrap; the preview relies on these exact values.
    for (double& h : hours) {
        // Only a value strictly above 24 or below 0 moves, so exactly 24 stays and gives a
        // fraction of 1.0.
        if (h > 24)
            h -= 24;
        else if (h < 0)
            h += 24;
    }
    return {hours[0] / 24.0, hours[1] / 24.0, 24.0 * ha / kPi};
}

}  // namespace velor
