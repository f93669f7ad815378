// Sunrise and sunset for the preview: a compact solar-position method giving local
// standard times for a date, a time zone and a place. Allocates nothing.
#pragma once

#include "core/DateTime.h"

namespace velor {

struct TSunTimes {
    double Sunrise = 0;  // fraction of a day, local standard time of the zone
    double Sunset = 0;
    double DayLength = 0;  // hours the sun is up, 0..24 (the polar clamp gives 0 or 24)
};

// Date: its year, month, day and whole hour are used. TimeZone: hours east of UTC
// (5.5 for UTC+5:30). Latitude north positive, Longitude east positive, in degrees.
TSunTimes SunTimes(TDateTime date, double timeZone, double latitude, double longitude);

// The steps, exposed for tests.
// Days from 1 January 2000 12:00; integer divisions truncate.
double DayNumber(int year, int month, int day, int hour);
// Into 0 <= r < 2*pi.
double NormalizeAngle(double x);

struct TSunLongitude {
    double MeanLongitude = 0;      // L, radians
    double EclipticLongitude = 0;  // lambda, radians
};
TSunLongitude SunLongitude(double dayNumber);

// Hour angle of sunrise (radians, 0..pi) for a declination in radians and a latitude in
// degrees; clamped near the poles to a day of 24 hours or of none.
double HourAngle(double declination, double latitude);

}  // namespace velor
