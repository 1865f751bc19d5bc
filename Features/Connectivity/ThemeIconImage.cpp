/*
 * Looks an icon up once, when its name is set, and draws the kept icon at the item's pixel size on
 * each repaint.
 */
#include "ThemeIconImage.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QQuickWindow>

namespace larkspire {

ThemeIconImage::ThemeIconImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QIcon ThemeIconImage::iconFor(const QString& name)
{
    if (name.isEmpty()) {
        return {};
    }
    if (QDir::isAbsolutePath(name)) {
        // A QIcon made from a missing file is not null, so without the file check hasIcon would
        // report an icon that cannot be drawn.
        return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    }
    return QIcon::fromTheme(name);
}

void ThemeIconImage::setIconName(const QString& name)
{
    if (name == iconName_) {
        return;
    }
    iconName_ = name;
    // Replaced before the signal, which also announces hasIcon.
    icon_ = iconFor(name);
    Q_EMIT iconNameChanged();
    update();
}

void ThemeIconImage::paint(QPainter* painter)
{
    if (icon_.isNull()) {
        return;
    }
    const QRectF bounds = boundingRect();
    // An item of 32 by 32 at a ratio of 2 asks for 64 by 64 pixels. Outside a window the ratio is
    // 1.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (bounds.size() * ratio).toSize();
    const QPixmap pixmap = icon_.pixmap(pixels.isEmpty() ? QSize(1, 1) : pixels);
    // The icon may return another size than asked, so the whole pixmap is fitted to the bounds.
    painter->drawPixmap(bounds, pixmap, QRectF(pixmap.rect()));
}

} // namespace larkspire
