/*
 * Paints and drives the segment timer widgets. Tqel3TimerBase holds the shared behaviour and works
 * through the core object returned by Core(). Tqel3BarTimer draws the bands as horizontal bars and
 * Tqel3CircleTimer as concentric rings. Mouse and keyboard input go to the core's MouseDown,
 * SegmentDown, SegmentMove and MouseUp, and each returned TSegmentEvent is turned into the
 * OnSegmentClick or OnSegmentMouseMove signal. Painting goes through an off-screen pixmap that
 * Draw refills only when it has been invalidated, the size changed or the core's version moved.
 * The keyboard cursor is painted over that pixmap on each paint while the widget has the focus.
 */
#include "ui/widgets/qel3Timers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "i18n/Languages.h"
#include "ui/widgets/AccessibleTimer.h"

namespace velor {

namespace {

// Used for the tick numbers and the bar labels, and as the gap between the outer ring and its
// numbers.
constexpr int kLabelPointSize = 14;
const QColor kSilver(0xC0, 0xC0, 0xC0);

// A text on an opaque background of the control's colour.
void DrawOpaqueText(QPainter& p, int left, int top, const QString& text, const QColor& background) {
    // The box is the text's advance wide and the font's height tall. It is filled before the text
    // is drawn, covering whatever was painted there.
    const QFontMetrics fm(p.font());
    const QRect box(left, top, fm.horizontalAdvance(text), fm.height());
    p.fillRect(box, background);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

TShiftState ShiftStateOf(const QMouseEvent* event, bool doubleClick) {
    // Modifier keys and held mouse buttons are merged into one set of flags, with ssDouble added
    // for a double click.
    TShiftState s = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    if (doubleClick) s |= ssDouble;
    return s;
}

int MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return mbLeft;
        case Qt::RightButton: return mbRight;
        case Qt::MiddleButton: return mbMiddle;
        // Any other button is passed to the core as -1.
        default: return -1;
    }
}

// ---- shared ----

Tqel3TimerBase::Tqel3TimerBase(QWidget* parent, bool wraps) : QWidget(parent), FCursor(wraps) {
    setBackgroundRole(QPalette::Button);    // button face
    setAttribute(Qt::WA_OpaquePaintEvent);  // paint covers the whole client area
    setMouseTracking(true);                 // OnMouseMove follows every move
    setFocusPolicy(Qt::NoFocus);            // an owner that edits with it lets Tab in
    TAccessibleTimer::Install();
}

void Tqel3TimerBase::SetMajorCount(int value) {
    // Repainted only when the core reports that the count changed.
    if (Core().SetMajorCount(value)) update();
}

void Tqel3TimerBase::SetMinorCount(int value) {
    if (Core().SetMinorCount(value)) update();
}

void Tqel3TimerBase::SetState(int band, int segment, TSegmentState state) {
    Core().SetState(band, segment, state);
    // The buffer is redrawn at the next paint only if FBufferValid is false or Core().Version()
    // differs from the version last drawn.
    update();
}

void Tqel3TimerBase::ClearSegments() {
    Core().ClearSegments();
    update();
}

void Tqel3TimerBase::Invalidate() {
    // Forces a redraw for changes the core's version does not count, such as colours, palette and
    // font.
    FBufferValid = false;
    update();
}

void Tqel3TimerBase::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // The buffer is sized in device pixels: 200x200 at ratio 1.5 gives a 300x300 pixmap. Its pixel
    // ratio is then set so that Draw still works in widget coordinates.
    const QSize pixels = size() * dpr;
    if (!FBufferValid || FBufferVersion != Core().Version() || FBuffer.size() != pixels) {
        // A new pixmap is made only when the size differs; otherwise the old one is drawn over.
        if (FBuffer.size() != pixels) FBuffer = QPixmap(pixels);
        FBuffer.setDevicePixelRatio(dpr);
        QPainter bp(&FBuffer);
        Draw(bp);
        FBufferVersion = Core().Version();
        FBufferValid = true;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, FBuffer);
    // The cursor is kept out of the buffer, so moving it costs one copy of the pixmap and the
    // outline.
    if (hasFocus()) PaintCursor(p);
}

