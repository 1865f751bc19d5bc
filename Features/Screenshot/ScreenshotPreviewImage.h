#pragma once

// The preview of the screenshot on show, fitted inside the item and centred.
// The view model hands the picture over in memory; a copy at the fitted size
// in device pixels is made once per picture (and again only when that size
// changes), so the redraws while the notch grows and folds around it cost no
// scaling.

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ScreenshotPreviewImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage; anything else (undefined, null) is no picture.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // Width over height of the picture; 0 without one.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY imageChanged)
public:
    explicit ScreenshotPreviewImage(QQuickItem* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    QVariant imageValue() const { return image_.isNull() ? QVariant() : QVariant(image_); }
    void setImageValue(const QVariant& value) { setImage(value.value<QImage>()); }
    bool hasImage() const { return !image_.isNull(); }
    qreal aspectRatio() const { return image_.isNull() ? 0 : qreal(image_.width()) / image_.height(); }
    // How many times the picture has been scaled for drawing.
    int scalings() const { return scalings_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    const QImage& copyFor(QSize pixels);

    QImage image_;
    QImage copy_;
    qint64 copyKey_ = 0;
    int scalings_ = 0;
};

} // namespace larkspire
