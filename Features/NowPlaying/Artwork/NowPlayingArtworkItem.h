#pragma once

// Artwork drawn into a rounded tile: a copy at the tile's device-pixel size is
// made once per artwork (and again only when the tile's pixel size changes),
// so the many redraws of a playing view cost no scaling. `stretches` draws
// the whole artwork stretched to the tile; otherwise it fills the tile,
// cropped to the tile's proportions. No image draws nothing (the view shows
// its placeholder).

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQmlIntegration>

namespace larkspire {

class NowPlayingArtworkItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage; anything else (undefined, null) is no image.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool stretches READ stretches WRITE setStretches NOTIFY stretchesChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    explicit NowPlayingArtworkItem(QQuickItem* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    QVariant imageValue() const { return image_.isNull() ? QVariant() : QVariant(image_); }
    void setImageValue(const QVariant& value) { setImage(value.value<QImage>()); }
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    bool stretches() const { return stretches_; }
    void setStretches(bool stretches);
    bool hasImage() const { return !image_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void cornerRadiusChanged();
    void stretchesChanged();

private:
    const QImage& copyFor(QSize pixels);

    QImage image_;
    qreal cornerRadius_ = 0;
    bool stretches_ = true;
    QImage copy_;
    qint64 copyKey_ = 0;
    bool copyStretched_ = true;
};

} // namespace larkspire
