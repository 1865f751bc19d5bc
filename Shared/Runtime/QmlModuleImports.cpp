#include "Shared/Runtime/QmlModuleImports.h"

#include "Shared/Runtime/FileThumbnailImageProvider.h"
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QQmlEngine>

namespace larkspire {

void QmlModuleImports::addTo(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Application icons by theme name; the engine owns the provider.
    if (!engine.imageProvider(ThemeIconImageProvider::providerID())) {
        engine.addImageProvider(ThemeIconImageProvider::providerID(), new ThemeIconImageProvider);
    }
    // Thumbnails of attachments, made off the main thread.
    if (!engine.imageProvider(FileThumbnailImageProvider::providerID())) {
        engine.addImageProvider(FileThumbnailImageProvider::providerID(), new FileThumbnailImageProvider);
    }
}

QUrl QmlModuleImports::url(const QString& uri, const QString& file)
{
    return QUrl(
        QStringLiteral("qrc:/") + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/')) + QLatin1Char('/') + file);
}

} // namespace larkspire
