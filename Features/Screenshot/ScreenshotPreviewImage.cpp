/*
 * Paints the picture from a scaled copy that copyFor keeps until the picture or its size in device
 * pixels changes.
 */
#include "ScreenshotPreviewImage.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace larkspire {

ScreenshotPreviewImage::ScreenshotPreviewImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
}

void ScreenshotPreviewImage::setImage(const QImage& image)
{
    // Copies of a QImage share its key until one is modified, so setting the same picture again
    // causes no signal and no redraw.
    if (image.cacheKey() == image_.cacheKey()) {
        return;
    }
    image_ = image;
    copy_ = QImage();
    Q_EMIT imageChanged();
    update();
}

const QImage& ScreenshotPreviewImage::copyFor(QSize pixels)
{
    if (copyKey_ != image_.cacheKey() || copy_.size() != pixels) {
        copy_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        copyKey_ = image_.cacheKey();
        ++scalings_;
    }
    return copy_;
}

void ScreenshotPreviewImage::paint(QPainter* painter)
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    // An 800 by 600 picture in a 200 by 200 item fits at 200 by 150; at a pixel ratio of 2 the
    // copy is 400 by 300.
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // A very flat picture could round to zero pixels, hence the minimum of one.
    const QSize pixels(
        std::max(1, int(std::lround(fitted.width() * ratio))), std::max(1, int(std::lround(fitted.height() * ratio))));
    // On whole device pixels, the copy is drawn as it is.
    const QPointF corner(std::round((width() - fitted.width()) / 2 * ratio) / ratio,
        std::round((height() - fitted.height()) / 2 * ratio) / ratio);
    painter->drawImage(QRectF(corner, QSizeF(pixels) / ratio), copyFor(pixels));
}

} // namespace larkspire
