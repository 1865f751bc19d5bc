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

} // namespace larkspire
