/*
 * Makes staging folders level by level: ensure() creates and checks the per-user folder, then the
 * area, and makeUniqueFolder() adds a new leaf only once both pass.
 */
#include "Foundation/PrivateTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

bool makePrivateFolder(const QString& path)
{
    // EEXIST may be our folder from an earlier call; isPrivate() judges whatever stands there.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return PrivateTemporaryFolder::isPrivate(path);
}

} // namespace

QString PrivateTemporaryFolder::path(const QString& area)
{
    return QDir::tempPath() + QStringLiteral("/Larkspire-%1/").arg(::getuid()) + area;
}

bool PrivateTemporaryFolder::isPrivate(const QString& path)
{
    struct stat status {};
    // Mode 0750 & 077 leaves 050 and is refused; 0700 leaves 0.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

bool PrivateTemporaryFolder::ensure(const QString& areaPath)
{
    return makePrivateFolder(QFileInfo(areaPath).absolutePath()) && makePrivateFolder(areaPath);
}

std::optional<QString> PrivateTemporaryFolder::makeUniqueFolder(const QString& areaPath)
{
    if (!ensure(areaPath)) {
        return std::nullopt;
    }
    const QString folder = areaPath + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Here EEXIST is a failure too, since the folder must be new.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
        return std::nullopt;
    }
    return folder;
}

} // namespace larkspire
