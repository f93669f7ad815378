/*
 * Checks WithMnemonic, which returns the text with an ampersand before one letter and appends that
 * letter, lowercased, to the taken string it gets by reference. The first letter of a word wins
 * over inner letters, literal ampersands come back doubled, and text whose letters are all taken
 * comes back unchanged.
 */
#include <gtest/gtest.h>

#include "ui/widgets/Mnemonics.h"

namespace velor {
namespace {

TEST(Mnemonics, FreeLettersWordStartsFirst) {
    struct Case {
        const char* text;
        const char* takenBefore;
        const char* expected;
        const char* takenAfter;
    };
    const Case cases[] = {
        {"Odczyt z pliku", "", "&Odczyt z pliku", "o"},
        {"Odczyt z pliku", "o", "Odczyt &z pliku", "oz"},
        {"Odczyt z pliku", "ozp", "O&dczyt z pliku", "ozpd"},
        {"Wschód & zachód", "wz", "W&schód && zachód", "wzs"},
        {"Ab", "ab", "Ab", "ab"},
        {"Łąka", "", "&Łąka", "ł"},
    };
    for (const Case& c : cases) {
        // Each case starts from its own taken string, so the cases do not depend on each other's
        // order.
        QString taken = QString::fromUtf8(c.takenBefore);
        EXPECT_EQ(WithMnemonic(QString::fromUtf8(c.text), taken).toStdString(), c.expected) << c.text;
        EXPECT_EQ(taken.toStdString(), c.takenAfter) << c.text;
    }
}

}  // namespace
}  // namespace velor
