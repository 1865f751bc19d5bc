/*
 * Paints a QImage centred in a Qt Quick item, scaled with its proportions kept; changing the image
 * or the fill mode schedules a repaint.
 */
#include "ClipboardThumbnailImage.h"

#include <QPainter>

namespace larkspire {

ClipboardThumbnailImage::ClipboardThumbnailImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
}

void ClipboardThumbnailImage::setImage(const QVariant& image)
{
    // An unsuitable value becomes a null image, which clears the previous picture and makes
    // hasImage false.
    image_ = image.canConvert<QImage>() ? image.value<QImage>() : QImage();
    Q_EMIT imageChanged();
    update();
}

void ClipboardThumbnailImage::setFills(bool fills)
{
    if (fills_ != fills) {
        fills_ = fills;
        Q_EMIT fillsChanged();
        update();
    }
}

void ClipboardThumbnailImage::paint(QPainter* painter)
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const QSizeF box(width(), height());
    // A 200 by 100 image in a 50 by 50 box becomes 100 by 50 when filling, so target starts at x =
    // -25 and the clip cuts 25 from either side. Fitted, it becomes 50 by 25 and starts at y =
    // 12.5.
    const QSizeF drawn
        = QSizeF(image_.size()).scaled(box, fills_ ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(QRectF(QPointF(0, 0), box));
    painter->drawImage(target, image_);
}

} // namespace larkspire
