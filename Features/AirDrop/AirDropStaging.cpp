/*
 * Copies the files of one drop into a fresh folder and deletes such folders again. make() either
 * returns a batch or throws after removing what it had copied; a returned batch stays on disk
 * until someone passes it to removeBatch or a later sweep finds it. An object holds nothing but
 * the root path, so the controller can hand a copy of it to its background queue.
 */
#include "AirDropStaging.h"

#include "Foundation/PrivateTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

bool stagingEntryExists(const QString& path)
{
    // lstat looks at the entry itself, so a link whose target is missing still counts as a taken
    // name.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

[[noreturn]] void throwStagingError(const QString& path, int errorNumber)
{
    throw FileTreeCopyError(QStringLiteral("Could not create the staging folder \u201c%1\u201d: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errorNumber))),
        errorNumber);
}

} // namespace

QString AirDropStaging::defaultRoot()
{
    return PrivateTemporaryFolder::path(QStringLiteral("AirDrop"));
}

AirDropStaging::AirDropStaging(QString root) : root_(std::move(root))
{
}

ResolvedAirDropBatch AirDropStaging::make(const QList<QUrl>& files, std::stop_token stop) const
{
    const std::optional<QString> folder = PrivateTemporaryFolder::makeUniqueFolder(root_);
    if (!folder) {
        // errno is read straight after the failed call, before other work can change it. EACCES,
        // for example, is passed on as it is, while 0 and EEXIST are reported as EPERM.
        throwStagingError(root_, errno != 0 && errno != EEXIST ? errno : EPERM);
    }
    // The batch knows its folder before the first copy, so the catch block can remove it however
    // far the loop got.
    ResolvedAirDropBatch batch {{}, QUrl::fromLocalFile(*folder)};
    try {
        for (qsizetype index = 0; index < files.size(); ++index) {
            // cleanPath drops a trailing slash. A folder given as /data/Photos/ would otherwise
            // have an empty file name.
            const QString source = QDir::cleanPath(files.at(index).toLocalFile());
            const QString destination
                = uniqueDestinationPath(*folder, QFileInfo(source).fileName(), static_cast<int>(index));
            FileTreeCopy::copy(QFile::encodeName(source), QFile::encodeName(destination), stop);
            batch.urls.append(QUrl::fromLocalFile(destination));
        }
    } catch (const FileTreeCopyError&) {
        removeBatch(batch);
        throw;
    }
    return batch;
}

void AirDropStaging::removeAbandonedBatches() const
{
    if (!PrivateTemporaryFolder::isPrivate(QFileInfo(root_).absolutePath())
        || !PrivateTemporaryFolder::isPrivate(root_)) {
        return;
    }
    // Hidden adds entries that start with a dot, and System adds sockets, FIFOs and the like,
    // which a plain listing leaves out.
    const QStringList entries
        = QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        FileTreeCopy::remove(root_ + QLatin1Char('/') + entry);
    }
}

void AirDropStaging::removeBatch(const ResolvedAirDropBatch& batch)
{
    FileTreeCopy::remove(batch.temporaryDirectory.toLocalFile());
}

QString AirDropStaging::uniqueDestinationPath(const QString& folder, const QString& preferredName, int fallbackIndex)
{
    const QFileInfo name(preferredName);
    QString base = name.completeBaseName();
    const QString extension = name.suffix();
    // A name such as .profile has no base. As the first file it keeps its name while that is free,
    // and on a clash becomes DroppedFile-1-1.profile.
    if (base.isEmpty()) {
        base = QStringLiteral("DroppedFile-%1").arg(fallbackIndex + 1);
    }
    const QString preferred = preferredName.isEmpty() ? base : preferredName;
    QString candidate = folder + QLatin1Char('/') + preferred;
    // Two dropped files may share a name. The number goes before the last extension, so a second
    // archive.tar.gz becomes archive.tar-1.gz. This works because make() finishes each copy before
    // it asks for the next name.
    for (int counter = 1; stagingEntryExists(candidate); ++counter) {
        candidate = folder + QLatin1Char('/') + base + QLatin1Char('-') + QString::number(counter)
            + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    }
    return candidate;
}

} // namespace larkspire
