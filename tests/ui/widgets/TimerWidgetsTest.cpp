/*
 * Drives the circle and bar timers with the mouse and reads back their painting. Recorder stores
 * the arguments of the segment-click, segment-move and plain-move signals. Send builds mouse
 * events with explicit held buttons and modifiers. PixelAt renders the widget off-screen and
 * samples one colour. The tests cover defaults, which band and segment a point hits, Ctrl as the
 * condition for changing a segment, Ctrl-drags, the colour painted for each state, and labels
 * under a dark palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// The arguments of one segment signal. Moves have no button, so button is stored as -1.
struct SegmentCall {
    int button;
    unsigned shift;
    int x, y, band, segment;
    TSegmentState state, prevState;
};

template <class Timer>
struct Recorder {
    std::vector<SegmentCall> clicks, moves;
    std::vector<QPoint> plainClicks, mouseMoves;

    explicit Recorder(Timer* t) {
        QObject::connect(t, &Timer::OnSegmentClick,
                         [this](QObject*, int b, unsigned s, int x, int y, int band, int seg,
                                TSegmentState st, TSegmentState prev) {
                             clicks.push_back({b, s, x, y, band, seg, st, prev});
                         });
        QObject::connect(t, &Timer::OnSegmentMouseMove,
                         [this](QObject*, unsigned s, int x, int y, int band, int seg, TSegmentState st,
                                TSegmentState prev) {
                             moves.push_back({-1, s, x, y, band, seg, st, prev});
                         });
        // Connected through the base class. The CtrlDrag test shows it fires on every move event,
        // with or without Ctrl.
        QObject::connect(t, &Tqel3TimerBase::OnMouseMove, [this](QObject*, unsigned, int x, int y) {
            mouseMoves.push_back({x, y});
        });
    }
};

// A mouse event with explicit buttons and keys (QTest's move carries no keys).
void Send(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods) {
    // The global position is derived from the widget point, so the control sees a consistent pair.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

QColor PixelAt(QWidget* w, const QPoint& p) {
    // render paints without showing the widget. With a 32-bit ARGB image, pixel colours compare
    // exactly.
    QImage image(w->size(), QImage::Format_ARGB32);
    w->render(&image);
    return image.pixelColor(p);
}

TEST(CircleTimerWidget, DefaultsAndTheThreeOClockClick) {
    Tqel3CircleTimer ring;
    EXPECT_EQ(ring.size(), QSize(200, 200));
    EXPECT_EQ(ring.ItemCount(), 96);
    EXPECT_EQ(ring.Radius3(), 88);
    EXPECT_EQ(ring.RingPartialColor1(), QColor(0xFF, 0xB9, 0x7C));
    Recorder rec(&ring);
    std::vector<QPoint> onClick;
    QObject::connect(&ring, &Tqel3CircleTimer::OnClick, [&](QObject* sender, int x, int y) {
        EXPECT_EQ(sender, &ring);
        onClick.push_back({x, y});
    });

    // On the default 200×200 face the centre is (100, 100). This point is 70 px to the right, at
    // three o'clock, and lands in band 2 on segment 24, a quarter of the 96 segments.
    QTest::mouseClick(&ring, Qt::LeftButton, Qt::ControlModifier, QPoint(170, 100));
    ASSERT_EQ(rec.clicks.size(), 1u);
    const SegmentCall& c = rec.clicks[0];
    EXPECT_EQ(c.button, mbLeft);
    EXPECT_EQ(c.shift, unsigned(ssCtrl | ssLeft));
    EXPECT_EQ(c.band, 2);
    EXPECT_EQ(c.segment, 24);
    EXPECT_EQ(c.state, segOn);
    EXPECT_EQ(c.prevState, segOff);
    EXPECT_EQ(ring.State(2, 24), segOn);

    // The centre lies in no band, and a middle-button click changes no segment. Both still raise
    // OnClick, which is why three points are recorded against one segment click.
    QTest::mouseClick(&ring, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 100));  // centre
    QTest::mouseClick(&ring, Qt::MiddleButton, Qt::ControlModifier, QPoint(100, 30));
    EXPECT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(onClick, (std::vector<QPoint>{{170, 100}, {100, 100}, {100, 30}}));
}

TEST(CircleTimerWidget, CtrlDragAndMouseMoveEvents) {
    Tqel3CircleTimer ring;
    Recorder rec(&ring);
    const QPoint a = ring.SegmentPoint(3, 10), b = ring.SegmentPoint(3, 11);
    // The press is at the centre, on no segment. It only arms a right-button Ctrl-drag.
    Send(&ring, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    ring.SetState(3, 11, segOn);
    // Segment 10 is set on only after this Ctrl-less move, so the later Ctrl move has something to
    // switch off.
    Send(&ring, QEvent::MouseMove, a, Qt::NoButton, Qt::RightButton, Qt::NoModifier);  // no Ctrl: nothing
    ring.SetState(3, 10, segOn);
    Send(&ring, QEvent::MouseMove, a, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    Send(&ring, QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    Send(&ring, QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(ring.State(3, 10), segOff);
    EXPECT_EQ(ring.State(3, 11), segOff);
    // Only the two moves with Ctrl changed segments. The right button turns segments off, so
    // segment 10 goes from on to off.
    ASSERT_EQ(rec.moves.size(), 2u);
    EXPECT_EQ(rec.moves[0].segment, 10);
    EXPECT_EQ(rec.moves[0].state, segOff);
    EXPECT_EQ(rec.moves[0].prevState, segOn);
    // Three move events were sent, and each one raised OnMouseMove.
    EXPECT_EQ(rec.mouseMoves.size(), 3u);
}

TEST(CircleTimerWidget, PaintsOnPartialAndOffCells) {
    Tqel3CircleTimer ring;
    // The widget centre is (268, 256), which is the point checked below.
    ring.resize(536, 512);
    ring.SetState(3, 0, segOn);
    ring.SetState(2, 0, segPartial);
    ring.SetState(1, 48, segOn);
    // The default colours checked here: on in band 3 is blue, partial in band 2 is green, on in
    // band 1 is red, and off is white.
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(3, 0)), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(2, 0)), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(1, 48)), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(1, 0)), QColor(Qt::white));
    // Changing a band's colour repaints the segments that are already on.
    ring.SetRingColor3(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(3, 0)), QColor(0x12, 0x34, 0x56));
    ring.ClearSegments();
    EXPECT_EQ(PixelAt(&ring, ring.SegmentPoint(3, 0)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(&ring, QPoint(268, 256)), QColor(Qt::white));  // inside the innermost circle
    // Outside the face the widget's Button palette colour shows.
    EXPECT_EQ(PixelAt(&ring, QPoint(2, 2)), ring.palette().color(QPalette::Button));
}

TEST(BarTimerWidget, ClickEventsDisabledBandsAndPainting) {
    Tqel3BarTimer bar;
    EXPECT_EQ(bar.size(), QSize(300, 45));
    EXPECT_EQ(bar.ItemCount(), 60);
    EXPECT_EQ(bar.LabelLeft(), "LabelLeft");
    bar.resize(536, 132);
    // The bars start at x = 16 and run 504 px over 60 segments, which is 8.4 px per segment. All
    // three bars are 25 px high.
    bar.SetBarLeft(16);
    bar.SetBarLength(504);
    bar.SetWidth1(25);
    bar.SetWidth2(25);
    bar.SetWidth3(25);
    bar.SetEnabled2(false);
    Recorder rec(&bar);

    QTest::mouseClick(&bar, Qt::LeftButton, Qt::ControlModifier, bar.SegmentPoint(1, 30));
    // Band 2 is disabled. The click is still reported, but with plain ssLeft, and the segment
    // stays off.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, bar.SegmentPoint(2, 31));
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].band, 1);
    EXPECT_EQ(rec.clicks[0].segment, 30);
    EXPECT_EQ(rec.clicks[1].band, 2);
    EXPECT_EQ(rec.clicks[1].shift, unsigned(ssLeft));  // Ctrl and Shift dropped on the disabled bar
    EXPECT_EQ(bar.State(1, 30), segOn);
    EXPECT_EQ(bar.State(2, 31), segOff);

    bar.SetState(3, 59, segPartial);  // only the ring shows partial segments
    EXPECT_EQ(PixelAt(&bar, bar.SegmentPoint(1, 30)), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(PixelAt(&bar, bar.SegmentPoint(3, 59)), QColor(Qt::white));
    // ClearSegments also empties the left label.
    bar.ClearSegments();
    EXPECT_EQ(bar.LabelLeft(), "");
    EXPECT_EQ(PixelAt(&bar, bar.SegmentPoint(1, 30)), QColor(Qt::white));
}

// The hour numbers sit on the face, so they take the face's text colour: light on a
// dark palette, never black on dark grey.
TEST(TimerWidgets, LabelsStayReadableUnderADarkPalette) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    Tqel3CircleTimer ring;
    Tqel3BarTimer bar;
    ring.resize(536, 512);
    bar.resize(536, 132);
    for (QWidget* timer : std::initializer_list<QWidget*>{&ring, &bar}) {
        timer->setPalette(dark);
        QImage image(timer->size(), QImage::Format_ARGB32);
        timer->render(&image);
        // Counts the pixels that exactly match the WindowText colour. More than 50 shows that text
        // was drawn in it. The class name in the failure message tells which timer failed.
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                light += image.pixelColor(x, y) == QColor(0xF0, 0xF0, 0xF0);
        EXPECT_GT(light, 50) << timer->metaObject()->className();
    }
}

}  // namespace
}  // namespace velor
