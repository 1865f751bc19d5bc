/*
 * Paints an image into a rounded rectangle from a copy already scaled to device pixels. The
 * setters store a value, signal and schedule a repaint; the scaling waits for paint(), which works
 * out the pixel size and asks copyFor() for a matching copy. The corner radius only shapes the
 * clip, so changing it leaves the copy valid.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace larkspire {

NowPlayingArtworkItem::NowPlayingArtworkItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NowPlayingArtworkItem::setImage(const QImage& image)
{
    // The key stands for the shared pixel data, so setting the same image again neither signals
    // nor repaints.
    if (image.cacheKey() == image_.cacheKey()) {
        return;
    }
    image_ = image;
    Q_EMIT imageChanged();
    update();
}

void NowPlayingArtworkItem::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(radius, cornerRadius_)) {
        return;
    }
    cornerRadius_ = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void NowPlayingArtworkItem::setStretches(bool stretches)
{
    if (stretches == stretches_) {
        return;
    }
    stretches_ = stretches;
    Q_EMIT stretchesChanged();
    update();
}

const QImage& NowPlayingArtworkItem::copyFor(QSize pixels)
{
    if (copyKey_ == image_.cacheKey() && copy_.size() == pixels && copyStretched_ == stretches_) {
        return copy_;
    }
    QRect source = image_.rect();
    if (!stretches_) {
        // The largest centred part with the tile's proportions: a 100 x 100 tile on a 600 x 400
        // image takes 400 x 400 starting at x = 100.
        const QSize cropped = pixels.scaled(source.size(), Qt::KeepAspectRatio);
        source
            = QRect(QPoint((source.width() - cropped.width()) / 2, (source.height() - cropped.height()) / 2), cropped);
    }
    copy_ = image_.copy(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    copyKey_ = image_.cacheKey();
    copyStretched_ = stretches_;
    return copy_;
}

void NowPlayingArtworkItem::paint(QPainter* painter)
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 2.0;
    // At least one pixel each way, so a tile that rounds to nothing never asks for an empty copy.
    const QSize pixels(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
    const QRectF tile(0, 0, width(), height());
    QPainterPath shape;
    shape.addRoundedRect(tile, cornerRadius_, cornerRadius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(shape);
    painter->drawImage(tile, copyFor(pixels));
}

} // namespace larkspire
