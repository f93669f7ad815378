/*
 * Shows one picture in a widget and maps the mouse back onto it. SetPicture stores the image and
 * its callbacks, and SetZoom sets how far it may grow. ScaleAt picks one scale from a width, and
 * sizing, painting and point lookup all use it, so tooltips and double clicks land where the
 * picture is drawn. Above scale 1 the picture is drawn anew by the paint callback into FEnlarged,
 * which is kept until the shown size changes.
 */
#include "ui/main/OverviewPicture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QToolTip>

#include "core/FileDialogRules.h"
#include "overview/OverviewPictures.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

namespace {

QString PngFilter() {
    return QString::fromStdString(DialogFilter(Text(sPngFilter)));
}

}  // namespace

TOverviewPicture::TOverviewPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // A fixed vertical policy together with heightForWidth lets the layout set the height from the
    // width it gives.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    actSavePicture = new QAction(this);
    actSavePicture->setObjectName(QStringLiteral("actSavePicture"));
    connect(actSavePicture, &QAction::triggered, this, &TOverviewPicture::SavePicture);
    addAction(actSavePicture);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ApplyTexts();
}

void TOverviewPicture::ApplyTexts() {
    actSavePicture->setText(Tx(sSavePicturePng));
}

void TOverviewPicture::SetPicture(const QImage& picture, TPointAt pointAt, TPointText pointText,
                                  TPaint paint) {
    FPicture = picture;
    // An empty image never matches a non-empty shown size, so the next paint draws the enlargement
    // of the new picture.
    FEnlarged = QImage();
    FPointAt = std::move(pointAt);
    FPointText = std::move(pointText);
    FPaint = std::move(paint);
    updateGeometry();
    update();
}

void TOverviewPicture::SetZoom(double zoom) {
    if (zoom == FZoom) return;
    FZoom = zoom;
    updateGeometry();
    update();
}

// Narrowed to a smaller width; enlarged by the zoom as far as the width allows.
double TOverviewPicture::ScaleAt(int width) const {
    if (FPicture.isNull() || width <= 0) return 1.0;
    // For example, a 700-pixel-wide picture in a 350-wide widget gives 0.5. In a 1400-wide widget
    // with zoom 1.5 it gives min(2, 1.5) = 1.5, and without a paint callback it gives 1.
    const double across = double(width) / FPicture.width();
    if (across < 1.0) return across;
    if (!FPaint) return 1.0;
    return std::max(1.0, std::min(across, FZoom));
}

QSize TOverviewPicture::ShownSize() const {
    const double scale = Scale();
    return QSize(int(FPicture.width() * scale + 0.5), int(FPicture.height() * scale + 0.5));
}

QSize TOverviewPicture::sizeHint() const {
    if (FPicture.isNull()) return QSize(0, 0);
    const double zoom = FPaint ? FZoom : 1.0;
    return QSize(int(FPicture.width() * zoom + 0.5), int(FPicture.height() * zoom + 0.5));
}

int TOverviewPicture::heightForWidth(int width) const {
    if (FPicture.isNull()) return 0;
    const double scale = ScaleAt(width);
    // Below 1, integer arithmetic keeps the height in proportion: a picture 800 wide and 400 high
    // in a 600-wide widget gets 300.
    return scale < 1.0 ? FPicture.height() * width / FPicture.width() : int(FPicture.height() * scale + 0.5);
}

std::optional<TOverviewPoint> TOverviewPicture::PointAt(const QPoint& position) const {
    if (!FPointAt) return std::nullopt;
    const double scale = Scale();
    // Widget coordinates are divided by the scale to get back to picture pixels before the lookup.
    return FPointAt(int(position.x() / scale), int(position.y() / scale));
}

QString TOverviewPicture::TextAt(const QPoint& position) const {
    const auto point = PointAt(position);
    return point && FPointText ? FPointText(*point) : QString();
}

bool TOverviewPicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = TextAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // True is returned even when no text is shown, so the base class never handles the
        // tooltip.
        return true;
    }
    return QWidget::event(event);
}

void TOverviewPicture::paintEvent(QPaintEvent*) {
    if (FPicture.isNull()) return;
    QPainter painter(this);
    const double scale = Scale();
    if (scale > 1.0) {
        // The enlargement is kept across paints and rebuilt only when the shown size changes, as
        // after a resize or a zoom.
        if (FEnlarged.size() != ShownSize()) FEnlarged = RenderPictureScaled(FPicture.size(), scale, FPaint);
        painter.drawImage(0, 0, FEnlarged);
        return;
    }
    // Smoothing is used only when narrowing; at scale 1 the pixels are drawn as they are.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    painter.drawImage(QRectF(0, 0, FPicture.width() * scale, FPicture.height() * scale), FPicture);
}

void TOverviewPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const auto point = PointAt(event->position().toPoint())) {
        const TDateParts date = DecodeDate(point->Date);
        emit DayDoubleClicked(QDate(date.Year, date.Month, date.Day));
    }
}

void TOverviewPicture::SavePicture() {
    const QString name = Dialogs().SaveFileName(
        this, DialogPlace().Folder, PngFilter(), QStringLiteral("png"),
        SuggestedFileName(DialogPlace().FileInUse, Tx(sDefaultConfigName), QStringLiteral("png")));
    if (name.isEmpty()) return;
    // The chosen folder is remembered for the next dialog.
    DialogPlace().Folder = QFileInfo(name).absolutePath();
    QSaveFile file(name);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was. A failure of open, save or commit leads to the message.
    if (file.open(QIODevice::WriteOnly) && FPicture.save(&file, "PNG") && file.commit()) return;
    Dialogs().Message(
        this, Tx(sErrorCaption),
        Tx(sPictureSaveFailed) + u'\n' + QDir::toNativeSeparators(name) + u'\n' + file.errorString(),
        MessageIcon::Error);
}

}  // namespace velor
