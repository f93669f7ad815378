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

}  // namespace
}  // namespace velor