void Tqel3TimerBase::PaintCursor(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5);  // as the cells are painted
    const int band = FCursor.Band();
    // A range is shaded in the translucent highlight colour first; the current cell is outlined on
    // top.
    if (FCursor.HasRange()) {
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(110);
        for (int s : CursorPath()) p.fillPath(SegmentPath(band, s), shade);
    }
    // Black and white, so that the mark shows on every cell colour.
    const QPainterPath cell = SegmentPath(band, FCursor.Segment());
    // A 3-pixel black line under a 1-pixel white one.
    p.strokePath(cell, QPen(Qt::black, 3));
    p.strokePath(cell, QPen(Qt::white, 1));
}

void Tqel3TimerBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only marked; the buffer is rebuilt at the next paint.
    FBufferValid = false;
}

void Tqel3TimerBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) Invalidate();
}

void Tqel3TimerBase::EmitClick(const TSegmentEvent& ev) {
    update();
    // An event the core did not raise only repaints.
    if (!ev.Raised) return;
    // The cursor is placed with the item count, so that it stays within the current segments.
    FCursor.Place(ev.Band, ev.Segment, ItemCount());  // the keyboard goes on where the mouse was
    emit OnSegmentClick(this, ev.Button, ev.Shift, ev.X, ev.Y, ev.Band, ev.Segment, ev.State, ev.PrevState);
}

void Tqel3TimerBase::MouseDown(QMouseEvent* event, bool doubleClick) {
    // The core's geometry is matched to the current size before it hit-tests the position.
    SyncGeometry();
    const QPoint pos = event->position().toPoint();
    EmitClick(
        Core().MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event, doubleClick), pos.x(), pos.y()));
}

void Tqel3TimerBase::PlaceCursor(int band, int segment) {
    // Placed with the item count, like a click, and then repainted and announced through
    // CursorMoved.
    FCursor.Place(band, segment, ItemCount());
    CursorMoved();
}

void Tqel3TimerBase::PressCursor() {
    SyncGeometry();
    const int band = FCursor.Band();
    const std::vector<int> path = CursorPath();
    // When every segment on the path is on, Space presses the right button; otherwise it presses
    // the left. The core decides what each button does.
    const bool allOn = std::all_of(path.begin(), path.end(), [&](int s) { return State(band, s) == segOn; });
    const int button = allOn ? mbRight : mbLeft;
    const TShiftState held = ssCtrl | (allOn ? ssRight : ssLeft);
    // The range is saved because EmitClick moves the cursor to the first segment. Restoring it
    // afterwards keeps the range selected.
    const TSegmentCursor range = FCursor;  // the click below moves the cursor to the range's start
    // The path is pressed at its first segment and dragged through the rest with the same held
    // flags, as a mouse drag would be. MouseUp then ends it.
    EmitClick(Core().SegmentDown(button, held, band, path.front()));
    for (size_t i = 1; i < path.size(); ++i) {
        const TSegmentEvent ev = Core().SegmentMove(held, band, path[i]);
        if (ev.Raised)
            emit OnSegmentMouseMove(this, ev.Shift, ev.X, ev.Y, ev.Band, ev.Segment, ev.State, ev.PrevState);
    }
    Core().MouseUp();
    FCursor = range;
    update();
    // Called once, after the whole path, not once per segment.
    TellSegmentChanged(this);
}

void Tqel3TimerBase::ClickCursor() {
    SyncGeometry();
    const TSegmentCursor range = FCursor;
    // Enter clicks only the cursor's own segment with the left button, even when a range is
    // selected.
    EmitClick(Core().SegmentDown(mbLeft, ssLeft, FCursor.Band(), FCursor.Segment()));
    Core().MouseUp();
    FCursor = range;
    TellSegmentChanged(this);
}

void Tqel3TimerBase::CursorMoved() {
    update();
    // Announced only while the widget has the focus; otherwise it is only repainted.
    if (hasFocus()) TellSegmentFocused(this);
}

