// Time-segment controls: three parallel bands of equal segments that the user
// switches on and off with Ctrl/Shift clicks and Ctrl drags. Tqel3BarTimer draws
// three horizontal bars, Tqel3CircleTimer a dial with three rings. The rules
// live in TimerCore; these widgets paint (cached, redrawn only after a change)
// and turn mouse events into the signals OnSegmentClick, OnSegmentMouseMove, OnMouseMove and OnClick.
// From the keyboard a cursor walks the segments; Space and Enter act on it through
// the same rules and signals as the mouse.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "schedule/SegmentCursor.h"
#include "schedule/TimerCore.h"

class QMouseEvent;

namespace velor {

// Shift state of a Qt mouse event: keys, buttons held, double click.
TShiftState ShiftStateOf(const QMouseEvent* event, bool doubleClick = false);
// The toolkit button of a Qt button; -1 for any other.
int MouseButtonOf(Qt::MouseButton button);

// Painting cache shared by both controls.
class Tqel3TimerBase : public QWidget {
    Q_OBJECT
public:
    // `wraps`: the keyboard cursor runs round from the last segment to the first.
    Tqel3TimerBase(QWidget* parent, bool wraps);

    virtual TSegmentTimerCore& Core() = 0;
    const TSegmentTimerCore& Core() const { return const_cast<Tqel3TimerBase*>(this)->Core(); }

    int ItemCount() const { return Core().ItemCount(); }
    int MajorCount() const { return Core().MajorCount(); }
    int MinorCount() const { return Core().MinorCount(); }
    void SetMajorCount(int value);
    void SetMinorCount(int value);

    bool Enabled1() const { return Core().Enabled(1); }
    bool Enabled2() const { return Core().Enabled(2); }
    bool Enabled3() const { return Core().Enabled(3); }
    void SetEnabled1(bool value) { Core().SetEnabled(1, value); }
    void SetEnabled2(bool value) { Core().SetEnabled(2, value); }
    void SetEnabled3(bool value) { Core().SetEnabled(3, value); }
    void SetEnabled(int band, bool value) { Core().SetEnabled(band, value); }  // band 1..3

    const TTimeRangeArray& Times1() const { return Core().Times(1); }
    const TTimeRangeArray& Times2() const { return Core().Times(2); }
    const TTimeRangeArray& Times3() const { return Core().Times(3); }

    // Band 1..3, segment 0..ItemCount-1.
    TSegmentState State(int band, int segment) const { return Core().State(band, segment); }
    void SetState(int band, int segment, TSegmentState state);

    virtual void ClearSegments();

    // Repaints on the next event-loop pass when anything changed.
    void Changed() { update(); }
    // Draws the whole control (what the cache holds) onto `painter`.
    virtual void Draw(QPainter& painter) = 0;
    // Outline of a segment's cell, in control pixels.
    virtual QPainterPath SegmentPath(int band, int segment) const = 0;

    // The keyboard cursor: band 1..3 and segment; while Shift is held it spans a range.
    int CursorBand() const { return FCursor.Band(); }
    int CursorSegment() const { return FCursor.Segment(); }
    void PlaceCursor(int band, int segment);
    // The cursor's segments in the order a drag would cross them.
    std::vector<int> CursorPath() const { return FCursor.Path(ItemCount()); }
    // Space: switches the cursor's segment, or its range, on, or off when all of it is on,
    // as a Ctrl-click or a Ctrl-drag with the left or the right button does.
    void PressCursor();
    // Enter: a plain left click on the cursor's segment.
    void ClickCursor();

    // What a screen reader says of a band's segment; the owner knows what they stand for.
    using TSegmentPlace = std::function<QString(int band, int segment)>;
    void SetSegmentPlace(TSegmentPlace place) { FSegmentPlace = std::move(place); }
    // The place and the state: "Przekaźnik 1, 06:15–06:30, zwarty".
    QString SegmentDescription(int band, int segment) const;

signals:
    // Band is the bar or the ring.
    void OnSegmentClick(QObject* Sender, int Button, unsigned Shift, int X, int Y, int Band, int Segment,
                        velor::TSegmentState State, velor::TSegmentState PrevState);
    void OnSegmentMouseMove(QObject* Sender, unsigned Shift, int X, int Y, int Band, int Segment,
                            velor::TSegmentState State, velor::TSegmentState PrevState);
    void OnMouseMove(QObject* Sender, unsigned Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void Invalidate();
    // Brings the core's geometry up to date before a hit test.
    virtual void SyncGeometry() {}
    virtual void MouseDown(QMouseEvent* event, bool doubleClick);
    // The band Up moves the cursor to: the one drawn above or outside.
    virtual int BandUp() const = 0;

private:
    void EmitClick(const TSegmentEvent& ev);
    // Repaints the cursor and tells assistive technology.
    void CursorMoved();
    void PaintCursor(QPainter& painter);

    TSegmentCursor FCursor;
    TSegmentPlace FSegmentPlace;
    QPixmap FBuffer;
    quint64 FBufferVersion = ~quint64(0);
    bool FBufferValid = false;
};

class Tqel3BarTimer : public Tqel3TimerBase {
    Q_OBJECT
    Q_PROPERTY(int ItemCount READ ItemCount)
    Q_PROPERTY(int MajorCount READ MajorCount WRITE SetMajorCount)
    Q_PROPERTY(int MinorCount READ MinorCount WRITE SetMinorCount)
    Q_PROPERTY(int BarLeft READ BarLeft WRITE SetBarLeft)
    Q_PROPERTY(int BarTop READ BarTop WRITE SetBarTop)
    Q_PROPERTY(int BarLength READ BarLength WRITE SetBarLength)
    Q_PROPERTY(QString LabelLeft READ LabelLeft WRITE SetLabelLeft)
    Q_PROPERTY(QString LabelRight READ LabelRight WRITE SetLabelRight)
public:
    explicit Tqel3BarTimer(QWidget* parent = nullptr);

