/*
 * Blurs new artwork once in setArtworkImage and afterwards only draws the stored result, so a
 * repaint during the fade or a resize costs no new blur. The fade animation writes fade_ and asks
 * for a repaint, and paint multiplies it into the opacity.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkBackground.h"

#include <QLinearGradient>
#include <QPainter>

namespace larkspire {

NowPlayingArtworkBackground::NowPlayingArtworkBackground(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    fadeIn_.setDuration(350);
    fadeIn_.setEasingCurve(QEasingCurve::InOutQuad);
    fadeIn_.setStartValue(0.0);
    fadeIn_.setEndValue(1.0);
    connect(&fadeIn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        fade_ = value.toReal();
        update();
    });
    connect(this, &NowPlayingArtworkBackground::lookChanged, this, [this] { update(); });
}

void NowPlayingArtworkBackground::setArtworkImage(const QImage& image)
{
    // Compares identity, not pixels: a copy sharing its data is skipped, while equal pixels in a
    // separate image count as new.
    if (image.cacheKey() == artwork_.cacheKey()) {
        return;
    }
    artwork_ = image;
    Q_EMIT artworkImageChanged();
    // Stops a fade still under way, so that it cannot go on changing fade_ for the new image.
    fadeIn_.stop();
    const std::optional<QImage> processed
        = NowPlayingArtworkBlurProcessor::shared().blurredImage(image, blurRadius_, saturation_);
    baked_ = processed.value_or(QImage());
    fade_ = 1;
    if (!baked_.isNull()) {
        fadeIn_.start();
    }
    Q_EMIT bakedImageChanged();
    update();
}

void NowPlayingArtworkBackground::paint(QPainter* painter)
{
    if (baked_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const QRectF bounds(0, 0, width(), height());
    painter->setClipRect(bounds);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Aspect fill, scaled about the centre.
    const QSizeF filled = QSizeF(baked_.size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding) * artworkScale_;
    // A square image in an item of 300 by 200 at scale 1 becomes 300 by 300, so the target starts
    // at y = -50 and the clip cuts the overhang.
    const QRectF target(bounds.center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
    painter->setOpacity(darkeningOpacity_ * fade_);
    painter->drawImage(target, baked_);
    // Back to full, so the sheen does not follow the fade.
    painter->setOpacity(1);
    QLinearGradient sheen(bounds.topLeft(), bounds.bottomRight());
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.08f));
    sheen.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.16f));
    painter->setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter->fillRect(bounds, sheen);
}

} // namespace larkspire
