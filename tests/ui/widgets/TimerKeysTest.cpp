// The time-segment controls from the keyboard and from assistive technology.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "i18n/Languages.h"
#include "ui/widgets/AccessibleTimer.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// One recorded signal. A move carries no button, so it is stored as -1. The defaulted equality
// lets whole vectors be compared.
struct Gesture {
    bool click;  // OnSegmentClick, else OnSegmentMouseMove
    int button;
    unsigned shift;
    int band, segment;
    TSegmentState state;
    friend bool operator==(const Gesture&, const Gesture&) = default;
};

// Lets gtest print each gesture when two gesture vectors differ.
std::ostream& operator<<(std::ostream& os, const Gesture& g) {
    return os << (g.click ? "click " : "move ") << g.button << " shift " << g.shift << " band " << g.band
              << " segment " << g.segment << " state " << int(g.state);
}

// A shown, focused control that records what it raises.
template <class Timer>
struct Keyed {
    Timer timer;
    std::vector<Gesture> gestures;

    Keyed() {
        // The accessible names checked below are the Polish ones, so the language is set before
        // each control is built.
        LoadLanguage(kPolish);
        timer.setFocusPolicy(Qt::TabFocus);
        timer.show();
        timer.activateWindow();
        // Key clicks reach only the focused widget of an active window, so without this wait the
        // key tests would see no gestures.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&timer));
        timer.setFocus(Qt::TabFocusReason);
        // The x, y coordinates and the previous state are dropped, so the expectations do not
        // depend on the control's geometry.
        QObject::connect(&timer, &Timer::OnSegmentClick,
                         [this](QObject*, int b, unsigned s, int, int, int band, int seg, TSegmentState st,
                                TSegmentState) {
                             gestures.push_back({true, b, s, band, seg, st});
                         });
        QObject::connect(
            &timer, &Timer::OnSegmentMouseMove,
            [this](QObject*, unsigned s, int, int, int band, int seg, TSegmentState st, TSegmentState) {
                gestures.push_back({false, -1, s, band, seg, st});
            });
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(&timer, key, mods);
    }
    // Lists, in ascending order, the segments of a band that are fully on. Partial segments are
    // not counted.
    std::vector<int> On(int band) const {
        std::vector<int> on;
        for (int s = 0; s < timer.ItemCount(); ++s)
            if (timer.State(band, s) == segOn) on.push_back(s);
        return on;
    }
};

// The shift masks that a Ctrl+left and a Ctrl+right click carry. Space stands for these clicks.
constexpr unsigned kCtrlLeft = ssCtrl | ssLeft;
constexpr unsigned kCtrlRight = ssCtrl | ssRight;

TEST(TimerKeys, SpaceTogglesTheSegmentAsACtrlClickWithEitherButton) {
    Keyed<Tqel3BarTimer> k;
    // The cursor starts on segment 0, so three presses of Right reach segment 3.
    k.Key(Qt::Key_Right, Qt::NoModifier, 3);
    EXPECT_EQ(k.timer.CursorSegment(), 3);
    k.Key(Qt::Key_Space);
    // The segment is now on, so this Space acts as a right-button click that switches it off.
    k.Key(Qt::Key_Space);
    k.Key(Qt::Key_Down);  // bar 2 lies under bar 1
    // The segment is set to partial after the cursor has moved, so the next Space starts from a
    // partial state.
    k.timer.SetState(2, 3, segPartial);
    k.Key(Qt::Key_Space);
    const std::vector<Gesture> expected = {
        {true, mbLeft, kCtrlLeft, 1, 3, segOn},
        {true, mbRight, kCtrlRight, 1, 3, segOff},
        {true, mbLeft, kCtrlLeft, 2, 3, segOn},  // partly on: switched on
    };
    EXPECT_EQ(k.gestures, expected);
    EXPECT_TRUE(k.On(1).empty());
    EXPECT_EQ(k.On(2), std::vector<int>{3});
}