void Tqel3TimerBase::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped so that keypad arrows act like the main ones. Any modifier other
    // than Shift, such as Ctrl+Left, goes to QWidget.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & ~Qt::ShiftModifier) return QWidget::keyPressEvent(event);
    const bool extend = mods & Qt::ShiftModifier;
    const int n = ItemCount();
    // The cursor is fitted to the current count before stepping, since the segment count may have
    // changed since it was placed.
    FCursor.Fit(n);
    switch (event->key()) {
        case Qt::Key_Left: FCursor.Step(-1, extend, n); break;
        case Qt::Key_Right: FCursor.Step(1, extend, n); break;
        // BandUp() gives the band step that Up means; Down uses the opposite step.
        case Qt::Key_Up: FCursor.StepBand(BandUp()); break;
        case Qt::Key_Down: FCursor.StepBand(-BandUp()); break;
        case Qt::Key_Home: FCursor.JumpTo(0, extend, n); break;
        case Qt::Key_End: FCursor.JumpTo(n - 1, extend, n); break;
        // Space and Enter do their own repaint and announcement, so they return before
        // CursorMoved.
        case Qt::Key_Space: PressCursor(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: ClickCursor(); return;
        case Qt::Key_Escape:
            // Esc drops a range first; without one it closes the window as usual.
            if (!FCursor.HasRange()) return QWidget::keyPressEvent(event);
            FCursor.DropRange();
            break;
        default: return QWidget::keyPressEvent(event);
    }
    CursorMoved();
}

void Tqel3TimerBase::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Getting the focus shows the cursor and announces the segment under it.
    CursorMoved();
}

void Tqel3TimerBase::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Losing the focus repaints without the cursor; the buffer stays as it is.
    update();
}

QString Tqel3TimerBase::SegmentDescription(int band, int segment) const {
    // Without FSegmentPlace, the place is the band and the 1-based segment; band 2, segment 0
    // gives "2, 1".
    const QString place =
        FSegmentPlace ? FSegmentPlace(band, segment) : QStringLiteral("%1, %2").arg(band).arg(segment + 1);
    const TSegmentState state = State(band, segment);
    // On reads as closed, off as open, and any other state as partial.
    const TextId word = state == segOn    ? sAccSegmentClosed
                        : state == segOff ? sAccSegmentOpen
                                          : sAccSegmentPartial;
    return place + QStringLiteral(", ") + QString::fromStdString(Text(word));
}

void Tqel3TimerBase::mousePressEvent(QMouseEvent* event) {
    MouseDown(event, false);
}

void Tqel3TimerBase::mouseDoubleClickEvent(QMouseEvent* event) {
    MouseDown(event, true);
}

void Tqel3TimerBase::mouseMoveEvent(QMouseEvent* event) {
    SyncGeometry();
    const QPoint pos = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event);
    const TSegmentEvent ev = Core().MouseMove(shift, pos.x(), pos.y());
    if (ev.Raised) {
        update();
        emit OnSegmentMouseMove(this, ev.Shift, ev.X, ev.Y, ev.Band, ev.Segment, ev.State, ev.PrevState);
    }
    emit OnMouseMove(this, shift, pos.x(), pos.y());
}

void Tqel3TimerBase::mouseReleaseEvent(QMouseEvent* event) {
    // The core's drag ends before QWidget's own handling.
    Core().MouseUp();
    QWidget::mouseReleaseEvent(event);
}

// ---- bar ----

Tqel3BarTimer::Tqel3BarTimer(QWidget* parent) : Tqel3TimerBase(parent, false) {
    // Colours by band 1..3 are stored at index band-1.
    FBarColor[0] = QColor(0xFF, 0x00, 0x00);
    FBarColor[1] = QColor(0x00, 0x80, 0x00);
    FBarColor[2] = QColor(0x00, 0x00, 0xFF);
    resize(300, 45);
}

void Tqel3BarTimer::SetBarLeft(int value) {
    FCore.SetBarLeft(value);
    update();
}

