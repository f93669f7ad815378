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
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

namespace {

QString PngFilter() {
    return QString::fromStdString(DialogFilter(Text(sPngFilter)));
}

}  // namespace

TOverviewPicture::TOverviewPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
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

void TOverviewPicture::SetPicture(const QImage& picture, TPointAt pointAt, TPointText pointText) {
    FPicture = picture;
    FPointAt = std::move(pointAt);
    FPointText = std::move(pointText);
    updateGeometry();
    update();
}

double TOverviewPicture::Scale() const {
    if (FPicture.isNull() || width() <= 0 || width() >= FPicture.width()) return 1.0;
    return double(width()) / FPicture.width();
}

QSize TOverviewPicture::sizeHint() const {
    return FPicture.isNull() ? QSize(0, 0) : FPicture.size();
}

int TOverviewPicture::heightForWidth(int width) const {
    if (FPicture.isNull()) return 0;
    return width >= FPicture.width() ? FPicture.height() : FPicture.height() * width / FPicture.width();
}

std::optional<TOverviewPoint> TOverviewPicture::PointAt(const QPoint& position) const {
    if (!FPointAt) return std::nullopt;
    const double scale = Scale();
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
        return true;
    }
    return QWidget::event(event);
}

void TOverviewPicture::paintEvent(QPaintEvent*) {
    if (FPicture.isNull()) return;
    QPainter painter(this);
    const double scale = Scale();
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
    DialogPlace().Folder = QFileInfo(name).absolutePath();
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly) && FPicture.save(&file, "PNG") && file.commit()) return;
    Dialogs().Message(
        this, Tx(sErrorCaption),
        Tx(sPictureSaveFailed) + u'\n' + QDir::toNativeSeparators(name) + u'\n' + file.errorString(),
        MessageIcon::Error);
}

}  // namespace velor
