/*
 * Checks CompareConfigurations, which compares two device images, each tagged with a firmware
 * version, and returns differences that carry an area. DifferenceLine and WriteDifferences render
 * those differences as text in the loaded language. Each change case builds two default images,
 * changes B, and expects both the rendered lines and the area of every difference; the reversed
 * comparison must find as many differences. Other tests cover identical images for each version,
 * images tagged with different firmware versions, and the Polish texts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConfigCompare.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// Zeroing first makes any bytes that PackSettings leaves alone equal in both images of a
// comparison.
std::unique_ptr<TDeviceSettings> DefaultImage(int version) {
    auto image = std::make_unique<TDeviceSettings>();
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    PackSettings(*MakeDefaultSettings(version), version, *image);
    return image;
}

// Renders the differences in the order returned, so a whole comparison can be checked as strings
// in the loaded language.
std::vector<std::string> Lines(const std::vector<TConfigDifference>& differences) {
    std::vector<std::string> lines;
    for (const TConfigDifference& difference : differences) lines.push_back(DifferenceLine(difference));
    return lines;
}

// One bit per minute, minute m at bit m % 8 of byte m / 8, bounds inclusive; for example 12:00 is
// minute 720, bit 0 of byte 90.
void CloseMinutes(TPackedDay& day, int first, int last) {
    for (int minute = first; minute <= last; ++minute) day[minute / 8] |= uint8_t(1u << (minute % 8));
}

// A label for the trace, the change made to image B, the lines expected in order, and the area
// that every resulting difference must report.
struct TChangeCase {
    const char* Area;
    std::function<void(TDeviceSettings&)> Change;  // made to B
    std::vector<std::string> Lines;
    TCompareArea Expected = TCompareArea::OtherBytes;
};

// One change in each area, and what the comparison says about it.
TEST(ConfigCompare, OneChangeInEachArea) {
    // The expected texts are English, and the loaded language is global, so it is set before any
    // line is rendered.
    LoadLanguage(kEnglish);
    const TChangeCase cases[] = {
        {"header",
         [](TDeviceSettings& b) { std::memcpy(b.Header.Name.data(), "ZK400-B", 8); },
         {"Header and firmware, Device name: ZK400 in A, ZK400-B in B"},
         TCompareArea::Header},
        {"holiday row",
         [](TDeviceSettings& b) {
             // Row index 2 is shown as Holiday 3, so rows are numbered from one in the text; the
             // default is 1 May and the change gives 2 May.
             b.Holidays[2] = {hkFixed, 5, 2};
         },
         {"Holidays, Holiday 3: Fixed holiday: 01.05 in A, Fixed holiday: 02.05 in B"},
         TCompareArea::Holidays},
        {"holiday row emptied",
         [](TDeviceSettings& b) {
             // Emptying row index 9 shows as Holiday 10 with kind None and no date.
             b.Holidays[9] = {hkNone, 0, 0};
         },
         {"Holidays, Holiday 10: Moving holiday: Easter Sunday in A, None in B"},
         TCompareArea::Holidays},
        {"sync output",
         [](TDeviceSettings& b) { b.SyncOut.HourInt = 13; },
         {"Synchronization output, Hour: 12 in A, 13 in B"},
         TCompareArea::SyncOut},
        {"summer time",
         [](TDeviceSettings& b) { b.AutoTimeChange = 0; },
         {"Daylight time adjust, on in A, off in B"},
         TCompareArea::SummerTime},
        {"tariff identifier",
         [](TDeviceSettings& b) { b.TariffDef.Id[2] = '4'; },
         {"TOU, \"B23\" in A, \"B24\" in B"},
         TCompareArea::TariffId},
        {"table of a day kind",
         [](TDeviceSettings& b) { b.TariffDef.When = 0x16; },
         {"TOU tables, Holidays: Table 2 in A, Table 3 in B"},
         TCompareArea::TariffTables},
        {"zones grouped into ranges",
         [](TDeviceSettings& b) {
             // Months 3 to 5 and hours 6 to 9 of table index 1 come out as the single range "Table
             // 2, Apr-Jun 06:00-09:59", so neighbouring cells with the same change are grouped.
             for (int m = 3; m < 6; ++m)
                 for (int h = 6; h < 10; ++h) b.TariffDef.Tables[1][m][h] = 'D';
         },
         {"TOU tables, Table 2, Apr-Jun 06:00-09:59: C in A, D in B"},
         TCompareArea::TariffTables},
        {"relay mode",
         [](TDeviceSettings& b) { b.Mode[1] = rmWeekly; },
         {"Relay 2, Mode: According to TOU in A, Weekly in B", "Relay 2, Close in tariff: B in A, - in B"},
         TCompareArea::Relay},
        {"relay parameter",
         [](TDeviceSettings& b) { b.TariffDef.Relays[0].Zone = 'C'; },
         {"Relay 1, Close in tariff: A in A, C in B"},
         TCompareArea::Relay},
        {"relay parameter under another caption",
         [](TDeviceSettings& b) { b.TariffDef.Relays[0].Inverted = 1; },
         {"Relay 1, Close in tariff: A in A, Open in tariff: A in B", "Relay 1, - in A, [x] Inverted in B"},
         TCompareArea::Relay},
        {"schedule",
         [](TDeviceSettings& b) {
             // Relay index 1, month indexes 6 to 8 and day index 5 become "Jul-Sep Sat"; the
             // fifteen minutes closed only in B form one range.
             for (int m = 6; m < 9; ++m) CloseMinutes(b.Relays[1][m][5], 12 * 60, 12 * 60 + 14);
         },
         {"Relay 2, Jul-Sep Sat: closed 12:00-12:14 only in B"},
         TCompareArea::Relay},
        {"schedule both ways",
         [](TDeviceSettings& b) {
             // Byte 7 * 60 / 8 = 52 covers minutes 416 to 423, 06:56 to 07:03, yet only 07:00 to
             // 07:03 is reported, so in the default schedule the earlier four minutes were already
             // open.
             b.Relays[0][0][0][7 * 60 / 8] = 0;  // 06:56-07:03 open
             // A single closed minute is still written as a range, 20:00-20:00, and both
             // directions share one line.
             CloseMinutes(b.Relays[0][0][0], 20 * 60, 20 * 60);
         },
         {"Relay 1, Jan Mon: closed 07:00-07:03 only in A, closed 20:00-20:00 only in B"},
         TCompareArea::Relay},
        {"locale",
         [](TDeviceSettings& b) { b.Locale.TimeZone.Hour = 2; },
         {"Regional settings, Time zone: +1 hours 00 min. in A, +2 hours 00 min. in B"},
         TCompareArea::Locale},
        {"display",
         [](TDeviceSettings& b) { b.DisplaySettings.Mode = 1; },
         {"Display, Mode: Normal brightness in A, Low brightness in B"},
         TCompareArea::Display},
        // Relay 1 is not alternating: its periods are bytes no item tells.
        {"other bytes",
         [](TDeviceSettings& b) {
             // With relay 1 not alternating, nothing describes Cyclic[0], so it appears only as a
             // byte range; the next case likewise shows that name bytes after its end are reported
             // as bytes, not as a name change.
             b.Cyclic[0] = {0xEEEE, 0xEEEE};
         },
         {"bytes 1267-1270 differ"},
         TCompareArea::OtherBytes},
        {"other bytes of a name after its end",
         [](TDeviceSettings& b) { b.Header.Name[19] = 'x'; },
         {"bytes 19 differ"},
         TCompareArea::OtherBytes},
    };
    // A stays the default while each case builds a fresh B, so no change carries over into the
    // next case.
    const auto a = DefaultImage(104);
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Area);
        auto b = DefaultImage(104);
        c.Change(*b);
        const std::vector<TConfigDifference> differences = CompareConfigurations({*a, 104}, {*b, 104});
        EXPECT_EQ(Lines(differences), c.Lines);
        for (const TConfigDifference& difference : differences) EXPECT_EQ(difference.Area, c.Expected);
        // Compared the other way round, A and B change places.
        const std::vector<TConfigDifference> back = CompareConfigurations({*b, 104}, {*a, 104});
        EXPECT_EQ(back.size(), differences.size());
    }
}

TEST(ConfigCompare, IdenticalConfigurations) {
    // For every supported version, two images packed from the same defaults give no differences.
    for (int version : {100, 101, 102, 103, 104}) {
        SCOPED_TRACE(version);
        const auto a = DefaultImage(version);
        const auto b = DefaultImage(version);
        EXPECT_TRUE(CompareConfigurations({*a, version}, {*b, version}).empty());
    }
    LoadLanguage(kPolish);
    std::ostringstream out;
    // An empty list is written as a single sentence, in the loaded language, saying the
    // configurations are identical.
    WriteDifferences(out, {});
    EXPECT_EQ(out.str(), "Konfiguracje są identyczne.\n");
}

// The same bytes tagged 01.04 and 01.03 differ only in the firmware line. A 01.01 image against a
// 01.04 one also differs in header version and size, 53179 against 53184 bytes, and its missing
// display group is reported as only in B.
TEST(ConfigCompare, FirmwareVersionsAndTheGroupsOnlyOneCarries) {
    LoadLanguage(kEnglish);
    const auto a = DefaultImage(104);
    const auto b = DefaultImage(104);
    EXPECT_EQ(Lines(CompareConfigurations({*a, 104}, {*b, 103})),
              (std::vector<std::string>{"Header and firmware, Firmware: 01.04 in A, 01.03 in B"}));
    const auto old = DefaultImage(101);
    EXPECT_EQ(Lines(CompareConfigurations({*old, 101}, {*b, 104})),
              (std::vector<std::string>{"Header and firmware, Firmware: 01.01 in A, 01.04 in B",
                                        "Header and firmware, Version: 01.01 in A, 01.04 in B",
                                        "Header and firmware, Size: 53179 in A, 53184 in B",
                                        "Display, only in B"}));
}

TEST(ConfigCompare, TextsInPolish) {
    LoadLanguage(kPolish);
    const auto a = DefaultImage(104);
    auto b = DefaultImage(104);
    // The relay change is made first, yet the summer time line is written first, so the output
    // follows the order of areas rather than the order of edits.
    for (int m = 6; m < 9; ++m) CloseMinutes(b->Relays[1][m][5], 12 * 60, 12 * 60 + 14);
    b->AutoTimeChange = 0;
    std::ostringstream out;
    WriteDifferences(out, CompareConfigurations({*a, 104}, {*b, 104}));
    EXPECT_EQ(out.str(),
              "Obsługa czasu letniego, włączona w A, wyłączona w B\n"
              "Przekaźnik 2, Lip-Wrz Sob: załączony 12:00-12:14 tylko w B\n");
}

}  // namespace
}  // namespace velor
