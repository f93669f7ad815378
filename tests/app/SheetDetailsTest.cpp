#include <gtest/gtest.h>

#include <string>

#include "app/SheetDetails.h"

namespace velor {
namespace {

TEST(SheetDetails, OwnSectionWrittenAndReadBackKeepingTheRest) {
    TIniFile ini = TIniFile::Parse("[Main]\r\nComPort='COM 2'\r\n[Sheet]\r\nCustomer=Old\r\n");
    EXPECT_EQ(ReadSheetDetails(ini), (TSheetDetails{"", "Old", ""}));
    // Quotes and blanks inside a field survive; an emptied field loses its key.
    const TSheetDetails details{"Szkoła \"Pod Dębem\", ul. Lipowa 3", "", "J. Nowak 'Elektro'"};
    WriteSheetDetails(ini, details);
    EXPECT_EQ(ini.Serialize(),
              "[Main]\r\nComPort='COM 2'\r\n[Sheet]\r\nSite=\"Szkoła \"Pod Dębem\", ul. Lipowa 3\"\r\n"
              "Installer=\"J. Nowak 'Elektro'\"\r\n");
    EXPECT_EQ(ReadSheetDetails(ini), details);
}

TEST(SheetDetails, AFieldIsOneLineOfLimitedLength) {
    struct Case {
        std::string in, out;
    };
    const std::string eighty(80, 'x');
    const Case cases[] = {
        {"  Hala\tA\r\nwejście 2  ", "Hala A  wejście 2"},
        {eighty + "yz", eighty},
        {std::string(79, 'x') + "ąb", std::string(79, 'x') + "ą"},  // counted in characters, not bytes
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetDetailText(c.in), c.out) << c.in;
    const TIniFile ini = TIniFile::Parse("[sheet]\nsite=" + eighty + "more\n");
    EXPECT_EQ(ReadSheetDetails(ini).Site, eighty);
}

// Loads live beside the site fields: a file without them reads as no load, a value
// that is not a whole number of watts in range is ignored, and no load writes no key.
TEST(SheetDetails, WattsRememberedWithTheSiteFields) {
    TIniFile ini = TIniFile::Parse("[Sheet]\r\nSite=Hala\r\n");
    EXPECT_EQ(ReadSheetDetails(ini).Watts, (TRelayWatts{0, 0, 0}));
    TSheetDetails details{"Hala", "", "", {60, 0, 1000000}};
    WriteSheetDetails(ini, details);
    EXPECT_EQ(ini.Serialize(), "[Sheet]\r\nSite=Hala\r\nWatts1=60\r\nWatts3=1000000\r\n");
    EXPECT_EQ(ReadSheetDetails(ini), details);
    details.Watts = {0, 0, 0};
    WriteSheetDetails(ini, details);
    EXPECT_EQ(ini.Serialize(), "[Sheet]\r\nSite=Hala\r\n");

    const struct {
        const char* value;
        int watts;
    } cases[] = {{"75", 75}, {"'75'", 75}, {"abc", 0}, {"-5", 0}, {"12.5", 0}, {"1000001", 0}, {"", 0}};
    for (const auto& c : cases) {
        const TIniFile read = TIniFile::Parse(std::string("[sheet]\nwatts2=") + c.value + "\nwatts1=7\n");
        EXPECT_EQ(ReadSheetDetails(read).Watts, (TRelayWatts{7, c.watts, 0})) << c.value;
    }
}

}  // namespace
}  // namespace velor
