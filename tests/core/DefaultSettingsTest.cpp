/*
 * Checks the settings produced for a firmware version: the exact bytes packed from the 01.04
 * defaults, the closed hours each relay takes from the tariff zones, and which version-dependent
 * groups and header values get filled. The byte offsets here follow the same layout that
 * DeviceImageTest checks field by field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/ScheduleSummary.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

using test::Bytes;

TEST(DefaultSettings, ImageBytesFor0104) {
    auto settings = MakeDefaultSettings(104);
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(*settings, 104, *image);
    const uint8_t* bytes = Bytes(image.get());

    const uint8_t header[30] = {'Z', 'K', '4', '0', '0', 0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                                0,   0,   0,   0,   0,   1, 4, 0, 0, 0, 0, 0xC0, 0xCF, 0, 0};
    // The header takes the first 30 bytes. Its size bytes 0xC0, 0xCF are 53184 read little-endian,
    // the size the report prints.
    EXPECT_EQ(std::memcmp(bytes, header, 30), 0);
    const uint8_t holidays[16] = {1, 1, 1, 0, 1, 1, 6, 0, 1, 5, 1, 0, 1, 5, 3, 0};
    EXPECT_EQ(std::memcmp(bytes + 30, holidays, 16), 0);
    const uint8_t moving[16] = {2, 1, 0, 0, 2, 1, 1, 0, 2, 1, 60, 0, 2, 1, 49, 0};
    // Holidays are 4-byte entries starting at offset 30, so after the nine fixed ones the moving
    // holidays start at 30 + 36 = 66.
    EXPECT_EQ(std::memcmp(bytes + 30 + 36, moving, 16), 0);
    // Bytes 82 to 93 are the three unused holiday entries and must stay zero; the table holds (94
    // - 30) / 4 = 16 entries.
    for (int i = 30 + 52; i < 94; ++i) EXPECT_EQ(bytes[i], 0) << i;

    const uint8_t syncOut[5] = {50, 0, 0, 1, 12};
    EXPECT_EQ(std::memcmp(bytes + 94, syncOut, 5), 0);
    EXPECT_EQ(std::memcmp(bytes + 99, "B23\0\0", 5), 0);
    EXPECT_EQ(bytes[1256], 0x15);
    const uint8_t relaysToRandom[] = {'A', 0, 'B', 0, 'C', 0, 1, 5, 5, 5, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(bytes + 1257, relaysToRandom, sizeof relaysToRandom), 0);
    for (int r = 0; r < 3; ++r) {
        const uint8_t random[8] = {1, 0, 2, 0, 1, 0, 2, 0};
        // Each relay's 8-byte random parameters sit at 1279, 1287 and 1295, ending at 1303.
        EXPECT_EQ(std::memcmp(bytes + 1279 + 8 * r, random, 8), 0) << r;
    }
    // The nine bytes from 1303 hold the sun correction entries, zero in the defaults; packed
    // schedules start at 1312.
    for (int i = 1303; i < 1312; ++i) EXPECT_EQ(bytes[i], 0) << i;

    const uint8_t tail[32] = {0,  1,   0, 52, 0,  3, 19, 0, 27,                                // locale
                              50, 0,   0, 1,  12, 0, 50, 0, 0,  1, 12, 0, 50, 0, 0, 1, 12, 0,  // pulses
                              0,  255, 0, 30, 0};                                              // display
    // These 32 bytes follow the 51840 bytes of packed schedules and end the 53184-byte image.
    EXPECT_EQ(std::memcmp(bytes + 53152, tail, 32), 0);
}

TEST(DefaultSettings, RelaysFollowTheTariffZones) {
    auto settings = MakeDefaultSettings(104);
    const std::string expected[kRelayCount][2] = {
        {"07:00-12:59", "07:00-12:59"},                                                      // A
        {"16:00-20:59", "19:00-21:59"},                                                      // B
        {"00:00-06:59, 13:00-15:59, 21:00-23:59", "00:00-06:59, 13:00-18:59, 22:00-23:59"},  // C
    };
    for (int r = 0; r < kRelayCount; ++r) {
        for (int m = 0; m < kMonthCount; ++m) {
            // Month indexes 3 to 8 are April to September, where relays 2 and 3 switch to their
            // second set of hours.
            const bool summer = m >= 3 && m <= 8;
            for (int d = 0; d < kDayKindCount; ++d) {
                const std::string closed = FormatIntervals(ClosedIntervals(settings->Relays[r][m][d]));
                // Day kinds 0 to 4 take the working-day hours. The remaining kinds are closed all
                // day for relay 3 and never for relays 1 and 2, matching the report's Sat-Hol
                // rows.
                const std::string want = d < 5 ? expected[r][summer] : r == 2 ? "00:00-23:59" : "-";
                EXPECT_EQ(closed, want) << r << "/" << m << "/" << d;
            }
        }
    }
}

TEST(DefaultSettings, VersionDecidesHeaderAndCollectedGroups) {
    const struct {
        int version;
        uint8_t minor;
        uint32_t size;
        bool locale, display;
    } cases[] = {{100, 0, 53122, false, false},
                 {101, 1, 53179, true, false},
                 {102, 2, 53184, true, true},
                 {103, 3, 53184, true, true}};
    // Locale and relay pulse groups are filled from 01.01 on and display settings from 01.02 on;
    // older versions leave them zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto settings = MakeDefaultSettings(c.version);
        EXPECT_EQ(settings->Header.Version.Major, 1);
        EXPECT_EQ(settings->Header.Version.Minor, c.minor);
        EXPECT_EQ(+settings->Header.Size, c.size);
        EXPECT_EQ(+settings->Locale.Coordinates.Latitude.Degree, c.locale ? 52 : 0);
        EXPECT_EQ(settings->Locale.TimeZone.Hour, c.locale ? 1 : 0);
        EXPECT_EQ(+settings->RelaySync[2].Width, c.locale ? 50 : 0);
        EXPECT_EQ(+settings->DisplaySettings.DimmingTime, c.display ? 30 : 0);
        EXPECT_EQ(settings->DisplaySettings.NormalBrightness, c.display ? 255 : 0);
    }
}

}  // namespace
}  // namespace velor
