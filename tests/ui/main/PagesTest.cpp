// A relay page and the general page, each on a document of its own and without a
// main window: what the user does on a page reaches the document at once, and what
// the document holds is what the page shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "support/KeyInput.h"
#include "ui/main/GeneralPage.h"
#include "ui/main/RelayPage.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

class PageTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLanguage(kPolish); }

    template <class W = QWidget>
    W* Find(QWidget* page, const char* name) const {
        auto* widget = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A click on a radio group's entry, as the user makes it (wherever a group just
    // shown is laid out).
    void Click(QWidget* page, const char* group, int position) {
        QRadioButton* button = Find<TRadioGroup>(page, group)->Button(position);
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // A number typed over a spin box's text, ended by leaving the box.
    void Type(QWidget* page, const char* spin, const QString& number) {
        TSpinEdit* field = Find<TSpinEdit>(page, spin);
        field->setFocus();
        field->selectAll();
        test::TypeText(field, number);
        emit field->editingFinished();
    }
    // An entry of a list chosen as the user chooses it.
    void Pick(QWidget* page, const char* combo, const QString& text) {
        auto* list = Find<TComboList>(page, combo);
        ASSERT_GE(list->SelectText(text), 0) << text.toStdString();
        emit list->Change();
    }

    TConfigDocument document;
};

class RelayPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page = std::make_unique<TRelayPage>(2);
        page->ApplyLanguage();
        page->Bind(document, [] { return QDate(2026, 3, 14); });
        page->resize(900, 500);
        page->show();
    }
    std::unique_ptr<TRelayPage> page;
};

TEST_F(RelayPageTest, ShowsItsRelayOfTheDocument) {
    EXPECT_EQ(Find<TRadioGroup>(page.get(), "rgMode2")->ItemIndex(), kModePositionTariff);
    EXPECT_EQ(Find<TComboList>(page.get(), "cbZone2")->Text(), QStringLiteral("B"));
    EXPECT_TRUE(Find(page.get(), "gbTariff2")->isVisible());
    // Any change of the document, undo included, is shown.
    document.Change([](TSettings& s) {
        s.Mode[1] = rmRandom;
        s.Random[1] = {3, 9, 4, 8};
    });
    EXPECT_EQ(Find<TRadioGroup>(page.get(), "rgMode2")->ItemIndex(), kModePositionRandom);
    EXPECT_TRUE(Find(page.get(), "gbRandom2")->isVisible());
    EXPECT_FALSE(Find(page.get(), "gbTariff2")->isVisible());
    EXPECT_EQ(Find<TSpinEdit>(page.get(), "spePeriodOnMax2")->value(), 9);
    document.Undo();
    EXPECT_EQ(Find<TRadioGroup>(page.get(), "rgMode2")->ItemIndex(), kModePositionTariff);
    // A zone no entry shows selects none, and the document keeps it.
    document.Change([](TSettings& s) { s.TariffDef.Relays[1].Zone = 'E'; });
    EXPECT_EQ(Find<TComboList>(page.get(), "cbZone2")->ItemIndex(), -1);
    EXPECT_EQ(document.Settings().TariffDef.Relays[1].Zone, 'E');
}

TEST_F(RelayPageTest, EditsGoIntoTheDocumentAtOnce) {
    // The mode goes to the relays linked with this one: all, at the start.
    Click(page.get(), "rgMode2", kModePositionAlternating);
    EXPECT_EQ(document.Settings().Mode,
              (std::array<uint8_t, 3>{rmAlternating, rmAlternating, rmAlternating}));
    Type(page.get(), "spePeriodOn2", QStringLiteral("120"));
    EXPECT_EQ(int(document.Settings().Cyclic[1].PeriodOn), 120);
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 1);
    // The number typed digit by digit is one step; the mode is one more.
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[1].PeriodOn), 1);
    EXPECT_EQ(Find<TSpinEdit>(page.get(), "spePeriodOn2")->value(), 1);
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.IsModified());

    Click(page.get(), "rgMode2", kModePositionTariff);
    Pick(page.get(), "cbZone2", QStringLiteral("Brak"));
    EXPECT_EQ(document.Settings().TariffDef.Relays[1].Zone, 0);
    QTest::mouseClick(Find<QCheckBox>(page.get(), "chbInverted2"), Qt::LeftButton);
    EXPECT_EQ(document.Settings().TariffDef.Relays[1].Inverted, 1);
    EXPECT_EQ(Find<QLabel>(page.get(), "lblZone2")->text(), QStringLiteral("Rozwarty w strefie:"));
}

