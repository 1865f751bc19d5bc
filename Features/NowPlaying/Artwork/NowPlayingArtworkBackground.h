#pragma once

// A player surface's backdrop: the artwork heavily blurred, its colours
// strengthened, drawn at `darkeningOpacity` over what lies behind and lit by a
// faint diagonal sheen. The blurred image is made once per artwork (a change
// of the blur radius or saturation alone keeps the shown one) and each new one
// fades in over 0.35 s; no artwork clears it at once. Takes no pointer input.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkBlurProcessor.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QVariantAnimation>
#include <QtQmlIntegration>

namespace larkspire {

class NowPlayingArtworkBackground : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage; anything else (undefined, null) is no artwork.
    Q_PROPERTY(QVariant artworkImage READ artworkImageValue WRITE setArtworkImageValue NOTIFY artworkImageChanged)
    Q_PROPERTY(qreal blurRadius MEMBER blurRadius_ NOTIFY lookChanged)
    Q_PROPERTY(qreal darkeningOpacity MEMBER darkeningOpacity_ NOTIFY lookChanged)
    Q_PROPERTY(qreal saturation MEMBER saturation_ NOTIFY lookChanged)
    Q_PROPERTY(qreal artworkScale MEMBER artworkScale_ NOTIFY lookChanged)
    Q_PROPERTY(bool hasBakedImage READ hasBakedImage NOTIFY bakedImageChanged)
public:
    explicit NowPlayingArtworkBackground(QQuickItem* parent = nullptr);

    const QImage& artworkImage() const { return artwork_; }
    void setArtworkImage(const QImage& image);
    QVariant artworkImageValue() const { return artwork_.isNull() ? QVariant() : QVariant(artwork_); }
    void setArtworkImageValue(const QVariant& value) { setArtworkImage(value.value<QImage>()); }
    bool hasBakedImage() const { return !baked_.isNull(); }
    const QImage& bakedImage() const { return baked_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void artworkImageChanged();
    void lookChanged();
    void bakedImageChanged();

private:
    QImage artwork_;
    QImage baked_;
    qreal blurRadius_ = 60;
    qreal darkeningOpacity_ = 0.6;
    qreal saturation_ = 1.45;
    qreal artworkScale_ = 1;
    qreal fade_ = 1;
    QVariantAnimation fadeIn_;
};

} // namespace larkspire
