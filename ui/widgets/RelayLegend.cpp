#include "ui/widgets/RelayLegend.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/widgets/RelayColours.h"

namespace velor {
namespace {

QPointF OnCircle(const QPointF& centre, double radius, double hour) {
    // Midnight at the top, clockwise.
    const double angle = qDegreesToRadians(hour * 15.0 - 90.0);
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

}  // namespace

void DrawRelayLegend(QPainter& painter, const QRectF& rect, int language) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);

    const double scale = std::min(rect.width() / kLegendWidth, rect.height() / kLegendHeight);
    painter.translate(rect.center());
    painter.scale(scale, scale);
    const QPointF centre(-18, 0);  // the ring on the left, the labels on the right
    const double ringWidth = 7;
    const double gap = 2;
    const double outer = 46;

    // Rings: relay 1 outside, relay 3 inside; each a full band in its colour.
    for (int r = 0; r < 3; ++r) {
        const double radius = outer - r * (ringWidth + gap) - ringWidth / 2;
        painter.setPen(QPen(RelayColour(r), ringWidth, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
    }

    // The 24 hour ticks inside the rings, longer every six hours.
    painter.setPen(QPen(Qt::black, 1));
    const double inner = outer - 3 * (ringWidth + gap) + 1;
    for (int h = 0; h < 24; ++h) {
        const double length = h % 6 == 0 ? 6 : 3;
        painter.drawLine(OnCircle(centre, inner, h), OnCircle(centre, inner - length, h));
    }
    QFont font = painter.font();

    // Labels: the initial of the word for relay and the relay number, with a
    // leader line to the ring at three o'clock.
    const QChar initial = language == 1 ? QLatin1Char('R') : QLatin1Char('P');
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (int r = 0; r < 3; ++r) {
        const double radius = outer - r * (ringWidth + gap) - ringWidth / 2;
        const double hour = 3.0 - 1.2 * r;
        const QPointF from = OnCircle(centre, radius, hour);
        const QPointF labelAt(38, -30 + r * 22);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(from, QPointF(labelAt.x() - 3, labelAt.y()));
        painter.setPen(RelayColour(r));
        painter.drawText(QRectF(labelAt.x(), labelAt.y() - 8, 24, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString(initial) + QString::number(r + 1));
    }
    painter.restore();
}

QPixmap RelayLegendPicture(int language) {
    QPixmap picture(kLegendWidth, kLegendHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawRelayLegend(painter, QRectF(0, 0, kLegendWidth, kLegendHeight), language);
    return picture;
}

TRelayLegend::TRelayLegend(QWidget* parent) : QLabel(parent) {
    setFixedSize(kLegendWidth, kLegendHeight);
    SetLanguage(0);
}

void TRelayLegend::SetLanguage(int language) {
    FLanguage = language;
    if (isVisible()) Draw();
}

bool TRelayLegend::event(QEvent* event) {
    // Drawn when first seen: the legend waits on a page behind others at start-up.
    if (event->type() == QEvent::Show && FDrawnLanguage != FLanguage) Draw();
    return QLabel::event(event);
}

void TRelayLegend::Draw() {
    FDrawnLanguage = FLanguage;
    setPixmap(RelayLegendPicture(FLanguage));
}

}  // namespace velor
