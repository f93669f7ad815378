// The relay-description legend: a 24-hour ring with one ring per relay (relay 1
// outside, relay 3 inside) labelled with the relay's initial in the interface
// language. Shown on the preview page and in the schedule editor.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace velor {

constexpr int kLegendWidth = 125;
constexpr int kLegendHeight = 101;

// Draws the legend for `language` (0 Polish, 1 English) into `rect`.
void DrawRelayLegend(QPainter& painter, const QRectF& rect, int language);
// The legend as a 125 x 101 picture.
QPixmap RelayLegendPicture(int language);

// A label showing the legend picture; `SetLanguage` replaces the picture.
class TRelayLegend : public QLabel {
    Q_OBJECT
public:
    explicit TRelayLegend(QWidget* parent = nullptr);
    void SetLanguage(int language);
    int Language() const { return FLanguage; }

protected:
    bool event(QEvent* event) override;

private:
    void Draw();

    int FLanguage = -1;
    int FDrawnLanguage = -1;
};

}  // namespace velor
