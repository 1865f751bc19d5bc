/*
 * Works out the folder of Qt's QML disk cache and makes it owner-only; prepare() has to run before
 * the QML engine first writes there, or Qt creates the folder itself.
 */
#include "Platform/Linux/QmlDiskCacheFolder.h"

#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QStandardPaths>

namespace larkspire {

LARKSPIRE_LOGGER(lcQmlCache, "larkspire.platform.files")

QString QmlDiskCacheFolder::path()
{
    // Where Qt's QML engine looks, in its own order.
    if (const QString chosen = qEnvironmentVariable("QML_DISK_CACHE_PATH"); !chosen.isEmpty()) {
        return chosen;
    }
    // CacheLocation includes the application name, so that has to be set before this is called.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/qmlcache");
}

bool QmlDiskCacheFolder::prepare()
{
    if (!OwnerOnlyFiles::createFolder(path())) {
        qCWarning(lcQmlCache) << "could not create the QML cache folder" << privateValue(path());
        return false;
    }
    return true;
}

} // namespace larkspire
