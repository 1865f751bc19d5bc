/*
 * Serves the desktop theme's icons to QML as pixmaps. source() puts the icon name at the end of an
 * image URL, and the engine hands that part back to requestPixmap() as the id, provided
 * installOn() has registered the provider on that engine.
 */
#include "Shared/NotchSurface/ThemeIconImageProvider.h"

#include <QIcon>
#include <QQmlEngine>

namespace larkspire {

namespace {

const QString kProviderId = QStringLiteral("themeIcon");
constexpr int kDefaultExtent = 16;

} // namespace

ThemeIconImageProvider::ThemeIconImageProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

void ThemeIconImageProvider::installOn(QQmlEngine& engine)
{
    if (engine.imageProvider(kProviderId) == nullptr) {
        // The engine takes ownership, so the provider is not deleted here.
        engine.addImageProvider(kProviderId, new ThemeIconImageProvider);
    }
}

QUrl ThemeIconImageProvider::source(const QString& iconName)
{
    if (iconName.isEmpty() || !QIcon::hasThemeIcon(iconName)) {
        return {};
    }
    return QUrl(QStringLiteral("image://") + kProviderId + QLatin1Char('/') + iconName);
}

QPixmap ThemeIconImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // A size with a side of 0 or less falls back to 16 x 16.
    const QSize extent
        = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(kDefaultExtent, kDefaultExtent);
    const QPixmap pixmap = QIcon::fromTheme(id).pixmap(extent);
    if (size != nullptr) {
        *size = pixmap.size();
    }
    return pixmap;
}

} // namespace larkspire