    TSegmentTimerCore& Core() override { return FCore; }
    TBarTimerCore& BarCore() { return FCore; }

    int BarLeft() const { return FCore.Geometry().BarLeft; }
    int BarTop() const { return FCore.Geometry().BarTop; }
    int BarLength() const { return FCore.Geometry().BarLength; }
    int Width1() const { return FCore.Geometry().Widths[0]; }
    int Width2() const { return FCore.Geometry().Widths[1]; }
    int Width3() const { return FCore.Geometry().Widths[2]; }
    void SetBarLeft(int value);
    void SetBarTop(int value);
    void SetBarLength(int value);
    void SetWidth1(int value) { SetBandWidth(1, value); }
    void SetWidth2(int value) { SetBandWidth(2, value); }
    void SetWidth3(int value) { SetBandWidth(3, value); }
    // Band 1..3.
    void SetBandWidth(int band, int value);
    void SetBarColor(int band, const QColor& c);

    QColor BarColor1() const { return FBarColor[0]; }
    QColor BarColor2() const { return FBarColor[1]; }
    QColor BarColor3() const { return FBarColor[2]; }
    void SetBarColor1(const QColor& c) { SetBarColor(1, c); }
    void SetBarColor2(const QColor& c) { SetBarColor(2, c); }
    void SetBarColor3(const QColor& c) { SetBarColor(3, c); }

    QString LabelLeft() const { return QString::fromStdString(FCore.LabelLeft()); }
    QString LabelRight() const { return QString::fromStdString(FCore.LabelRight()); }
    void SetLabelLeft(const QString& value);
    void SetLabelRight(const QString& value);

    // Pixel of segment `segment` in bar `band` that a click should use (its anchor).
    QPoint SegmentPoint(int band, int segment) const;

    void Draw(QPainter& painter) override;
    QPainterPath SegmentPath(int band, int segment) const override;

protected:
    int BandUp() const override { return -1; }

private:
    // The painted inside of a cell, between its ticks and the bar's outline.
    QRect CellRect(int band, int segment) const;

    TBarTimerCore FCore;
    QColor FBarColor[kBandCount];
};

class Tqel3CircleTimer : public Tqel3TimerBase {
    Q_OBJECT
    Q_PROPERTY(int ItemCount READ ItemCount)
    Q_PROPERTY(int MajorCount READ MajorCount WRITE SetMajorCount)
    Q_PROPERTY(int MinorCount READ MinorCount WRITE SetMinorCount)
public:
    explicit Tqel3CircleTimer(QWidget* parent = nullptr);

    TSegmentTimerCore& Core() override { return FCore; }
    TCircleTimerCore& CircleCore() { return FCore; }

    int Radius0() const { return FCore.Geometry().Radius[0]; }
    int Radius1() const { return FCore.Geometry().Radius[1]; }
    int Radius2() const { return FCore.Geometry().Radius[2]; }
    int Radius3() const { return FCore.Geometry().Radius[3]; }
    void SetRadius0(int value) { SetRadius(0, value); }
    void SetRadius1(int value) { SetRadius(1, value); }
    void SetRadius2(int value) { SetRadius(2, value); }
    void SetRadius3(int value) { SetRadius(3, value); }
    void SetRadius(int k, int value);  // k 0..3, innermost first

    QColor RingColor1() const { return FRingColor[0]; }
    QColor RingColor2() const { return FRingColor[1]; }
    QColor RingColor3() const { return FRingColor[2]; }
    void SetRingColor1(const QColor& c) { SetColor(FRingColor[0], c); }
    void SetRingColor2(const QColor& c) { SetColor(FRingColor[1], c); }
    void SetRingColor3(const QColor& c) { SetColor(FRingColor[2], c); }
    QColor RingPartialColor1() const { return FRingPartialColor[0]; }
    QColor RingPartialColor2() const { return FRingPartialColor[1]; }
    QColor RingPartialColor3() const { return FRingPartialColor[2]; }
    void SetRingPartialColor1(const QColor& c) { SetColor(FRingPartialColor[0], c); }
    void SetRingPartialColor2(const QColor& c) { SetColor(FRingPartialColor[1], c); }
    void SetRingPartialColor3(const QColor& c) { SetColor(FRingPartialColor[2], c); }
    // Ring 1..3: the full and partly-filled colours.
    void SetRingColors(int ring, const QColor& full, const QColor& partial) {
        SetColor(FRingColor[ring - 1], full);
        SetColor(FRingPartialColor[ring - 1], partial);
    }

    QPoint SegmentPoint(int ring, int segment) const;

    void Draw(QPainter& painter) override;
    QPainterPath SegmentPath(int ring, int segment) const override;

signals:
    void OnClick(QObject* Sender, int X, int Y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void SyncGeometry() override;
    void MouseDown(QMouseEvent* event, bool doubleClick) override;
    int BandUp() const override { return 1; }

private:
    void SetColor(QColor& field, const QColor& c);
    // The geometry of the control's present size.
    const TCircleGeometry& SizedGeometry() const;

    TCircleTimerCore FCore;
    QColor FRingColor[kBandCount];
    QColor FRingPartialColor[kBandCount];
};

}  // namespace velor