void Tqel3BarTimer::SetBarTop(int value) {
    FCore.SetBarTop(value);
    update();
}

void Tqel3BarTimer::SetBarLength(int value) {
    FCore.SetBarLength(value);
    update();
}

void Tqel3BarTimer::SetBandWidth(int band, int value) {
    FCore.SetBandWidth(band, value);
    update();
}

void Tqel3BarTimer::SetBarColor(int band, const QColor& c) {
    // band is 1..3. Colours live outside the core, so the buffer is invalidated explicitly.
    FBarColor[band - 1] = c;
    Invalidate();
}

void Tqel3BarTimer::SetLabelLeft(const QString& value) {
    FCore.SetLabelLeft(value.toStdString());
    update();
}

void Tqel3BarTimer::SetLabelRight(const QString& value) {
    FCore.SetLabelRight(value.toStdString());
    update();
}

QPoint Tqel3BarTimer::SegmentPoint(int band, int segment) const {
    // The point comes from the core's times for that band, so it follows the core's geometry.
    const TPoint p = FCore.Times(band)[segment].FPoint;
    return {p.X, p.Y};
}

QRect Tqel3BarTimer::CellRect(int band, int segment) const {
    const TBarGeometry& g = FCore.Geometry();
    // The cell lies strictly between two ticks and inside the outline: ticks at 10 and 20 give x
    // 11..19. The last cell is cut at the bar's right edge.
    const int right = g.BarLeft + g.BarLength - 1;
    const int x0 = g.TickX(segment) + 1;
    const int x1 = std::min(g.TickX(segment + 1), right) - 1;
    return QRect(QPoint(x0, g.OutlineTop(band) + 1), QPoint(x1, g.OutlineBottom(band) - 1));
}

QPainterPath Tqel3BarTimer::SegmentPath(int band, int segment) const {
    QPainterPath path;
    // Grown by one pixel up and to the left, so that the cursor's outline lies on the cell's
    // border lines.
    path.addRect(QRectF(CellRect(band, segment)).adjusted(-1, -1, 0, 0));
    return path;
}

void Tqel3BarTimer::Draw(QPainter& p) {
    const TBarGeometry& g = FCore.Geometry();
    const int n = FCore.ItemCount();
    const QColor face = palette().color(backgroundRole());
    p.fillRect(rect(), face);

    // White bars; neighbours share one border line.
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // An outlined rectangle covers one pixel more than its width, so BarLength-1 spans exactly
    // BarLength pixels. The outlines of neighbouring bars then share a line.
    for (int b = 1; b <= kBandCount; ++b)
        p.drawRect(g.BarLeft, g.OutlineTop(b), g.BarLength - 1, g.OutlineBottom(b) - g.OutlineTop(b));

    // Cells of the segments that are on, inside their ticks and outline.
    for (int b = 1; b <= kBandCount; ++b)
        for (int j = 0; j < n; ++j) {
            const QRect cell = CellRect(b, j);
            // A cell squeezed between adjacent ticks is not valid and is skipped.
            if (FCore.State(b, j) == segOn && cell.isValid()) p.fillRect(cell, FBarColor[b - 1]);
        }

    QFont font = p.font();
    font.setPointSize(kLabelPointSize);
    font.setBold(false);
    QFont bold = font;
    bold.setBold(true);
    // The number of segments between numbered ticks; 96 segments with 24 majors gives every
    // fourth. With fewer segments than majors, it is 0 and no tick is major.
    const int major = n / FCore.MajorCount();
    const int tickBottom = g.BarTop + g.TotalHeight() - 3;
    // i runs to n inclusive so that the end label is placed; the tick line itself is drawn only
    // for i < n.
    for (int i = 0; i <= n; ++i) {
        const int x = g.TickX(i);
        const bool isMajor = major > 0 && i % major == 0;
        if (i < n) {
            p.setPen(isMajor ? QColor(Qt::black) : kSilver);
            p.drawLine(x, g.BarTop, x, tickBottom - 1);  // the end point is not drawn
        }
        p.setPen(palette().color(QPalette::WindowText));  // on the face, like the face
        if (isMajor) {
            p.setFont(font);
            const QString text = QString::number(i);
            const QFontMetrics fm(font);
            // The number is centred on its tick, just above the bar.
            DrawOpaqueText(p, x - fm.horizontalAdvance(text) / 2, g.BarTop - fm.height(), text, face);
        }
        if (i == 0 || i == n) {
            const QString text = i == 0 ? LabelLeft() : LabelRight();
            // Skipping the label is the last step of the loop, so continue skips nothing else.
            if (text.isEmpty()) continue;
            p.setFont(bold);
            const QFontMetrics fm(bold);
            // The left label is centred on the bar's start and the right one on its end, just
            // below the bands.
            const int centre = i == 0 ? g.BarLeft : g.BarLeft + g.BarLength;
            DrawOpaqueText(p, centre - fm.horizontalAdvance(text) / 2, g.BarTop + g.TotalHeight(), text,
                           face);
        }
    }
}

