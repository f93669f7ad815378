// One overview picture on screen: shown at its size (narrowed to the widget's width
// where it is wider, and enlarged to the room it is given where it can be drawn anew
// at any size), with a tooltip of the date, time and relay states under the
// mouse, a signal for a double click on a day, and "save as PNG" in its context menu.
#pragma once

#include <QDate>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "schedule/OverviewLayout.h"

class QAction;

namespace velor {

class TOverviewPicture : public QWidget {
    Q_OBJECT
public:
    // The date and minute at a point of the picture, nullopt where there is none.
    using TPointAt = std::function<std::optional<TOverviewPoint>(int x, int y)>;
    using TPointText = std::function<QString(const TOverviewPoint&)>;
    // Draws the picture in its own pixels onto any painter.
    using TPaint = std::function<void(QPainter&)>;

    explicit TOverviewPicture(QWidget* parent = nullptr);

    // With `paint` the picture may be shown larger than its pixels, drawn anew at that size.
    void SetPicture(const QImage& picture, TPointAt pointAt, TPointText pointText, TPaint paint = {});
    const QImage& Picture() const { return FPicture; }
    // How much larger than its pixels the picture is shown where the widget is wide
    // enough (and it can be drawn anew); 1, the default, keeps it at its own size at most.
    void SetZoom(double zoom);
    // The size the picture is shown at.
    QSize ShownSize() const;
    // The point under a position of the widget.
    std::optional<TOverviewPoint> PointAt(const QPoint& position) const;
    // The tooltip shown at a position of the widget; empty outside the days.
    QString TextAt(const QPoint& position) const;
    void ApplyTexts();
    // Asks for a file name and writes the picture there as PNG, atomically.
    void SavePicture();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void DayDoubleClicked(const QDate& date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double Scale() const { return ScaleAt(width()); }
    double ScaleAt(int width) const;

    QImage FPicture;
    QImage FEnlarged;  // drawn by FPaint at the shown size when that is larger
    TPointAt FPointAt;
    TPointText FPointText;
    TPaint FPaint;
    double FZoom = 1.0;
    QAction* actSavePicture;
};

}  // namespace velor
