/*
 * Presents a time-segment control to assistive technology as a list whose items are the segments
 * of each band, flattened into one index with band 1 first. TAccessibleTimer creates lightweight
 * TAccessibleSegment items on demand, registers them with QAccessible and caches their ids by
 * index, deleting them when the list's own interface is destroyed. Each item keeps only its band,
 * its segment and a guarded pointer to the control, and asks the control for its description,
 * outline and cursor state on every query. Install registers the factory once, and
 * TellSegmentFocused and TellSegmentChanged send events that name the cursor's item.
 */
#include "ui/widgets/AccessibleTimer.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// One segment of one band; it copies none of the control's state, so it stays current as long as
// its coordinates do.
class TAccessibleSegment : public QAccessibleInterface {
public:
    TAccessibleSegment(Tqel3TimerBase* timer, int band, int segment)
        : FTimer(timer), FBand(band), FSegment(segment) {}

    // After the item count shrinks, an item for a higher segment turns invalid, and its text, rect
    // and state come back empty.
    bool isValid() const override { return FTimer && FSegment < FTimer->ItemCount(); }
    bool IsOf(const Tqel3TimerBase* timer) const { return FTimer == timer; }
    // With 48 items, band 2 segment 5 gives (2 - 1) * 48 + 5 = 53.
    int Index() const { return TAccessibleTimer::ChildIndex(*FTimer, FBand, FSegment); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FTimer ? FTimer->window()->windowHandle() : nullptr; }
    // Asked through QAccessible so that the parent is the factory-made list interface, not a new
    // object.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FTimer); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return FTimer->SegmentDescription(FBand, FSegment);
    }

    QRect rect() const override {
        if (!isValid()) return {};
        // The outline's bounding box is rounded outward to whole pixels in widget coordinates,
        // then moved to screen coordinates by its top-left corner.
        const QRect local = FTimer->SegmentPath(FBand, FSegment).boundingRect().toAlignedRect();
        return QRect(FTimer->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        const bool atCursor = FTimer->CursorBand() == FBand;
        const std::vector<int> path = FTimer->CursorPath();
        s.focusable = true;
        s.focused = FTimer->hasFocus() && atCursor && FTimer->CursorSegment() == FSegment;
        s.selectable = true;
        // A cursor path of one segment does not count as a selection; only a path of two or more
        // marks its members as selected.
        s.selected =
            atCursor && path.size() > 1 && std::find(path.begin(), path.end(), FSegment) != path.end();
        s.readOnly = !FTimer->Core().Enabled(FBand);
        s.disabled = !FTimer->isEnabled();
        s.invisible = !FTimer->isVisible();
        return s;
    }

private:
    QPointer<Tqel3TimerBase> FTimer;
    int FBand;
    int FSegment;
};

// Qt calls factories with each class name up the object's meta-object chain, so controls derived
// from the base class also match this name.
QAccessibleInterface* TimerFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("velor::Tqel3TimerBase")) return nullptr;
    auto* timer = qobject_cast<Tqel3TimerBase*>(object);
    return timer ? new TAccessibleTimer(timer) : nullptr;
}

void TellCursor(Tqel3TimerBase* timer, QAccessible::Event type) {
    // With no assistive client listening, no index is computed and no event is built.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(timer, type);
    event.setChild(TAccessibleTimer::ChildIndex(*timer, timer->CursorBand(), timer->CursorSegment()));
    QAccessible::updateAccessibility(&event);
}

}  // namespace

TAccessibleTimer::TAccessibleTimer(Tqel3TimerBase* timer) : QAccessibleWidget(timer, QAccessible::List) {}

// The item interfaces are owned by QAccessible through their ids, so they are released here by id.
TAccessibleTimer::~TAccessibleTimer() {
    for (QAccessible::Id id : std::as_const(FChildren)) QAccessible::deleteAccessibleInterface(id);
}

Tqel3TimerBase* TAccessibleTimer::Timer() const {
    return static_cast<Tqel3TimerBase*>(widget());
}

int TAccessibleTimer::ChildIndex(const Tqel3TimerBase& timer, int band, int segment) {
    // The band is counted from 1 and the segment from 0.
    return (band - 1) * timer.ItemCount() + segment;
}

int TAccessibleTimer::childCount() const {
    return kBandCount * Timer()->ItemCount();
}

QAccessibleInterface* TAccessibleTimer::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // The division below relies on this count being non-zero, which holds because a zero count
    // makes childCount 0 and the range check above returns first.
    const int count = Timer()->ItemCount();
    // After a count change a cached item may stand on another segment.
    if (const auto it = FChildren.constFind(index); it != FChildren.cend()) {
        auto* cached = static_cast<TAccessibleSegment*>(QAccessible::accessibleInterface(*it));
        // If the count changes from 48 to 96, a cached item for index 53 (band 2, segment 5) now
        // gives index 101, so it is deleted and rebuilt as band 1, segment 53.
        if (cached && cached->isValid() && cached->Index() == index) return cached;
        QAccessible::deleteAccessibleInterface(*it);
    }
    auto* segment = new TAccessibleSegment(Timer(), index / count + 1, index % count);
    // insert replaces the id of any item deleted just above.
    FChildren.insert(index, QAccessible::registerAccessibleInterface(segment));
    return segment;
}

int TAccessibleTimer::indexOfChild(const QAccessibleInterface* child) const {
    const auto* segment = dynamic_cast<const TAccessibleSegment*>(child);
    // The dynamic_cast and IsOf give -1 for foreign interfaces and for items belonging to another
    // control.
    return segment && segment->IsOf(Timer()) && segment->isValid() ? segment->Index() : -1;
}

QAccessibleInterface* TAccessibleTimer::childAt(int x, int y) const {
    Tqel3TimerBase* timer = Timer();
    const QPointF local = timer->mapFromGlobal(QPoint(x, y));
    // Bands and segments are scanned in order, and the first outline that contains the point wins.
    for (int band = 1; band <= kBandCount; ++band)
        for (int s = 0; s < timer->ItemCount(); ++s)
            if (timer->SegmentPath(band, s).contains(local)) return child(ChildIndex(*timer, band, s));
    return nullptr;
}

QAccessibleInterface* TAccessibleTimer::focusChild() const {
    Tqel3TimerBase* timer = Timer();
    // Without keyboard focus on the control, no item is reported as focused.
    if (!timer->hasFocus()) return nullptr;
    return child(ChildIndex(*timer, timer->CursorBand(), timer->CursorSegment()));
}

QString TAccessibleTimer::text(QAccessible::Text t) const {
    // The Value text is always the cursor's segment, while every other text comes from the
    // widget's default.
    if (t == QAccessible::Value)
        return Timer()->SegmentDescription(Timer()->CursorBand(), Timer()->CursorSegment());
    return QAccessibleWidget::text(t);
}

void TAccessibleTimer::Install() {
    // The function-local static runs its initializer only once, so later calls do not install the
    // factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(&TimerFactory);
        return true;
    }();
    (void)installed;
}

void TellSegmentFocused(Tqel3TimerBase* timer) {
    TellCursor(timer, QAccessible::Focus);
}

void TellSegmentChanged(Tqel3TimerBase* timer) {
    // The name-change event and the value-change event both name the cursor's segment, and both
    // are skipped while no client is active.
    TellCursor(timer, QAccessible::NameChanged);
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent value(timer,
                                      timer->SegmentDescription(timer->CursorBand(), timer->CursorSegment()));
    QAccessible::updateAccessibility(&value);
}

}  // namespace velor
