/*
 * Turns icon names and file types into image sources and draws the theme icons that such sources
 * name. A theme name travels percent-encoded in the URL, and requestPixmap() decodes it before the
 * lookup.
 */
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QIcon>
#include <QUrl>

namespace larkspire {

QPixmap ThemeIconImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QSize wanted = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(64, 64);
    const QIcon icon = QIcon::fromTheme(QUrl::fromPercentEncoding(id.toUtf8()));
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(wanted);
    if (size) {
        *size = pixmap.size();
    }
    return pixmap;
}

QString ThemeIconImageProvider::imageSource(const QString& iconName)
{
    // An absolute path bypasses the provider and is loaded as a file.
    if (iconName.startsWith(u'/')) {
        return QUrl::fromLocalFile(iconName).toString();
    }
    if (iconName.isEmpty()) {
        return {};
    }
    return QStringLiteral("image://") + providerID() + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(iconName));
}

QString ThemeIconImageProvider::fileTypeSource(const QMimeType& type)
{
    QString name = type.iconName();
    if (!QIcon::hasThemeIcon(name)) {
        name = type.genericIconName();
    }
    // Checked again because the generic name may be missing too; an empty result tells the caller
    // so before anything is loaded.
    return QIcon::hasThemeIcon(name) ? imageSource(name) : QString();
}

} // namespace larkspire