TEST(TimerKeys, ShiftArrowsSpanARangeThatSpaceDragsOverMidnight) {
    Keyed<Tqel3CircleTimer> k;
    // Segment 94 of 96, so four presses of Shift+Right run 95, 0, 1, 2 across the end of the ring.
    k.timer.PlaceCursor(2, 94);
    k.Key(Qt::Key_Right, Qt::ShiftModifier, 4);
    EXPECT_EQ(k.timer.CursorPath(), (std::vector<int>{94, 95, 0, 1, 2}));
    k.Key(Qt::Key_Space);
    std::vector<Gesture> expected = {{true, mbLeft, kCtrlLeft, 2, 94, segOn}};
    // Space sends one click on the anchor and then moves over the rest of the path in path order,
    // as a Ctrl-drag would.
    for (int s : {95, 0, 1, 2}) expected.push_back({false, -1, kCtrlLeft, 2, s, segOn});
    EXPECT_EQ(k.gestures, expected);
    // On sorts by segment number, not by path order.
    EXPECT_EQ(k.On(2), (std::vector<int>{0, 1, 2, 94, 95}));
    // The range stays under the cursor: all of it on, so Space switches it off.
    EXPECT_EQ(k.timer.CursorSegment(), 2);
    // Cleared so that front() is the click from the second Space.
    k.gestures.clear();
    k.Key(Qt::Key_Space);
    EXPECT_EQ(k.gestures.front(), (Gesture{true, mbRight, kCtrlRight, 2, 94, segOff}));
    EXPECT_TRUE(k.On(2).empty());

    // Up goes to the outer ring and drops the range; Home and End jump.
    k.Key(Qt::Key_Up);
    // On the outer ring End jumps to the last segment, 95, and leaves a path of that one segment.
    k.Key(Qt::Key_End);
    EXPECT_EQ(k.timer.CursorBand(), 3);
    EXPECT_EQ(k.timer.CursorPath(), std::vector<int>{95});
    // Shift+Home spans from 95 back to 0, which covers all 96 segments.
    k.Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(k.timer.CursorPath().size(), 96u);
}

TEST(TimerKeys, EnterIsAPlainClickAndReadOnlyBandsStayAsTheyAre) {
    Keyed<Tqel3CircleTimer> k;
    // Band 1 is read-only, as the accessible test below also shows.
    k.timer.SetEnabled(1, false);
    k.timer.PlaceCursor(3, 37);
    k.Key(Qt::Key_Return);
    // Two presses of Down go from band 3 through band 2 to band 1.
    k.Key(Qt::Key_Down, Qt::NoModifier, 2);  // the inner ring, read-only
    k.Key(Qt::Key_Space);
    const std::vector<Gesture> expected = {
        {true, mbLeft, ssLeft, 3, 37, segOn},  // changes nothing
        {true, mbLeft, ssLeft, 1, 37, segOn},  // Ctrl dropped on a read-only band
    };
    EXPECT_EQ(k.gestures, expected);
    // Neither gesture switches anything on: Enter sends no Ctrl, and band 1 accepts no change.
    EXPECT_TRUE(k.On(3).empty());
    EXPECT_TRUE(k.On(1).empty());
}

