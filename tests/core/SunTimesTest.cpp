#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/DateTime.h"
#include "core/SunTimes.h"

namespace velor {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Hours and minutes of a fraction of a day, seconds cut off.
std::string HourMinute(double dayFraction) {
    const long long seconds = static_cast<long long>(dayFraction * 86400.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 3600, seconds / 60 % 60);
    return text;
}

TEST(SunTimes, TableAtTheFirmware100Place) {
    struct Case {
        int year, month, day;
        const char* sunrise;
        const char* sunset;
    };
    const Case cases[] = {
        {2019, 6, 21, "03:22", "20:05"},
        {2019, 12, 21, "07:49", "15:31"},
        {2019, 1, 1, "07:51", "15:39"},
    };
    for (const auto& c : cases) {
        const TSunTimes t = SunTimes(EncodeDateTime(c.year, c.month, c.day, 12, 0, 0), 1, 52.05, 19.45);
        EXPECT_EQ(HourMinute(t.Sunrise), c.sunrise) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(HourMinute(t.Sunset), c.sunset) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(SunTimes, PolarDayClampsToTheSameMinute) {
    const TSunTimes t = SunTimes(EncodeDateTime(2019, 6, 21, 12, 0, 0), 1, 78, 15);
    EXPECT_EQ(HourMinute(t.Sunrise), "00:01");
    EXPECT_EQ(HourMinute(t.Sunset), "00:01");
    EXPECT_DOUBLE_EQ(HourAngle(0.4, 78), kTwoPi / 2);  // fo clamped to 1
    EXPECT_DOUBLE_EQ(HourAngle(-0.4, 78), 0.0);        // fo clamped to -1: no day
}

TEST(SunTimes, OnlyTheWholeHourOfTheDateCounts) {
    const TSunTimes a = SunTimes(EncodeDateTime(2019, 6, 21, 12, 0, 0), 1, 52.05, 19.45);
    const TSunTimes b = SunTimes(EncodeDateTime(2019, 6, 21, 12, 59, 59), 1, 52.05, 19.45);
    EXPECT_EQ(a.Sunrise, b.Sunrise);
    EXPECT_EQ(a.Sunset, b.Sunset);
}

TEST(SunTimes, SingleWrapKeepsAnOutOfRangeHour) {
    // Polar day at UTC+14 and longitude -180: the sunset hour is about 50; one wrap leaves 26.
    const TSunTimes t = SunTimes(EncodeDateTime(2019, 6, 21, 12, 0, 0), 14, 78, -180);
    EXPECT_GT(t.Sunset, 1.0);
    EXPECT_LT(t.Sunset, 1.1);
}

TEST(DayNumber, Epoch2000AndIntegerDivisions) {
    EXPECT_EQ(DayNumber(2000, 1, 1, 12), 0.0);
    EXPECT_EQ(DayNumber(2000, 1, 2, 0), 0.5);
    EXPECT_EQ(DayNumber(2019, 6, 21, 12), 7111.0);
    EXPECT_EQ(DayNumber(2000, 3, 1, 12), 60.0);  // 2000 is a leap year
}

TEST(NormalizeAngle, IntoOneTurn) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(1.0), 1.0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-1.0), kTwoPi - 1.0);
    EXPECT_NEAR(NormalizeAngle(3 * kTwoPi + 0.5), 0.5, 1e-12);
    EXPECT_NEAR(NormalizeAngle(-5 * kTwoPi - 0.5), kTwoPi - 0.5, 1e-12);
    EXPECT_EQ(NormalizeAngle(0.0), 0.0);
}

TEST(SunLongitude, AtTheEpoch) {
    const TSunLongitude s = SunLongitude(0);
    EXPECT_NEAR(s.MeanLongitude, 280.461 * kTwoPi / 360, 1e-12);
    EXPECT_NEAR(s.EclipticLongitude * 360 / kTwoPi, 280.3767, 1e-3);
}

TEST(HourAngle, NegativeLatitudeReversesTheHorizonTerm) {
    // Equinox declination 0: with the horizon term the day is longer than 12 h on both
    // hemispheres, because dfo changes sign with the latitude.
    const double north = HourAngle(0, 45);
    const double south = HourAngle(0, -45);
    EXPECT_GT(north, kTwoPi / 4);
    EXPECT_DOUBLE_EQ(north, south);
    const double dfo = 0.017453292519943295 * (0.5 * 0.53 + 34.0 / 60.0);
    EXPECT_DOUBLE_EQ(south, std::asin(std::tan(-dfo) * std::tan(-45 * 0.017453292519943295)) + kTwoPi / 4);
}

}  // namespace
}  // namespace velor
