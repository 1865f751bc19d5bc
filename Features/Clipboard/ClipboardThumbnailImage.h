#pragma once

// Draws a decoded image that a row model hands over (a thumbnail, a file's
// icon), either filling the item and cropped or fitted inside it.

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ClipboardThumbnailImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage; anything else draws nothing.
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    // Fills the item, cropping what overflows; else fits inside it.
    Q_PROPERTY(bool fills READ fills WRITE setFills NOTIFY fillsChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    explicit ClipboardThumbnailImage(QQuickItem* parent = nullptr);

    QVariant image() const { return QVariant::fromValue(image_); }
    void setImage(const QVariant& image);
    bool fills() const { return fills_; }
    void setFills(bool fills);
    bool hasImage() const { return !image_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void fillsChanged();

private:
    QImage image_;
    bool fills_ = true;
};

} // namespace larkspire
