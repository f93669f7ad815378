/*
 * Checks a freshly started main window: its title, size, status line, language and default control
 * values, and each relay's default mode, entry count and zone letter. It then compares the
 * settings the form collects against MakeDefaultSettings(104) byte for byte. Finally it checks
 * that closing the window writes the ini file.
 */
#include <QApplication>
#include <cstring>

#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

TEST_F(MainFormTest, StartsWithItsLayoutAndCollectsTheDefaultConfiguration) {
    TMainForm& form = Start();
    EXPECT_EQ(form.windowTitle(), "Velor v. 01.04.1");
    EXPECT_EQ(form.size(), QSize(1001, 525));
    EXPECT_EQ(form.minimumSize(), QSize(1001, 525));
    EXPECT_EQ(form.StatusText(), "Port zamknięty.");
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_TRUE(Check("chbDetectCOMs")->isChecked());
    EXPECT_EQ(Combo("cbTZHour")->Text(), "+1");
    EXPECT_EQ(Combo("cbTZMinute")->Text(), "00");
    EXPECT_EQ(Spin("speLatitDegree")->Value(), 52);
    EXPECT_EQ(Spin("speLatitMinute")->Value(), 3);
    EXPECT_EQ(Spin("speLongitDegree")->Value(), 19);
    EXPECT_EQ(Spin("speLongitMinute")->Value(), 27);
    EXPECT_EQ(Find<QLabel>("lblTariff1")->text(), "Taryfa: B23");
    EXPECT_EQ(Find<QCheckBox>("chbAutoTimeChange")->text(), "Obsługa czasu letniego");
    EXPECT_EQ(Find<QGroupBox>("gbDateTime")->title(), "Data/czas:");
    EXPECT_FALSE(Find<QLabel>("lblDateTime")->text().isEmpty());
    EXPECT_TRUE(Find<QLabel>("lblDevDateTime")->text().isEmpty());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Radio(QStringLiteral("rgMode%1").arg(r))->ItemIndex(), 5) << r;
        EXPECT_EQ(Radio(QStringLiteral("rgMode%1").arg(r))->Count(), 9) << r;
        // Zones follow 'A' + r - 1, so relay 1 gets A, relay 2 gets B and relay 3 gets C.
        EXPECT_EQ(Combo(QStringLiteral("cbZone%1").arg(r))->Text(), QString(QChar('A' + r - 1)));
    }

    const auto expected = MakeDefaultSettings(104);
    // memcmp covers all sizeof(TSettings) bytes, padding included, so every byte of the form's
    // copy must equal the factory's.
    EXPECT_EQ(std::memcmp(&form.Settings(), expected.get(), sizeof(TSettings)), 0);
    // Byte by byte, for a readable failure.
    const auto* got = reinterpret_cast<const uint8_t*>(&form.Settings());
    const auto* want = reinterpret_cast<const uint8_t*>(expected.get());
    // When the memcmp fails, this loop reports only the first differing offset and then stops.
    for (size_t i = 0; i < sizeof(TSettings); ++i)
        if (got[i] != want[i]) {
            ADD_FAILURE() << "first difference at offset " << i << ": " << int(got[i])
                          << " != " << int(want[i]);
            break;
        }
    // Removing the ini first makes the existence check after close prove that closing wrote it.
    QFile::remove(IniPath());
    form.close();
    EXPECT_TRUE(QFile::exists(IniPath()));  // closing creates the file
}

}  // namespace
}  // namespace velor::test