TEST_F(RelayPageTest, ControlPulseComesAndGoesWithTheFirmware) {
    auto* modes = Find<TRadioGroup>(page.get(), "rgMode2");
    EXPECT_EQ(modes->Count(), kModeCountWithPulse);
    Click(page.get(), "rgMode2", kModePositionPulse);
    EXPECT_TRUE(Find(page.get(), "gbControlPulse2")->isVisible());
    Click(page.get(), "rgPulseMode2", 1);  // every quarter
    EXPECT_EQ(int(document.Settings().RelaySync[1].Mode), 2);
    EXPECT_EQ(int(document.Settings().RelaySync[1].Hour), kQuarterlyPulseHour);
    EXPECT_FALSE(Find(page.get(), "spePulseHour2")->isVisible());

    document.SetVersion(100);
    EXPECT_EQ(modes->Count(), kModeCountWithoutPulse);
    EXPECT_EQ(modes->ItemIndex(), InactivePosition(kModeCountWithoutPulse));
    EXPECT_FALSE(Find(page.get(), "gbControlPulse2")->isVisible());
    document.Undo();
    EXPECT_EQ(modes->Count(), kModeCountWithPulse);
    EXPECT_EQ(modes->ItemIndex(), kModePositionPulse);
}

class GeneralPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page = std::make_unique<TGeneralPage>();
        page->ApplyLanguage();
        page->Bind(document);
        page->resize(1000, 500);
        page->show();
    }
    std::unique_ptr<TGeneralPage> page;
};

TEST_F(GeneralPageTest, SyncOutputHourAndIntervalShareTheirByte) {
    EXPECT_EQ(Find<TRadioGroup>(page.get(), "rgSyncMode")->ItemIndex(), kSyncPositionOnceADay);
    Type(page.get(), "spePulseHour", QStringLiteral("7"));
    EXPECT_EQ(int(document.Settings().SyncOut.HourInt), 7);
    // The interval the list shows becomes the byte with its mode, and back.
    Click(page.get(), "rgSyncMode", kSyncPositionInterval);
    EXPECT_EQ(int(document.Settings().SyncOut.HourInt), 15);
    Pick(page.get(), "cbPulseInterval", QStringLiteral("30"));
    EXPECT_EQ(int(document.Settings().SyncOut.HourInt), 30);
    Click(page.get(), "rgSyncMode", kSyncPositionOnceADay);
    EXPECT_EQ(int(document.Settings().SyncOut.HourInt), 7);
    EXPECT_FALSE(Find(page.get(), "cbPulseInterval")->isVisible());
}

TEST_F(GeneralPageTest, LocaleEditsAndTheCoordinateRules) {
    Pick(page.get(), "cbTZHour", QStringLiteral("-5"));
    EXPECT_EQ(int(document.Settings().Locale.TimeZone.Hour), -5);
    // At a pole the minutes go to 0 and the box is off.
    Type(page.get(), "speLatitDegree", QStringLiteral("90"));
    const TCoordinate pole = document.Settings().Locale.Coordinates.Latitude;
    EXPECT_EQ(int(pole.Degree), 90);
    EXPECT_EQ(int(pole.Minute), 0);
    EXPECT_FALSE(Find(page.get(), "speLatitMinute")->isEnabled());
    // At zero degrees the minutes carry the sign.
    Type(page.get(), "speLongitDegree", QStringLiteral("0"));
    Type(page.get(), "speLongitMinute", QStringLiteral("-30"));
    EXPECT_EQ(int(TCoordinate(document.Settings().Locale.Coordinates.Longitude).Minute), -30);
    // The locale and display groups go with a firmware that lacks them.
    document.SetVersion(100);
    EXPECT_FALSE(Find(page.get(), "gbLocale")->isVisible());
    EXPECT_FALSE(Find(page.get(), "gbDisplay")->isVisible());
}

}  // namespace
}  // namespace velor
