/*
 * Tests the pure helpers of the tariff model. These cover packing a table per day kind into the
 * When byte, zone keys and colours, editor texts in both languages, storing the identifier,
 * Windows-1250 conversion, and the folder, filter and extension rules of the file dialog. Several
 * tests switch to English through the global language state, so the fixture loads Polish before
 * and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/FileDialogRules.h"
#include "i18n/Languages.h"
#include "tariff/TariffModel.h"

namespace velor {
namespace {

class TariffModelTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLanguage(kPolish); }
    void TearDown() override { LoadLanguage(kPolish); }
};

// Each day kind owns two bits of When. Working days use bits 7–6, Saturdays 5–4, Sundays 3–2 and
// holidays 1–0. TariffTableFor returns the table as a zero-based index.
TEST_F(TariffModelTest, WhenBitPairsGiveOneTablePerKind) {
    // 0xE4 = 11 10 01 00: working days table 4, Saturdays 3, Sundays 2, holidays 1.
    EXPECT_EQ(TariffTableFor(0xE4, dkWorkingDays), 3);
    EXPECT_EQ(TariffTableFor(0xE4, dkSaturdays), 2);
    EXPECT_EQ(TariffTableFor(0xE4, dkSundays), 1);
    EXPECT_EQ(TariffTableFor(0xE4, dkHolidays), 0);

    // TDayKindChecks is indexed [table][kind], zero-based on both axes.
    TDayKindChecks expected{};
    expected[3][dkWorkingDays] = expected[2][dkSaturdays] = expected[1][dkSundays] = expected[0][dkHolidays] =
        true;
    EXPECT_EQ(ChecksFromWhen(0xE4), expected);
    // Every byte gives exactly one table per kind, so all 256 values survive the round trip.
    for (int when = 0; when < 256; ++when) EXPECT_EQ(WhenFromChecks(ChecksFromWhen(uint8_t(when))), when);
}

TEST_F(TariffModelTest, WhenFromChecksTakesHighestTableAndTable1ForNone) {
    TDayKindChecks checks{};
    checks[0][dkWorkingDays] = true;
    checks[2][dkWorkingDays] = true;  // two tables for one kind: table 3 wins
    checks[1][dkSaturdays] = true;
    checks[3][dkHolidays] = true;  // Sundays unassigned: table 1
    // Working days → index 2, Saturdays → 1, Sundays → 0 and holidays → 3, so the result is 128 +
    // 16 + 0 + 3 = 147.
    EXPECT_EQ(WhenFromChecks(checks), 2 * 64 + 1 * 16 + 0 * 4 + 3);
    EXPECT_EQ(WhenFromChecks(TDayKindChecks{}), 0);
    // Sundays have no table checked, so not every kind is assigned until one is added.
    EXPECT_FALSE(AllDayKindsAssigned(checks));
    checks[0][dkSundays] = true;
    EXPECT_TRUE(AllDayKindsAssigned(checks));
    EXPECT_FALSE(AllDayKindsAssigned(TDayKindChecks{}));
}

TEST_F(TariffModelTest, DayKindLabelsListKindsInOrder) {
    // 0x15 = 00 01 01 01 puts working days in table 1 and the other three kinds in table 2. Table
    // 3 gets none, so its label ends at the colon.
    const TDayKindChecks defaults = ChecksFromWhen(0x15);
    EXPECT_EQ(DayKindLabel(1, defaults), "Tabela 1 obowiązuje w dni: Robocze");
    EXPECT_EQ(DayKindLabel(2, defaults), "Tabela 2 obowiązuje w dni: Soboty Niedziele Święta");
    EXPECT_EQ(DayKindLabel(3, defaults), "Tabela 3 obowiązuje w dni:");
    LoadLanguage(kEnglish);
    EXPECT_EQ(DayKindLabel(2, defaults), "Table 2 applies for: Saturdays Sundays Holidays");
    // 0x00 puts every kind in table 1, listed in the fixed order working days, Saturdays, Sundays,
    // holidays.
    EXPECT_EQ(DayKindLabel(1, ChecksFromWhen(0x00)),
              "Table 1 applies for: Working Saturdays Sundays Holidays");
}

// Only a–d, in either case, give a zone and a colour. Digits, other letters, NUL and non-ASCII
// keys give 0 and no colour.
TEST_F(TariffModelTest, ZoneKeysAndColours) {
    const struct {
        char32_t key;
        char zone;
        std::optional<uint32_t> color;
    } cases[] = {
        {'a', 'A', 0x0080C0},    {'A', 'A', 0x0080C0},   {'b', 'B', 0x8080FF},   {'B', 'B', 0x8080FF},
        {'c', 'C', 0xA6D2FF},    {'C', 'C', 0xA6D2FF},   {'d', 'D', 0x00CCCC},   {'D', 'D', 0x00CCCC},
        {'e', 0, std::nullopt},  {'E', 0, std::nullopt}, {'0', 0, std::nullopt}, {0, 0, std::nullopt},
        {U'ą', 0, std::nullopt}, {'@', 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneForKey(c.key), c.zone) << uint32_t(c.key);
        EXPECT_EQ(ZoneColor(c.key), c.color) << uint32_t(c.key);
    }
}

TEST_F(TariffModelTest, EditorTexts) {
    // The number selects the zone letter, A for 1 up to D for 4.
    EXPECT_EQ(ZoneItemCaption(1), "A - Strefa 1");
    EXPECT_EQ(ZoneItemCaption(4), "D - Strefa 4");
    EXPECT_EQ(MonthName(1), "Styczeń");
    // MonthName is 1-based; 0 and 13 fall outside and give an empty string.
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
    EXPECT_EQ(TariffCaptionText("B23"), "Taryfa - B23");
    EXPECT_EQ(TariffGroupCaptionText("B23"), "Wg taryfy: B23");
    EXPECT_EQ(TariffLabelText("B23"), "Taryfa: B23");
    LoadLanguage(kEnglish);
    EXPECT_EQ(ZoneItemCaption(2), "B - Tariff 2");
    EXPECT_EQ(MonthName(12), "December");
    EXPECT_EQ(TariffCaptionText("X1"), "TOU - X1");
    EXPECT_EQ(TariffLabelText("X1"), "TOU: X1");
}

// The identifier field holds 5 bytes. Longer input is cut to five, and shorter input is padded
// with zero bytes. TariffIdBytes stops at the first zero byte, or takes all five when there is
// none.
TEST_F(TariffModelTest, IdentifierIsCutToFiveAndZeroPadded) {
    TTariff tariff = DefaultTariff();
    EXPECT_EQ(StoreTariffId(tariff, "ABCDEFG"), "ABCDE");
    EXPECT_EQ(std::string(tariff.Id.data(), 5), "ABCDE");
    EXPECT_EQ(TariffIdBytes(tariff), "ABCDE");  // no zero byte: all five
    EXPECT_EQ(StoreTariffId(tariff, "T7"), "T7");
    EXPECT_EQ(std::string(tariff.Id.data(), 5), std::string("T7\0\0\0", 5));
    EXPECT_EQ(TariffIdBytes(tariff), "T7");
    StoreTariffId(tariff, "");
    EXPECT_EQ(std::string(tariff.Id.data(), 5), std::string(5, '\0'));
}

TEST_F(TariffModelTest, Windows1250ForPolishLetters) {
    const std::string polish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    // The same 18 letters in the same order, as single Windows-1250 bytes.
    const std::string bytes = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_EQ(Utf8ToCp1250(polish), bytes);
    EXPECT_EQ(Cp1250ToUtf8(bytes), polish);
    EXPECT_EQ(Utf8ToCp1250("B23 €"), "B23 \x80");
    // Outside the set, and malformed or cut UTF-8, become '?'.
    EXPECT_EQ(Utf8ToCp1250("x中y"), "x?y");
    // The literal is split so that 'b' is not read as part of the \xFF hex escape. \xFF is never
    // valid UTF-8, and \xC5 at the end lacks its continuation byte.
    EXPECT_EQ(Utf8ToCp1250("a\xFF"
                           "b\xC5"),
              "a?b?");
    // All 256 byte values must round-trip from Windows-1250 to UTF-8 and back.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(one)), one) << b;
    }
}

// The tariff folder of the language when it exists, else the program folder: a
// missing folder's name must never become the file name.
TEST_F(TariffModelTest, DialogFolderFollowsLanguageAndExistence) {
    // The process id keeps the folder unique per run. Only the English tariff folder name, TOU, is
    // created, so the Polish name must fall back to the program folder.
    const std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("velor-tariff-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(program / "TOU");
    const std::string root = program.generic_string() + "/";  // as Qt hands folders over
    EXPECT_EQ(DialogFolder(root, sTariffFolder), root);
    LoadLanguage(kEnglish);
    EXPECT_EQ(DialogFolder(root, sTariffFolder), root + "TOU");
    std::filesystem::remove_all(program);
}

// Each description|pattern pair becomes "description (patterns)", and pairs are joined with ";;".
// A description that already ends with its pattern in parentheses is left as is. Semicolons
// between patterns become spaces, and text without a pattern passes through unchanged.
TEST_F(TariffModelTest, FiltersBecomeQtFilters) {
    const struct {
        std::string_view vcl, qt;
    } cases[] = {
        {"Taryfy (*.tfa)|*.tfa", "Taryfy (*.tfa)"},
        {"TOUs (*.tfa)|*.tfa", "TOUs (*.tfa)"},
        {"Tariffs|*.tfa", "Tariffs (*.tfa)"},
        {"Tariffs|*.tfa|All|*.*", "Tariffs (*.tfa);;All (*.*)"},
        {"Both|*.tfa;*.ksc", "Both (*.tfa *.ksc)"},
        {"Only description", "Only description"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogFilter(c.vcl), c.qt) << c.vcl;
    EXPECT_EQ(DialogFilter(Text(sTariffFilter)), "Taryfy (*.tfa)");
}

// An extension is added only when the file name has none. A dot in a folder name does not count,
// and a different extension such as .ksc is kept.
TEST_F(TariffModelTest, DefaultExtensionOnlyWithoutOne) {
    EXPECT_EQ(WithDefaultExtension("/tmp/x/name", kTariffExtension), "/tmp/x/name.tfa");
    EXPECT_EQ(WithDefaultExtension("/tmp/x/name.tfa", kTariffExtension), "/tmp/x/name.tfa");
    EXPECT_EQ(WithDefaultExtension("/tmp/x/name.ksc", kTariffExtension), "/tmp/x/name.ksc");
    EXPECT_EQ(WithDefaultExtension("/tmp/x.d/name", kTariffExtension), "/tmp/x.d/name.tfa");
}

}  // namespace
}  // namespace velor
