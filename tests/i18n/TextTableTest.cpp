/*
 * Tests the global text table. Text returns entries for the language loaded last, TextName gives
 * each entry's identifier, and FormatText fills placeholders. LoadLanguage changes state shared by
 * every test in the process, so each test loads the language it checks rather than relying on test
 * order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "i18n/Languages.h"

namespace velor {
namespace {

// Read before main, so no test can have loaded a language yet.
const bool kEmptyBeforeFirstLoad = [] {
    // This lambda runs during static initialisation, before main. It must see every entry empty
    // and CurrentLanguage reporting Polish.
    for (int id = 0; id < kTextCount; ++id)
        if (!Text(static_cast<TextId>(id)).empty()) return false;
    return CurrentLanguage() == kPolish;
}();

TEST(TextTable, EntriesAreEmptyBeforeTheFirstLoad) {
    EXPECT_TRUE(kEmptyBeforeFirstLoad);
}

TEST(TextTable, HasAllEntriesWithDistinctNames) {
    std::set<std::string_view> names;
    for (int id = 0; id < kTextCount; ++id) {
        const std::string_view name = TextName(static_cast<TextId>(id));
        // Every name starts with 's' followed by more characters. A set size equal to kTextCount
        // then shows that no two entries share a name.
        EXPECT_TRUE(name.size() > 1 && name[0] == 's') << id;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kTextCount));
    EXPECT_EQ(TextName(sTryAgain), "sTryAgain");
    EXPECT_EQ(TextName(sMovingHolidayLabel), "sMovingHolidayLabel");
}

TEST(TextTable, EveryEntryHasATextInBothLanguages) {
    for (const int language : {kPolish, kEnglish}) {
        LoadLanguage(language);
        for (int id = 0; id < kTextCount; ++id)
            EXPECT_FALSE(Text(static_cast<TextId>(id)).empty()) << TextName(static_cast<TextId>(id));
    }
}

TEST(TextTable, TextsKeptExactlyWithTheirQuirks) {
    struct Case {
        TextId id;
        const char* polish;
        const char* english;
    };
    // Expected strings compare exactly, including trailing backslashes, trailing spaces and
    // punctuation. sDateOutOfRange expects the same Polish sentence in both languages.
    const Case cases[] = {
        {sTariffFolder, "Taryfy\\", "TOU\\"},
        {sConfigFolder, "Konfiguracje\\", "Configuration\\"},
        {sErrorCode, "Kod błędu: ", "Error code: "},
        {sDateOutOfRange, "Data poza dopuszczalnym zakresem!", "Data poza dopuszczalnym zakresem!"},
        {sWriteResponseRetry, "Żądanie ponowienia odpowiedzi na zapis %d/%d próba %d...",
         "Request for writing response on %d/%d. Try %d...???"},
        {sHintCtrlRight, "Ctrl + prawy klawisz myszy - odznaczanie", "Ctrl + rigft mouse button - unselect"},
        {sNoZoneSelected, "Nie wybrano sygnalizowanej strefy dla żadnego z przekaźników!",
         "Tariff for any of the relays not selected !"},
        {sPolarityPositive, "Pozytywny:", "Positive:"},
        {sMovingHolidayLabel, "Święto ruchome:", "Moving holiday:"},
        {sTryAgain, "Czy spróbować ponownie?", "Would you like to try again?"},
    };
    // The two languages are loaded alternately for each case, so a text left over from the
    // previous load shows up as a mismatch.
    for (const auto& c : cases) {
        LoadLanguage(kPolish);
        EXPECT_EQ(Text(c.id), c.polish) << TextName(c.id);
        LoadLanguage(kEnglish);
        EXPECT_EQ(Text(c.id), c.english) << TextName(c.id);
    }
}

TEST(TextTable, MovingHolidayLabelIsDerivedAtEachLoad) {
    // The order English, Polish, English catches a label derived only once: each load must yield
    // sMovingHoliday followed by a colon.
    for (const int language : {kEnglish, kPolish, kEnglish}) {
        LoadLanguage(language);
        EXPECT_EQ(Text(sMovingHolidayLabel), Text(sMovingHoliday) + ":");
    }
}

TEST(TextTable, OtherIndexChangesNothing) {
    LoadLanguage(kEnglish);
    // Indices that name neither language leave the current language and every text unchanged. This
    // is checked once with English loaded and once with Polish.
    for (const int index : {7, 5, 2, -1}) {
        LoadLanguage(index);
        EXPECT_EQ(CurrentLanguage(), kEnglish);
        EXPECT_EQ(Text(sErrorCaption), "Error");
        EXPECT_EQ(Text(sMovingHolidayLabel), "Moving holiday:");
    }
    LoadLanguage(kPolish);
    LoadLanguage(5);
    EXPECT_EQ(CurrentLanguage(), kPolish);
    EXPECT_EQ(Text(sErrorCaption), "Błąd");
}

TEST(TextTable, Formatting) {
    LoadLanguage(kPolish);
    // Given an id and a number, FormatText fills that entry. Given a list of strings, it fills the
    // placeholders in order, so "%d/%d próba %d" with 3, 208 and 2 gives "3/208 próba 2". An empty
    // list leaves a text without placeholders as it is.
    EXPECT_EQ(FormatText(sRelayPartial, 2), "Przekaźnik 2 - kwadrans częściowo zaznaczony");
    EXPECT_EQ(FormatText(Text(sWriteResponseRetry), {"3", "208", "2"}),
              "Żądanie ponowienia odpowiedzi na zapis 3/208 próba 2...");
    EXPECT_EQ(FormatText(Text(sZoneItem), {"A", "1"}), "A - Strefa 1");
    LoadLanguage(kEnglish);
    EXPECT_EQ(FormatText(sRelayPartial, 2), "Relay 2 - quarter partially selected");
    EXPECT_EQ(FormatText(Text(sErrorCode), {}), "Error code: ");
}

}  // namespace
}  // namespace velor