// ---- ring ----

Tqel3CircleTimer::Tqel3CircleTimer(QWidget* parent) : Tqel3TimerBase(parent, true) {
    FRingColor[0] = QColor(0xFF, 0x00, 0x00);
    FRingColor[1] = QColor(0x00, 0x80, 0x00);
    FRingColor[2] = QColor(0x00, 0x00, 0xFF);
    // A segment in neither the on nor the off state uses the partial colour of its ring.
    FRingPartialColor[0] = QColor(0xFF, 0xB9, 0x7C);
    FRingPartialColor[1] = QColor(0x00, 0xFF, 0x00);
    FRingPartialColor[2] = QColor(0x00, 0xFF, 0xFF);
    resize(200, 200);
    // Gives the core a size before any resize event reaches the widget.
    FCore.SetSize(200, 200);
}

void Tqel3CircleTimer::SetRadius(int k, int value) {
    FCore.SetRadius(k, value);
    update();
}

void Tqel3CircleTimer::SetColor(QColor& field, const QColor& c) {
    // Colours are not part of the core's state, so the buffer must be invalidated here.
    field = c;
    Invalidate();
}

void Tqel3CircleTimer::resizeEvent(QResizeEvent* event) {
    Tqel3TimerBase::resizeEvent(event);
    // The base class marks the buffer; the core's geometry follows the new size.
    FCore.SetSize(width(), height());
}

const TCircleGeometry& Tqel3CircleTimer::SizedGeometry() const {
    // The geometry is resized through a const_cast because SegmentPoint and SegmentPath are const,
    // yet must use the current size.
    const_cast<TCircleTimerCore&>(FCore).SetSize(width(), height());
    return FCore.Geometry();
}

QPoint Tqel3CircleTimer::SegmentPoint(int ring, int segment) const {
    SizedGeometry();
    const TPoint p = FCore.Times(ring)[segment].FPoint;
    return {p.X, p.Y};
}

QPainterPath Tqel3CircleTimer::SegmentPath(int ring, int segment) const {
    // An annular sector between two circles and two ticks.
    const TCircleGeometry& g = SizedGeometry();
    const int cx = g.CentreX(), cy = g.CentreY();
    // Ring k lies between the circles of radius PixelRadius(k-1) and PixelRadius(k).
    const int ro = g.PixelRadius(ring), ri = g.PixelRadius(ring - 1);
    const QRectF outer(cx - ro, cy - ro, 2.0 * ro, 2.0 * ro);
    const QRectF inner(cx - ri, cy - ri, 2.0 * ri, 2.0 * ri);
    const double step = 360.0 / FCore.ItemCount();
    // Segment 0 starts at 12 o'clock and segments go clockwise. With 96 items the step is 3.75°,
    // so segment 1 starts at 86.25°.
    const double start = 90.0 - step * segment;  // Qt angles run counter-clockwise from 3 o'clock
    QPainterPath path;
    path.arcMoveTo(outer, start);
    // Along the outer circle clockwise (negative sweep), then back along the inner circle
    // counter-clockwise, closing the sector.
    path.arcTo(outer, start, -step);
    path.arcTo(inner, start - step, step);
    path.closeSubpath();
    return path;
}