TEST(TimerKeys, EscapeDropsARangeFirstAndOtherKeysGoToTheWindow) {
    Keyed<Tqel3BarTimer> k;
    k.Key(Qt::Key_Right, Qt::ShiftModifier);
    // The event is sent directly, not through QTest, because only the event object tells whether
    // the control accepted it.
    const auto accepted = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&k.timer, &press);
        return press.isAccepted();
    };
    // The single Shift+Right made a range 0–1. The first Escape only shrinks it to the cursor on
    // 1.
    EXPECT_TRUE(accepted(Qt::Key_Escape));
    EXPECT_EQ(k.timer.CursorPath(), std::vector<int>{1});
    EXPECT_FALSE(accepted(Qt::Key_Escape));  // closes a dialog
    EXPECT_FALSE(accepted(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_FALSE(accepted(Qt::Key_A));
    EXPECT_TRUE(accepted(Qt::Key_Enter));  // not the dialog's default button
    // Of all the keys sent here, only Enter produced a gesture: a plain left click with no Ctrl.
    EXPECT_TRUE(k.gestures.size() == 1 && k.gestures[0].shift == unsigned(ssLeft));
}

TEST(TimerKeys, AMouseClickMovesTheKeyboardCursor) {
    Keyed<Tqel3BarTimer> k;
    // SegmentPoint gives a widget point inside band 3, segment 40. The click moves the keyboard
    // cursor there as well.
    QTest::mouseClick(&k.timer, Qt::LeftButton, Qt::NoModifier, k.timer.SegmentPoint(3, 40));
    EXPECT_EQ(k.timer.CursorBand(), 3);
    EXPECT_EQ(k.timer.CursorSegment(), 40);
}

TEST(AccessibleTimer, SegmentsAreItemsThatSayTheirPlaceAndState) {
    Keyed<Tqel3CircleTimer> k;
    k.timer.setAccessibleName("tarcza doby");
    k.timer.SetEnabled(1, false);
    k.timer.SetState(3, 25, segOn);
    k.timer.SetState(2, 25, segPartial);
    QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(&k.timer);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->role(), QAccessible::List);
    EXPECT_EQ(dial->text(QAccessible::Name), "tarcza doby");
    // Three bands of 96 segments each, one child per segment.
    EXPECT_EQ(dial->childCount(), 3 * 96);

    // Without an owner's words a segment is numbered.
    QAccessibleInterface* first = dial->child(0);
    EXPECT_EQ(first->text(QAccessible::Name), "1, 1, rozwarty");
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->parent(), dial);
    // Child 0 lies on band 1, which was disabled above, so it is read-only.
    EXPECT_TRUE(first->state().readOnly);
    // The same interface, asked again after a language switch, answers in English, so the name is
    // built on each query. Polish is restored afterwards for the later checks.
    LoadLanguage(kEnglish);
    EXPECT_EQ(first->text(QAccessible::Name), "1, 1, open");
    LoadLanguage(kPolish);

    k.timer.SetSegmentPlace(
        [](int band, int segment) { return QStringLiteral("R%1 S%2").arg(band).arg(segment); });
    const int onIndex = TAccessibleTimer::ChildIndex(k.timer, 3, 25);
    // Children are numbered band by band: (3 − 1) × 96 + 25 = 217.
    EXPECT_EQ(onIndex, 2 * 96 + 25);
    QAccessibleInterface* on = dial->child(onIndex);
    EXPECT_EQ(on->text(QAccessible::Name), "R3 S25, zwarty");
    LoadLanguage(kEnglish);
    EXPECT_EQ(on->text(QAccessible::Name), "R3 S25, closed");
    LoadLanguage(kPolish);
    EXPECT_FALSE(on->state().readOnly);
    EXPECT_EQ(dial->child(TAccessibleTimer::ChildIndex(k.timer, 2, 25))->text(QAccessible::Name),
              "R2 S25, częściowo zwarty");
    EXPECT_EQ(dial->indexOfChild(on), onIndex);
    // Repeated queries return the same object, so focusChild and indexOfChild can be compared by
    // pointer.
    EXPECT_EQ(dial->child(onIndex), on);  // one object per segment
    // Item rectangles are in screen coordinates, so the widget's rectangle is moved by its global
    // origin before the test.
    EXPECT_TRUE(k.timer.rect().translated(k.timer.mapToGlobal(QPoint())).contains(on->rect()));
    EXPECT_EQ(dial->childAt(on->rect().center().x(), on->rect().center().y()), on);

    // The cursor is the focused item and the control's value.
    k.timer.PlaceCursor(3, 24);
    k.Key(Qt::Key_Right);
    // Right moves the cursor from 24 to 25. Space then switches the segment from on to off, which
    // is why the value reads "rozwarty".
    k.Key(Qt::Key_Space);
    EXPECT_EQ(dial->focusChild(), on);
    EXPECT_TRUE(on->state().focused);
    EXPECT_EQ(dial->text(QAccessible::Value), "R3 S25, rozwarty");

    // A range is the selection.
    k.Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(on->state().selected);
    EXPECT_FALSE(dial->child(onIndex - 1)->state().selected);
}

}  // namespace
}  // namespace velor
