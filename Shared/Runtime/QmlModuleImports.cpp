#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>

namespace larkspire {

void QmlModuleImports::addTo(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
}

QUrl QmlModuleImports::url(const QString& uri, const QString& file)
{
    return QUrl(
        QStringLiteral("qrc:/") + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/')) + QLatin1Char('/') + file);
}

} // namespace larkspire