void Tqel3CircleTimer::Draw(QPainter& p) {
    constexpr double pi = std::numbers::pi;
    // Synced here as well, so that the buffer is drawn at the current size.
    FCore.SetSize(width(), height());
    const TCircleGeometry& g = FCore.Geometry();
    const int n = FCore.ItemCount();
    const QColor face = palette().color(backgroundRole());
    p.fillRect(rect(), face);

    const int cx = g.CentreX(), cy = g.CentreY();
    int r[kBandCount + 1];
    for (int k = 0; k <= kBandCount; ++k) r[k] = g.PixelRadius(k);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5);  // integer coordinates at pixel centres
    const QPointF centre(cx, cy);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The disc of radius r[3] is the white ground under all the rings.
    p.drawEllipse(centre, r[3], r[3]);

    for (int k = 1; k <= kBandCount; ++k)
        for (int j = 0; j < n; ++j) {
            const TSegmentState s = FCore.State(k, j);
            // Off segments stay white; on segments take the full colour, and any other state takes
            // the partial colour.
            if (s != segOff)
                p.fillPath(SegmentPath(k, j), s == segOn ? FRingColor[k - 1] : FRingPartialColor[k - 1]);
        }

    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // The circles are drawn after the fills, so that sector edges cannot cover them.
    for (int k = kBandCount; k >= 0; --k) p.drawEllipse(centre, r[k], r[k]);

    const int major = n / FCore.MajorCount();
    for (int i = 0; i < n; ++i) {
        // i = 0 gives -π/2, the top. With y pointing down, a growing angle moves clockwise.
        const double a = double(i) / n * 2 * pi - pi / 2;
        const double c = std::cos(a), s = std::sin(a);
        p.setPen(major > 0 && i % major == 0 ? QColor(Qt::black) : kSilver);
        // Ticks run from r[0] to half a pixel past r[3].
        p.drawLine(QPointF(RoundEven(cx + r[0] * c), RoundEven(cy + r[0] * s)),
                   QPointF(RoundEven(cx + (r[3] + 0.5) * c), RoundEven(cy + (r[3] + 0.5) * s)));
    }
    p.restore();

    QFont font = p.font();
    font.setPointSize(kLabelPointSize);
    p.setFont(font);
    p.setPen(palette().color(QPalette::WindowText));  // on the face, like the face
    const QFontMetrics fm(font);
    // The numbers sit outside the rings, the point size plus 2 beyond r[3].
    const double labelRadius = kLabelPointSize + r[3] + 2;
    // The step is at least 1 even when no tick is major, so the loop always advances.
    for (int i = 0; i < n; i += std::max(major, 1)) {
        const double a = double(i) / n * 2 * pi - pi / 2;
        // Segment 0 reads "MajorCount/0", such as "24/0". The others read i/(MinorCount+1); with
        // MinorCount 3, i = 8 gives "2".
        const QString text = i == 0 ? QString::number(FCore.MajorCount()) + "/0"
                                    : QString::number(i / (FCore.MinorCount() + 1));
        DrawOpaqueText(p, RoundEven(cx + labelRadius * std::cos(a)) - fm.horizontalAdvance(text) / 2,
                       RoundEven(cy + labelRadius * std::sin(a)) - fm.height() / 2, text, face);
    }
}

void Tqel3CircleTimer::SyncGeometry() {
    // Hit tests in the base class call this first, so they use the current size.
    FCore.SetSize(width(), height());
}

void Tqel3CircleTimer::MouseDown(QMouseEvent* event, bool doubleClick) {
    Tqel3TimerBase::MouseDown(event, doubleClick);
    const QPoint pos = event->position().toPoint();
    // Emitted after the segment click is handled, with the click position.
    emit OnClick(this, pos.x(), pos.y());
}

}  // namespace velor
