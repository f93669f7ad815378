/*
 * Checks the conversion between in-memory settings, where a relay schedule holds one byte per
 * minute, and the device image, where each minute is one bit. PackDay and UnpackDay are compared
 * with a plain bit-by-bit reference on hand-picked and random data. Whole images are then checked
 * for their extent per version, schedule offsets and untouched bytes of groups a version lacks.
 * The tests also cover byte-for-byte copies of the other fields, two's complement storage of
 * signed values, and the header fields written by FillHeader and BuildVersion100Header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/DeviceImage.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

using test::Bytes;
using test::RandomSettings;
using test::SameBytes;

// Every supported firmware version, used by the round-trip test.
constexpr int kVersions[] = {100, 101, 102, 103, 104};

// One packing case: the closed minute ranges, plus the single byte and value expected to be
// nonzero.
struct PackedDayCase {
    const char* name;
    std::vector<std::pair<int, int>> closed;  // first..last minute
    int byte;
    uint8_t value;
};

TEST(PackDay, BitOrderFollowsTheMinuteOfTheDay) {
    // Minute 1439 is 8 × 179 + 7, so 23:59 is bit 7 of byte 179; 12:00 is minute 720, the start of
    // byte 90.
    const PackedDayCase cases[] = {
        {"minute 0", {{0, 0}}, 0, 0x01},     {"00:00-00:02", {{0, 2}}, 0, 0x07},
        {"00:07 only", {{7, 7}}, 0, 0x80},   {"23:59 only", {{1439, 1439}}, 179, 0x80},
        {"00:08-00:15", {{8, 15}}, 1, 0xFF}, {"12:00-12:03", {{720, 723}}, 90, 0x0F},
    };
    for (const auto& c : cases) {
        TDayArray day{};
        for (auto [first, last] : c.closed)
            for (int minute = first; minute <= last; ++minute) day[minute / 60][minute % 60] = 1;
        TPackedDay packed;
        PackDay(day, packed);
        for (int k = 0; k < kPackedDayBytes; ++k) {
            EXPECT_EQ(packed[k], k == c.byte ? c.value : 0) << c.name << ", byte " << k;
        }
        // Unpacking must give back exactly the 0 and 1 bytes that were set.
        TDayArray back{};
        UnpackDay(packed, back);
        EXPECT_TRUE(SameBytes(day, back)) << c.name;
    }
}

TEST(PackDay, OtherMinuteValuesDoNotSpillIntoNeighbours) {
    TDayArray day{};
    day[0][0] = 2;  // no valid value; must not set minute 1's bit
    day[0][3] = 255;
    TPackedDay packed;
    PackDay(day, packed);
    // Only minute 3 counts, because 255 has its lowest bit set and 2 does not, so the result is
    // bit 3 alone, 0x08.
    EXPECT_EQ(packed[0], 0x08);
}

// The plain bit-by-bit packing the device's layout is defined by: minute 8k + b of a
// day is bit b of byte k; a minute is closed when its lowest bit is set.
void ReferencePackDay(const TDayArray& day, TPackedDay& packed) {
    // Every bit is cleared first, because the loop below only ever sets bits for closed minutes.
    packed.fill(0);
    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
        if (day[minute / 60][minute % 60] & 1) packed[minute / 8] |= static_cast<uint8_t>(1 << (minute % 8));
    }
}

// Writes 0 or 1 for every minute, so the whole day is overwritten whatever it held before.
void ReferenceUnpackDay(const TPackedDay& packed, TDayArray& day) {
    for (int minute = 0; minute < kMinutesPerDay; ++minute)
        day[minute / 60][minute % 60] = (packed[minute / 8] >> (minute % 8)) & 1;
}

// Whole configurations with every byte random, schedules included (any minute value).
TEST(DeviceImage, PackAndUnpackMatchThePlainBitByBitConversion) {
    // A fixed seed keeps the random schedules the same on every run.
    std::mt19937 generator(11);
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto settings = RandomSettings(seed);
        auto* minutes = settings->Relays.front().front().front().front().data();
        for (size_t i = 0; i < sizeof(TRelaysArray); ++i) minutes[i] = static_cast<uint8_t>(generator());
        // Seed 2 closes every minute, so its image has all schedule bits set.
        if (seed == 2) std::fill_n(minutes, sizeof(TRelaysArray), uint8_t{1});

        auto image = std::make_unique<TDeviceSettings>();
        PackSettings(*settings, 104, *image);
        auto expected = std::make_unique<TPackedRelays>();
        for (int r = 0; r < kRelayCount; ++r)
            for (int m = 0; m < kMonthCount; ++m)
                for (int d = 0; d < kDayKindCount; ++d)
                    ReferencePackDay(settings->Relays[r][m][d], (*expected)[r][m][d]);
        // Whole-image packing must agree with the reference for every relay, month and day kind.
        EXPECT_TRUE(SameBytes(image->Relays, *expected));

        auto* packed = image->Relays.front().front().front().data();
        for (size_t i = 0; i < sizeof(TPackedRelays); ++i) packed[i] = static_cast<uint8_t>(generator());
        // The target starts from different random settings, so the comparison fails if unpacking
        // leaves any minute unwritten.
        auto back = RandomSettings(100 + seed);
        UnpackSettings(*image, 104, *back);
        auto unpacked = std::make_unique<TRelaysArray>();
        for (int r = 0; r < kRelayCount; ++r)
            for (int m = 0; m < kMonthCount; ++m)
                for (int d = 0; d < kDayKindCount; ++d)
                    ReferenceUnpackDay(image->Relays[r][m][d], (*unpacked)[r][m][d]);
        EXPECT_TRUE(SameBytes(back->Relays, *unpacked));

        // The single-day functions are also compared directly on three days whose relay, month and
        // day-kind indexes are equal.
        for (int day = 0; day < 3; ++day) {
            TPackedDay one;
            TPackedDay reference;
            PackDay(settings->Relays[day][day][day], one);
            ReferencePackDay(settings->Relays[day][day][day], reference);
            EXPECT_EQ(one, reference);
            TDayArray spread;
            TDayArray referenceSpread;
            UnpackDay(image->Relays[day][day][day], spread);
            ReferenceUnpackDay(image->Relays[day][day][day], referenceSpread);
            EXPECT_EQ(spread, referenceSpread);
        }
    }
}

TEST(DeviceImage, ExtentPerVersion) {
    const struct {
        int version;
        size_t offset, length;
    } cases[] = {{100, 30, 53122}, {101, 0, 53179}, {102, 0, 53184}, {103, 0, 53184}, {104, 0, 53184}};
    for (const auto& c : cases) {
        const TImageExtent extent = ImageExtent(c.version);
        EXPECT_EQ(extent.Offset, c.offset) << c.version;
        EXPECT_EQ(extent.Length, c.length) << c.version;
        EXPECT_EQ(ImageSize(c.version), c.length) << c.version;
    }
    // 01.00 ends with the last packed day, 01.01 with the third relay's pulse minute.
    EXPECT_EQ(30 + 53122, offsetof(TDeviceSettings, Locale));
    EXPECT_EQ(53179, offsetof(TDeviceSettings, RelaySync) + sizeof(TRelayPulse) * 3);
}

TEST(DeviceImage, PackedDaysSitAtTheirOffsets) {
    auto settings = std::make_unique<TSettings>();
    std::memset(settings.get(), 0, sizeof(TSettings));
    settings->Relays[2][11][7][23][59] = 1;  // relay 3, December, holiday, 23:59
    settings->Relays[1][3][5][0][0] = 1;     // relay 2, April, Saturday, 00:00
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(*settings, 104, *image);
    const uint8_t* bytes = Bytes(image.get());
    // Relay 3 starts at 1312 + 2 × 17280; December adds 11 × 1440, the holiday kind 7 × 180, and
    // 23:59 is bit 7 of byte 179. The total is 53151, the last schedule byte.
    EXPECT_EQ(bytes[1312 + 17280 * 2 + 1440 * 11 + 180 * 7 + 179], 0x80);
    EXPECT_EQ(bytes[1312 + 17280 * 1 + 1440 * 3 + 180 * 5], 0x01);
    // Exactly two nonzero schedule bytes prove that no other minute was set.
    EXPECT_EQ(std::count_if(bytes + 1312, bytes + 53152, [](uint8_t b) { return b != 0; }), 2);
}

// Pack then unpack restores every carried field; fields the version does not carry
// are neither written into the image nor changed in the settings.
TEST(DeviceImage, RoundTripKeepsCarriedFieldsAndLeavesOthersAlone) {
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        auto source = RandomSettings(version);
        auto image = std::make_unique<TDeviceSettings>();
        // Filling the image with 0xA5 shows which parts packing leaves untouched.
        std::memset(image.get(), 0xA5, sizeof(TDeviceSettings));
        const TDeviceSettings before = *image;
        PackSettings(*source, version, *image);

        if (version <= 100) {
            EXPECT_TRUE(SameBytes(image->Locale, before.Locale));
            EXPECT_TRUE(SameBytes(image->RelaySync, before.RelaySync));
        }
        if (version <= 101) {
            EXPECT_TRUE(SameBytes(image->DisplaySettings, before.DisplaySettings));
        }

        auto target = RandomSettings(1000 + version);
        const auto original = std::make_unique<TSettings>(*target);
        UnpackSettings(*image, version, *target);

        // Everything before Locale is carried by every version and must come back exactly.
        EXPECT_EQ(std::memcmp(target.get(), source.get(), offsetof(TSettings, Locale)), 0);
        // For groups the version lacks, unpacking must keep the target's original values.
        const TSettings& expectLocale = version > 100 ? *source : *original;
        EXPECT_TRUE(SameBytes(target->Locale, expectLocale.Locale));
        EXPECT_TRUE(SameBytes(target->RelaySync, expectLocale.RelaySync));
        const TSettings& expectDisplay = version > 101 ? *source : *original;
        EXPECT_TRUE(SameBytes(target->DisplaySettings, expectDisplay.DisplaySettings));
    }
}

TEST(DeviceImage, FieldsBeforeTheSchedulesKeepTheirLayout) {
    auto settings = RandomSettings(7);
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(*settings, 104, *image);
    // The first 1312 bytes are copied unchanged, and so are the last 32, which in the settings sit
    // after 414720 bytes of unpacked schedules (3 × 12 × 8 × 1440).
    EXPECT_EQ(std::memcmp(image.get(), settings.get(), 1312), 0);
    EXPECT_EQ(std::memcmp(Bytes(image.get()) + 53152, Bytes(settings.get()) + 1312 + 414720, 32), 0);
}

TEST(DeviceImage, Versions103And104DifferOnlyInMinor) {
    auto settings = RandomSettings(3);
    auto image103 = std::make_unique<TDeviceSettings>();
    auto image104 = std::make_unique<TDeviceSettings>();
    TDeviceInfo info;
    info.Version = 103;
    // FillHeader runs before each packing so that the settings header matches the version being
    // packed.
    FillHeader(settings->Header, info);
    PackSettings(*settings, 103, *image103);
    info.Version = 104;
    FillHeader(settings->Header, info);
    PackSettings(*settings, 104, *image104);

    EXPECT_EQ(image103->Header.Version.Minor, 3);
    EXPECT_EQ(image104->Header.Version.Minor, 4);
    // With the minor byte made equal, nothing else may differ between the two images.
    image103->Header.Version.Minor = 4;
    EXPECT_TRUE(SameBytes(*image103, *image104));
}

TEST(DeviceImage, SignedFieldsAreStoredAsTwosComplement) {
    auto settings = std::make_unique<TSettings>();
    std::memset(settings.get(), 0, sizeof(TSettings));
    settings->SunRiseSet[0].SunriseCorrect = -10;
    settings->SunRiseSet[2].SunsetCorrect = -60;
    settings->Locale.TimeZone.Hour = -5;
    settings->Locale.Coordinates.Latitude = {-33, 52};
    settings->Locale.Coordinates.Longitude = {0, -30};
    settings->Holidays[0] = {hkMoving, 1, -1};
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(*settings, 104, *image);
    const uint8_t* bytes = Bytes(image.get());
    // -10 is stored as 0xF6 and -60 as 0xC4, each in one byte; the sun correction entries are 3
    // bytes each, starting at 1303.
    EXPECT_EQ(bytes[1304], 0xF6);
    EXPECT_EQ(bytes[1303 + 6 + 2], 0xC4);
    EXPECT_EQ(bytes[53153], 0xFB);
    EXPECT_EQ(bytes[53155], 0xDF);  // -33 little-endian
    EXPECT_EQ(bytes[53156], 0xFF);
    EXPECT_EQ(bytes[53157], 52);
    EXPECT_EQ(bytes[53160], 0xE2);  // -30
    // The holiday's third field is 16 bits wide, so -1 fills both byte 32 and byte 33.
    EXPECT_EQ(bytes[32], 0xFF);
    EXPECT_EQ(bytes[33], 0xFF);

    auto back = std::make_unique<TSettings>();
    UnpackSettings(*image, 104, *back);
    EXPECT_EQ(back->SunRiseSet[0].SunriseCorrect, -10);
    EXPECT_EQ(back->Locale.TimeZone.Hour, -5);
    EXPECT_EQ(back->Locale.Coordinates.Longitude.Minute, -30);
}

TEST(DeviceHeader, FilledFromTheDeviceInfo) {
    TDeviceHeader header;
    std::memset(&header, 0x55, sizeof header);
    TDeviceInfo info;
    info.Name = "ZK400-LONG-NAME-OVER-20";
    info.Version = 101;
    FillHeader(header, info);
    // Names longer than 20 characters are cut to fit the 20-byte field.
    EXPECT_EQ(std::string(header.Name.data(), 20), "ZK400-LONG-NAME-OVER");
    EXPECT_EQ(header.Version.Major, 1);
    EXPECT_EQ(header.Version.Minor, 1);
    EXPECT_EQ(+header.Size, 53179u);
    EXPECT_EQ(header.Date.Day, 0x55);  // the date is carried, never computed

    info.Name = "ZK400";
    info.Version = 100;
    // The version-100 header also writes the firmware date: day 17, month 3, then 2011 as 0xDB,
    // 0x07.
    BuildVersion100Header(header, info, {17, 3, 2011});
    const uint8_t expected[30] = {'Z', 'K', '4', '0', '0', 0, 0, 0,  0, 0,    0,    0,    0,    0, 0,
                                  0,   0,   0,   0,   0,   1, 0, 17, 3, 0xDB, 0x07, 0x82, 0xCF, 0, 0};
    EXPECT_EQ(std::memcmp(&header, expected, 30), 0);
}

TEST(DeviceHeader, FirmwareDateFromDays) {
    const struct {
        double days;
        TFirmwareDate date;
    } cases[] = {
        {2.0, {1, 1, 1900}},    {40619.75, {17, 3, 2011}}, {45351.0, {29, 2, 2024}},
        {-693593.0, {1, 1, 1}}, {-693594.0, {0, 0, 0}},    {1e300, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TFirmwareDate date = FirmwareDateFromDays(c.days);
        EXPECT_EQ(date.Day, c.date.Day) << c.days;
        EXPECT_EQ(date.Month, c.date.Month) << c.days;
        EXPECT_EQ(+date.Year, +c.date.Year) << c.days;
    }
}

}  // namespace
}  // namespace velor
