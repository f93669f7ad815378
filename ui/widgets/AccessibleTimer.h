// What assistive technology reads of the time-segment controls: a list named by
// the control, with one item per band and segment that says its place and state
// ("Przekaźnik 1, 06:15–06:30, zwarty"); the keyboard cursor is the focused item.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace velor {

class Tqel3TimerBase;

class TAccessibleTimer : public QAccessibleWidget {
public:
    explicit TAccessibleTimer(Tqel3TimerBase* timer);
    ~TAccessibleTimer() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    // The value is the cursor's segment.
    QString text(QAccessible::Text t) const override;

    // Child index of a band's segment: band 1 first.
    static int ChildIndex(const Tqel3TimerBase& timer, int band, int segment);
    // Makes both controls use this interface; idempotent.
    static void Install();

private:
    Tqel3TimerBase* Timer() const;

    mutable QHash<int, QAccessible::Id> FChildren;
};

// The cursor moved to another segment while the control has the focus.
void TellSegmentFocused(Tqel3TimerBase* timer);
// The cursor's segment may have changed its state.
void TellSegmentChanged(Tqel3TimerBase* timer);

}  // namespace velor
