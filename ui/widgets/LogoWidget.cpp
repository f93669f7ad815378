/*
 * Paints the logo into a transparent square pixmap of the given size: a shaded clock face with an
 * outline, twelve hour marks, two hands, a bold text line below the centre and a hub dot. Every
 * length and pen width scales with size, and each is clamped to a minimum where small sizes would
 * vanish.
 */
#include "ui/widgets/LogoWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace velor {

QPixmap LogoPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the outline from being clipped at the pixmap's edges.
    const QRectF face(1, 1, size - 2, size - 2);
    // The gradient's focal point sits up and to the left of the centre by size / 6.
    QRadialGradient shade(face.center(), size / 2.0, face.center() - QPointF(size / 6.0, size / 6.0));
    shade.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    shade.setColorAt(1, QColor(0xC9, 0xD4, 0xE3));
    // The pen is at least one pixel wide: size 80 gives 2, size 20 gives 1.
    p.setPen(QPen(QColor(0x3A, 0x4A, 0x63), std::max(1.0, size / 40.0)));
    p.setBrush(shade);
    p.drawEllipse(face);

    // Hour marks and two hands at ten past ten.
    const QPointF c = face.center();
    const double r = size / 2.0;
    p.setPen(QPen(QColor(0x3A, 0x4A, 0x63), std::max(1.0, size / 60.0), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Angle 0 points to twelve o'clock, and the cosine is negated because screen y grows
        // downward.
        const QPointF dir(std::sin(a), -std::cos(a));
        // Each mark runs from 78% to 88% of the radius.
        p.drawLine(c + dir * r * 0.78, c + dir * r * 0.88);
    }
    const auto hand = [&](double angle, double length, double width, const QColor& colour) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(angle), -std::cos(angle)) * r * length);
    };
    // The hour hand sits at 10.2 of 12 hour steps, just past ten; the minute hand sits at 2 steps,
    // ten minutes.
    hand(10.2 * M_PI / 6, 0.45, size / 22.0, QColor(0x3A, 0x4A, 0x63));
    hand(2 * M_PI / 6, 0.65, size / 32.0, QColor(0x3A, 0x4A, 0x63));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The text height is size / 6, but never under 6 pixels: size 96 gives 16.
    font.setPixelSize(std::max(6, size / 6));
    p.setFont(font);
    p.setPen(QColor(0xC0, 0x20, 0x20));
    // The text band starts 18% of the radius below the centre and is 45% of the radius tall.
    p.drawText(QRectF(0, c.y() + r * 0.18, size, r * 0.45), Qt::AlignCenter, QStringLiteral("ZK400"));
    p.setBrush(QColor(0x3A, 0x4A, 0x63));
    p.setPen(Qt::NoPen);
    // The hub is drawn last so that it covers the point where the hands meet.
    p.drawEllipse(c, size / 30.0 + 1, size / 30.0 + 1);
    return pixmap;
}

}  // namespace velor
