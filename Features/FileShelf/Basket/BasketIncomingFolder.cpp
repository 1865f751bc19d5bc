#include "Features/FileShelf/Basket/BasketIncomingFolder.h"

#include "Foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

// A folder of the user's own, not a link, that no one else may enter.
bool basketFolderIsPrivate(const QString& path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

} // namespace

QString BasketIncomingFolder::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Larkspire/Basket");
}

std::optional<QString> BasketIncomingFolder::make(const QString& root)
{
    if (root.isEmpty() || !OwnerOnlyFiles::createFolder(root)) {
        return std::nullopt;
    }
    const QString parent = QFileInfo(root).absolutePath();
    if (!basketFolderIsPrivate(parent) || !basketFolderIsPrivate(root)) {
        return std::nullopt;
    }
    const QString folder = root + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
        return std::nullopt;
    }
    return folder;
}

void BasketIncomingFolder::remove(const QString& folder)
{
    QDir(folder).removeRecursively();
}

} // namespace larkspire
