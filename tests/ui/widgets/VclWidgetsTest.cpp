/*
 * Tests three wrapper widgets. A radio group raises Click only when its selected index really
 * changes, by program or by user, and it keeps the index silently when items change. A spin edit
 * limits or restores its value when the field is left. A combo list selects items by exact text
 * and raises Change only for the user.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

TEST(TRadioGroup, ProgrammaticSelectionClicksOnceAndOnlyOnChange) {
    TRadioGroup group(QStringLiteral("Mode:"),
                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    EXPECT_EQ(clicks.count(), 1);
    group.SetItemIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    // An index past the end is limited to 2. That is a change, so Click is raised once more.
    group.SetItemIndex(7);  // limited to the last item
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
    // -1 unchecks every button without raising Click.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(2)->isChecked());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(TRadioGroup, UserClickSelects) {
    TRadioGroup group(QStringLiteral("Mode:"), {QStringLiteral("a"), QStringLiteral("b")});
    group.show();
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    QTest::mouseClick(group.Button(1), Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TRadioGroup, ItemChangesKeepTheIndexSilently) {
    TRadioGroup group(QStringLiteral("Mode:"), {"0", "1", "2", "3"});
    group.SetItemIndex(3);
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    // Inserting before the selection keeps the index number, not the item: index 3 now holds "x"
    // and stays checked.
    group.InsertItem(3, "x");
    EXPECT_EQ(group.Count(), 5);
    EXPECT_EQ(group.ItemIndex(), 3);
    EXPECT_EQ(group.Button(3)->text(), "x");
    EXPECT_TRUE(group.Button(3)->isChecked());
    group.SetItemIndex(4);
    EXPECT_EQ(clicks.count(), 1);
    // After "x" is removed, index 4 is out of range and is limited to 3. That index now holds the
    // item "3", so no Click is raised.
    group.RemoveItem(3);  // index 4 no longer exists: the last one stays selected
    EXPECT_EQ(group.ItemIndex(), 3);
    EXPECT_EQ(group.Button(3)->text(), "3");
    EXPECT_TRUE(group.Button(3)->isChecked());
    group.SetItemText(0, "zero");
    EXPECT_EQ(group.Items().front(), "zero");
    // Renaming an item is not a selection change either.
    EXPECT_EQ(clicks.count(), 1);
}

struct SpinCase {
    const char* typed;
    int expected;
};

class TSpinEditTyping : public ::testing::TestWithParam<SpinCase> {};

TEST_P(TSpinEditTyping, LeavingTheFieldLimitsOrRestores) {
    QWidget window;
    // Limits 1–1440, starting at 30.
    auto* spin = new TSpinEdit(1, 1440, 30, &window);
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    spin->setFocus();
    // Focus changes go through the event loop, so the test waits rather than checks at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spin->hasFocus(); }));
    spin->Edit()->selectAll();
    QTest::keyClick(spin->Edit(), Qt::Key_Backspace);
    QTest::keyClicks(spin->Edit(), GetParam().typed);
    // Moving the focus away is what makes the field limit or restore the value.
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(spin->Value(), GetParam().expected);
    EXPECT_EQ(spin->text(), QString::number(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TSpinEditTyping,
                         ::testing::Values(SpinCase{"", 30}, SpinCase{"-", 30}, SpinCase{"5000", 1440},
                                           SpinCase{"0", 1}, SpinCase{"-7", 1}, SpinCase{"77", 77}),
                         [](const auto& info) { return "Typed" + std::to_string(info.index); });

TEST(TSpinEdit, ProgramValuesAreLimitedAndThereIsNoContextMenu) {
    TSpinEdit spin(-59, 59, 3);
    spin.SetValue(75);
    EXPECT_EQ(spin.Value(), 59);
    // Narrowing the range limits later values to the new bounds, so -5 becomes 0.
    spin.SetRange(0, 59);
    spin.SetValue(-5);
    EXPECT_EQ(spin.Value(), 0);
    EXPECT_EQ(spin.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(TComboList, SelectsByTextAndChangeOnlyForTheUser) {
    TComboList combo;
    combo.SetItems({"COM 1", "COM 3"});
    QSignalSpy changes(&combo, &TComboList::Change);
    EXPECT_EQ(combo.SelectText("COM 3"), 1);
    // "COM3" differs from "COM 3" by a space. No item matches, so -1 is returned and the selection
    // is cleared.
    EXPECT_EQ(combo.SelectText("COM3"), -1);
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(0);
    combo.SetItems({"X", "Y"});
    // Index 0 still exists in the new list, so it stays selected, now on "X".
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Text(), "X");
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace velor
