// The law of each zone in the place table against Qt's own reading of the system's
// time-zone database: the standard offset, and summer time on the last Sundays of
// March and October or not at all, in the years the table was made for.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <vector>

#include "app/PlaceTable.h"

namespace velor {
namespace {

QDate LastSunday(int year, int month) {
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    return day.addDays(-(day.dayOfWeek() % 7));
}

TEST(ZoneLaw, AgreesWithTheSystemDatabase) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows holds no IANA time-zone database";
#endif
    ASSERT_GT(kPlaceZoneCount, 60u);
    for (std::size_t i = 0; i < kPlaceZoneCount; ++i) {
        const TPlaceZone& law = kPlaceZones[i];
        const char* name = kPlaceText + law.Name;
        const QTimeZone zone{QByteArray(name)};
        ASSERT_TRUE(zone.isValid()) << name;
        for (int year = 2026; year <= 2028; ++year) {
            const auto utc = [year](int month, int day) {
                return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
            };
            const int winter = zone.offsetFromUtc(utc(1, 15)), summer = zone.offsetFromUtc(utc(7, 15));
            EXPECT_EQ(std::min(winter, summer), law.OffsetMinutes * 60) << name << " " << year;
            std::vector<QDate> changes;
            for (const auto& change : zone.transitions(utc(1, 1), utc(12, 31)))
                changes.push_back(change.atUtc.toUTC().date());
            switch (law.SummerTime) {
                case TSummerTime::None:
                    EXPECT_EQ(winter, summer) << name << " " << year;
                    EXPECT_TRUE(changes.empty()) << name << " " << year;
                    break;
                case TSummerTime::Europe:
                    EXPECT_EQ(summer - winter, 3600) << name << " " << year;
                    EXPECT_EQ(changes, (std::vector<QDate>{LastSunday(year, 3), LastSunday(year, 10)}))
                        << name << " " << year;
                    break;
                case TSummerTime::Other: ADD_FAILURE() << name << ": no such zone in Europe today"; break;
            }
        }
    }
}

}  // namespace
}  // namespace velor
