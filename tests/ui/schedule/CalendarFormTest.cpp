/*
 * Tests the calendar dialog: the holiday rows it builds from a holiday table, how each row's type
 * decides which fields show, and how StoreRows writes the rows back, including odd input such as
 * an unknown kind byte, a moving holiday with no feast chosen, 31 February and an emptied day
 * field. Row widgets carry 1-based numbers in their names while the table is 0-based, so row 3 is
 * Holidays[2]. Tests that go through the modal Edit drive the open window from a zero-delay timer
 * and check the table after Edit returns. The fixture loads Polish and the default holidays before
 * each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "i18n/Languages.h"
#include "support/QtTestSupport.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

// Each test starts in Polish with a fresh settings object holding the default holidays.
class CalendarFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLanguage(kPolish);
        SetDefaultHolidays(*settings);
    }
    // A missing child fails the test by name without stopping it, and nullptr is returned.
    template <typename T>
    T* Find(const TCalendarForm& form, const QString& name) {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // Row widgets are named by kind plus the 1-based row number; for example, row 5's type box is
    // cbHolidayType5.
    TComboList* Type(const TCalendarForm& form, int row) {
        return Find<TComboList>(form, QStringLiteral("cbHolidayType%1").arg(row));
    }
    TComboList* Feast(const TCalendarForm& form, int row) {
        return Find<TComboList>(form, QStringLiteral("cbMovingHoliday%1").arg(row));
    }
    TSpinEdit* Month(const TCalendarForm& form, int row) {
        return Find<TSpinEdit>(form, QStringLiteral("speHolidayMonth%1").arg(row));
    }
    TSpinEdit* Day(const TCalendarForm& form, int row) {
        return Find<TSpinEdit>(form, QStringLiteral("speHolidayDay%1").arg(row));
    }
    // Picks an entry as the user does (keyboard on the drop-down list).
    void Pick(TComboList* box, int index) {
        // Home first, then Down index times, so the result does not depend on the entry shown
        // before; the assert proves the box took every key.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->ItemIndex(), index);
    }
    // isVisibleTo the window tells whether the row itself hides the field, whether or not the
    // window is on screen yet.
    static bool Shown(QWidget* w) { return w->isVisibleTo(w->window()); }

    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
};

TEST_F(CalendarFormTest, OpensWithTextsAndRows) {
    TCalendarForm form(settings->Holidays);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia kalendarza"));
    // The size is checked before show, so it is the size the form gives itself.
    EXPECT_EQ(form.size(), QSize(457, 473));
    EXPECT_EQ(Find<QPushButton>(form, "btnDefault")->text(), QStringLiteral("Domyślne"));
    EXPECT_EQ(Find<QPushButton>(form, "btnClose")->text(), QStringLiteral("Zamknij"));
    EXPECT_EQ(Find<QLabel>(form, "lblMovingHoliday")->text(), QStringLiteral("Święto ruchome:"));
    EXPECT_EQ(Find<QLabel>(form, "lblHolidayNo16")->text(), QStringLiteral("16."));
    EXPECT_EQ(Type(form, 1)->Items(), (QStringList{"Brak", "Święto stałe", "Święto ruchome"}));
    EXPECT_EQ(Feast(form, 1)->Items(), (QStringList{"Niedziela Wielkanocna", "Poniedziałek Wielkanocny",
                                                    "Boże Ciało", "Zielone Świątki"}));

    form.show();
    // Row 5: 15 August; row 12: Corpus Christi; row 14: none.
    EXPECT_EQ(Type(form, 5)->Text(), QStringLiteral("Święto stałe"));
    EXPECT_EQ(Month(form, 5)->Value(), 8);
    EXPECT_EQ(Day(form, 5)->Value(), 15);
    EXPECT_TRUE(Shown(Month(form, 5)) && Shown(Day(form, 5)));
    EXPECT_FALSE(Shown(Feast(form, 5)));
    EXPECT_EQ(Feast(form, 12)->Text(), QStringLiteral("Boże Ciało"));
    EXPECT_TRUE(Shown(Feast(form, 12)));
    EXPECT_FALSE(Shown(Month(form, 12)) || Shown(Day(form, 12)));
    EXPECT_EQ(Type(form, 14)->Text(), QStringLiteral("Brak"));
    EXPECT_FALSE(Shown(Feast(form, 14)) || Shown(Month(form, 14)) || Shown(Day(form, 14)));
}

TEST_F(CalendarFormTest, EnglishTexts) {
    LoadLanguage(kEnglish);
    TCalendarForm form(settings->Holidays);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Calendar settings"));
    EXPECT_EQ(Type(form, 10)->Text(), QStringLiteral("Moving holiday"));
    EXPECT_EQ(Feast(form, 13)->Text(), QStringLiteral("Whit Sunday"));
    EXPECT_EQ(Find<QLabel>(form, "lblHolidayDay")->text(), QStringLiteral("Day:"));
}

TEST_F(CalendarFormTest, RowWithoutKindStaysFF) {
    // Kind 0xFF matches none of the three type entries, so the box shows no selection and no
    // field; StoreRows must keep all three bytes as they were read.
    settings->Holidays[2] = {0xFF, 5, 3};
    TCalendarForm form(settings->Holidays);
    form.show();
    EXPECT_EQ(Type(form, 3)->ItemIndex(), -1);
    EXPECT_EQ(Type(form, 3)->Text(), QString());
    EXPECT_FALSE(Shown(Feast(form, 3)) || Shown(Month(form, 3)) || Shown(Day(form, 3)));
    form.close();
    form.StoreRows(settings->Holidays);
    EXPECT_EQ(settings->Holidays[2].Kind, 0xFF);
    EXPECT_EQ(settings->Holidays[2].Month, 5);
    EXPECT_EQ(settings->Holidays[2].Day, 3);
}

TEST_F(CalendarFormTest, MovingHolidayWithoutFeastKeepsItsDay) {
    // Kind 0 shows "Brak"; picking entry 2 makes the row a moving holiday, and the entry index is
    // what gets stored as the kind.
    settings->Holidays[13] = {0, 7, 23};
    TCalendarForm form(settings->Holidays);
    form.show();
    Pick(Type(form, 14), 2);
    EXPECT_TRUE(Shown(Feast(form, 14)));
    // The feast list shows but has nothing chosen; StoreRows then gives kind 2 and month 1, while
    // day 23 stays from the old row.
    EXPECT_EQ(Feast(form, 14)->ItemIndex(), -1);
    form.StoreRows(settings->Holidays);
    EXPECT_EQ(settings->Holidays[13].Kind, 2);
    EXPECT_EQ(settings->Holidays[13].Month, 1);
    EXPECT_EQ(settings->Holidays[13].Day, 23);
}

TEST_F(CalendarFormTest, ThirtyFirstOfFebruaryIsAccepted) {
    TCalendarForm form(settings->Holidays);
    form.show();
    Pick(Type(form, 15), 1);
    EXPECT_TRUE(Shown(Month(form, 15)) && Shown(Day(form, 15)));
    EXPECT_FALSE(Shown(Feast(form, 15)));
    // Each spin edit's text is selected and then typed over, so the old digits are replaced; no
    // day-against-month check rejects 2 and 31.
    for (auto [edit, text] : {std::pair{Month(form, 15), "2"}, std::pair{Day(form, 15), "31"}}) {
        edit->setFocus();
        edit->Edit()->selectAll();
        QTest::keyClicks(edit->Edit(), text);
    }
    Type(form, 15)->setFocus();  // leaving the day field
    form.StoreRows(settings->Holidays);
    EXPECT_EQ(settings->Holidays[14].Kind, 1);
    EXPECT_EQ(settings->Holidays[14].Month, 2);
    EXPECT_EQ(settings->Holidays[14].Day, 31);
}

TEST_F(CalendarFormTest, EmptySpinEditRestoresItsEntryValue) {
    TCalendarForm form(settings->Holidays);
    form.show();
    form.activateWindow();
    TSpinEdit* day = Day(form, 4);  // 3 May
    day->setFocus();
    day->Edit()->selectAll();
    // Delete on the full selection leaves the day field empty; moving the focus away brings back
    // 3, the value it had on entry, and that is what gets stored.
    QTest::keyClick(day->Edit(), Qt::Key_Delete);
    Month(form, 4)->setFocus();
    form.StoreRows(settings->Holidays);
    EXPECT_EQ(settings->Holidays[3].Day, 3);
}

// "Domyślne" then "Zamknij" (or the close box) stores the default calendar;
// rows of kind none keep their month and day bytes.
TEST_F(CalendarFormTest, DefaultsThenClose) {
    // Runs once closing with the button and once with the window's close box; both paths must
    // store the defaults.
    for (bool closeBox : {false, true}) {
        THolidays holidays{};
        // Every row starts as kind 0xFF, month 9, day 17, so any row the defaults leave alone
        // still shows these bytes afterwards.
        for (THoliday& h : holidays) h = {0xFF, 9, 17};
        holidays[9] = {1, 4, 4};
        TCalendarForm* opened = nullptr;
        // Edit shows the window modally and returns only once it closes, so the clicks are queued
        // on a zero-delay timer that fires inside the modal loop and finds the window as the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            opened = qobject_cast<TCalendarForm*>(QApplication::activeModalWidget());
            ASSERT_NE(opened, nullptr);
            QTest::mouseClick(opened->findChild<QPushButton*>("btnDefault"), Qt::LeftButton);
            if (closeBox)
                opened->close();
            else
                QTest::mouseClick(opened->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        });
        TCalendarForm::Edit(holidays, nullptr);
        ASSERT_NE(opened, nullptr);
        for (int i = 0; i < kHolidayCount; ++i) {
            const THoliday& expected = settings->Holidays[i];
            EXPECT_EQ(holidays[i].Kind, expected.Kind) << i;
            // Rows 0 to 12 must match the defaults fully; rows 13 and 14 take the defaults' kind
            // while keeping the month 9 and day 17 they started with.
            EXPECT_EQ(holidays[i].Month, i < 13 ? expected.Month : 9) << i;
            EXPECT_EQ(holidays[i].Day, i < 13 ? expected.Day : 17) << i;
        }
    }
}

// "Święta ustawowe (od 2025)" gives the 14 days of today's law; "Domyślne" still the 13.
TEST_F(CalendarFormTest, StatutoryHolidaysButton) {
    // Both languages run, so only the label differs and the resulting rows must be the same.
    for (int language : {kPolish, kEnglish}) {
        LoadLanguage(language);
        THolidays holidays{};
        TCalendarForm form(holidays);
        auto* button = Find<QPushButton>(form, "btnStatutory");
        EXPECT_EQ(button->text(), language == kPolish ? QStringLiteral("Święta ustawowe (od 2025)")
                                                      : QStringLiteral("Statutory holidays (from 2025)"));
        QTest::mouseClick(button, Qt::LeftButton);
        form.StoreRows(holidays);
        // The 14 rows are compared with the statutory set entry by entry; index 7 reads day 24
        // here and day 25 after Default, which shows the two sets differ.
        const THolidays& statutory = HolidaySet(THolidaySet::Statutory2025);
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(holidays[i].Kind, statutory[i].Kind) << i;
            EXPECT_EQ(holidays[i].Month, statutory[i].Month) << i;
            EXPECT_EQ(holidays[i].Day, statutory[i].Day) << i;
        }
        EXPECT_EQ(holidays[7].Day, 24);
        // The 15th row stays empty; after Default the 14th goes back to none, so Default clears
        // the row that the statutory set filled.
        EXPECT_EQ(holidays[14].Kind, hkNone);
        QTest::mouseClick(Find<QPushButton>(form, "btnDefault"), Qt::LeftButton);
        form.StoreRows(holidays);
        EXPECT_EQ(holidays[7].Day, 25);
        EXPECT_EQ(holidays[13].Kind, hkNone);
    }
    LoadLanguage(kPolish);
}

// Enter in a field presses no button: the rows stay as typed and the window stays
// open until "Zamknij".
TEST_F(CalendarFormTest, EnterInAFieldKeepsTheRows) {
    // Row 14 becomes a fixed holiday, so its day field shows and can be typed into.
    THolidays holidays = settings->Holidays;
    holidays[13] = {1, 9, 17};
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* opened = qobject_cast<TCalendarForm*>(QApplication::activeModalWidget());
        ASSERT_NE(opened, nullptr);
        // No push button may be default or auto-default; in a QDialog either one would take Return
        // and press that button.
        for (QPushButton* button : opened->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->objectName().toStdString();
        TSpinEdit* day = Day(*opened, 14);
        day->setFocus();
        day->Edit()->selectAll();
        QTest::keyClicks(day->Edit(), "20");
        // Both Return and keypad Enter are sent, and stillOpen is read before the close click, so
        // it records the window's state right after the keys.
        QTest::keyClick(day->Edit(), Qt::Key_Return);
        QTest::keyClick(day->Edit(), Qt::Key_Enter);
        stillOpen = opened->isVisible();
        QTest::mouseClick(opened->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    });
    // Once Edit returns, the typed day 20 must be in the table, with kind and month unchanged.
    TCalendarForm::Edit(holidays, nullptr);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(holidays[13].Kind, 1);
    EXPECT_EQ(holidays[13].Month, 9);
    EXPECT_EQ(holidays[13].Day, 20);
}

}  // namespace
}  // namespace velor
