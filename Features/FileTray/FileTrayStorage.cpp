/*
 * Puts files into the tray's folder and takes them out again. An import copies into a staging
 * folder under the root and then moves each finished copy to a free name; an adoption moves the
 * source itself. Both record what they placed, so that removeUntrackedItems spares files the tray
 * does not list yet, until releasePlacedFiles drops the record. Deletion first checks through
 * storedFileURL that the path lies inside the root.
 */
#include "FileTrayStorage.h"

#include "FileTrayItem.h"

#include "Foundation/FileTreeCopy.h"
#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

LARKSPIRE_LOGGER(lcFileTrayStorage, "larkspire.feature.filetray")

namespace larkspire {

namespace {

// Held by imports, adoptions and the clean-up of partial copies, for all roots alike. Without it,
// the clean-up could delete the staging folder of a running import.
std::mutex& trayImportLock()
{
    static std::mutex lock;
    return lock;
}

// Files an import or adoption placed that the tray has not listed yet.
struct TrayPlacedFiles {
    // Separate from trayImportLock, so removeUntrackedItems need not wait for a long copy. An
    // import takes this one while holding the other; nothing here takes them in the opposite
    // order.
    std::mutex lock;
    QSet<QString> paths;
};

TrayPlacedFiles& trayPlacedFiles()
{
    static TrayPlacedFiles placed;
    return placed;
}

QByteArray trayNativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString trayCleanPath(const QUrl& url)
{
    return QDir::cleanPath(url.toLocalFile());
}

bool trayPathExists(const QString& path)
{
    struct stat status {};
    // lstat does not follow links, so a link whose target is gone still counts as a taken name.
    return ::lstat(trayNativePath(path).constData(), &status) == 0;
}

[[noreturn]] void throwTrayError(const QString& action, const QString& path, int errorNumber)
{
    throw FileTrayStorageError(
        QStringLiteral("%1 \u201c%2\u201d: %3")
            .arg(action, QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(errorNumber))),
        errorNumber);
}

void createTrayFolder(const QUrl& rootURL)
{
    const QString root = trayCleanPath(rootURL);
    if (!OwnerOnlyFiles::createFolder(root)) {
        // errno can be 0 when the folder was refused without a failed system call; EACCES then
        // stands in, so that the error still carries a reason.
        throwTrayError(QStringLiteral("Could not create the folder"), root, errno != 0 ? errno : EACCES);
    }
}

void copyTrayEntry(const QByteArray& from, const QByteArray& to, std::stop_token stop = {})
{
    FileTreeCopy::copy(from, to, std::move(stop));
}

bool removeTrayEntry(const QString& path, QString* failure)
{
    return FileTreeCopy::remove(path, failure);
}

// Moves without replacing anything; across file systems, copies and then
// deletes the source.
void moveTrayEntry(const QString& from, const QString& to)
{
    const QByteArray source = trayNativePath(from);
    const QByteArray destination = trayNativePath(to);
    // RENAME_NOREPLACE makes the check and the move one step in the kernel: a file that took the
    // name after uniqueDestinationURL looked makes this fail instead of being overwritten.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0) {
        return;
    }
    const int error = errno;
    if (error == EXDEV) {
        try {
            copyTrayEntry(source, destination);
        } catch (const FileTrayStorageError&) {
            removeTrayEntry(to, nullptr);
            throw;
        }
        QString failure;
        // The copy is complete by now, so a source that cannot be deleted is only logged and the
        // move counts as done.
        if (!removeTrayEntry(from, &failure)) {
            qCWarning(lcFileTrayStorage) << "could not remove a moved file's source:" << failure;
        }
        return;
    }
    throwTrayError(QStringLiteral("Could not move"), from, error);
}

void noteTrayPlacedFile(const QString& path)
{
    TrayPlacedFiles& placed = trayPlacedFiles();
    const std::scoped_lock guard(placed.lock);
    // The canonical path is the key that removeUntrackedItems and releasePlacedFiles look up;
    // another spelling of the same path would not be found.
    placed.paths.insert(canonicalFilePath(QUrl::fromLocalFile(path)));
}

bool isTrayPlacedFile(const QString& canonicalPath)
{
    TrayPlacedFiles& placed = trayPlacedFiles();
    const std::scoped_lock guard(placed.lock);
    return placed.paths.contains(canonicalPath);
}

QUrl trayDestinationWithKind(const QString& path, const QUrl& source)
{
    QUrl url = QUrl::fromLocalFile(path);
    // Cleaning a path strips the trailing slash that marks a folder's URL, so it is put back from
    // the source.
    if (source.toLocalFile().endsWith(u'/')) {
        url = QUrl::fromLocalFile(path + u'/');
    }
    return url;
}

} // namespace

QUrl FileTrayStorage::defaultRootURL()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QUrl::fromLocalFile(data + QStringLiteral("/Larkspire/FileTray/"));
}

QUrl FileTrayStorage::uniqueDestinationURL(const QUrl& source, const QUrl& directory)
{
    const QString folder = trayCleanPath(directory);
    const QString name = QFileInfo(trayCleanPath(source)).fileName();
    const QString first = folder + u'/' + name;
    if (!trayPathExists(first)) {
        return trayDestinationWithKind(first, source);
    }
    // Only the last suffix is split off: a taken "a.tar.gz" becomes "a.tar 1.gz". For ".profile"
    // the base is empty, so the whole name is the base and the result is ".profile 1".
    const QFileInfo info(name);
    QString base = info.completeBaseName();
    QString extension = info.suffix();
    if (base.isEmpty()) {
        base = name;
        extension.clear();
    }
    for (int n = 1; n <= 999; ++n) {
        QString candidate = folder + u'/' + base + u' ' + QString::number(n);
        if (!extension.isEmpty()) {
            candidate += u'.' + extension;
        }
        if (!trayPathExists(candidate)) {
            return trayDestinationWithKind(candidate, source);
        }
    }
    // Reached when the plain name and the numbers 1 to 999 are all taken; the random name keeps
    // neither the source's name nor its extension.
    return QUrl::fromLocalFile(folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

QList<QUrl> FileTrayStorage::importItems(const QList<QUrl>& sources, const QUrl& rootURL, std::stop_token stop)
{
    createTrayFolder(rootURL);
    const std::scoped_lock guard(trayImportLock());
    const QString root = trayCleanPath(rootURL);
    // Staging lies under the root so that the final move is normally a plain rename, and no
    // half-written file appears under its final name. The prefix lets removeAbandonedPartialCopies
    // find what an interrupted run left.
    const QString staging
        = root + u'/' + partialPrefix() + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (::mkdir(trayNativePath(staging).constData(), 0700) != 0) {
        throwTrayError(QStringLiteral("Could not create the folder"), staging, errno);
    }
    QList<QUrl> placed;
    try {
        for (qsizetype position = 0; position < sources.size(); ++position) {
            const QUrl source = standardizedFileURL(sources.at(position));
            // The staged name leaves the source's name out, so that a name near
            // the file system's limit still fits.
            const QString staged = staging + u'/' + QString::number(position) + u'-'
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            copyTrayEntry(trayNativePath(trayCleanPath(source)), trayNativePath(staged), stop);
            // The name is chosen after the earlier files of the batch are in place, so two sources
            // both called "a.txt" end as "a.txt" and "a 1.txt".
            const QUrl destination = uniqueDestinationURL(source, rootURL);
            moveTrayEntry(staged, trayCleanPath(destination));
            noteTrayPlacedFile(trayCleanPath(destination));
            placed.append(destination);
        }
    } catch (const FileTrayStorageError&) {
        // An import is all or nothing: when the third file fails, the first two copies are deleted
        // again. The sources were only copied, so they stay.
        for (const QUrl& url : std::as_const(placed)) {
            deleteIfStoredInTray(url, rootURL);
        }
        releasePlacedFiles(placed);
        removeTrayEntry(staging, nullptr);
        throw;
    }
    removeTrayEntry(staging, nullptr);
    return placed;
}

// Unlike an import, a failure deletes nothing here: what has already moved may be the only copy of
// the file.
QList<QUrl> FileTrayStorage::adoptItems(const QList<QUrl>& sources, const QUrl& rootURL)
{
    createTrayFolder(rootURL);
    const std::scoped_lock guard(trayImportLock());
    QList<QUrl> placed;
    try {
        for (const QUrl& url : sources) {
            const QUrl source = standardizedFileURL(url);
            const QUrl destination = uniqueDestinationURL(source, rootURL);
            moveTrayEntry(trayCleanPath(source), trayCleanPath(destination));
            noteTrayPlacedFile(trayCleanPath(destination));
            placed.append(destination);
        }
    } catch (const FileTrayStorageError&) {
        // No item will list what moved before the failure: the next clean-up may take it.
        releasePlacedFiles(placed);
        throw;
    }
    return placed;
}

std::optional<QUrl> FileTrayStorage::storedFileURL(const QUrl& url, const QUrl& rootURL)
{
    if (!url.isLocalFile()) {
        return std::nullopt;
    }
    // The closing slash keeps a sibling out: "/t/FileTrayOld/a" does not start with
    // "/t/FileTray/". The size check below rules out the root itself.
    const QString root = canonicalFilePath(rootURL) + u'/';
    const QString path = trayCleanPath(url);
    const QFileInfo info(path);
    // The entry itself (a link stays a link) inside the folder, found through
    // its folder's real path; else where its links lead.
    const QString entry = canonicalFilePath(QUrl::fromLocalFile(info.path())) + u'/' + info.fileName();
    for (const QString& candidate : {entry, canonicalFilePath(url)}) {
        if (candidate.startsWith(root) && candidate.size() > root.size() && trayPathExists(candidate)) {
            return QUrl::fromLocalFile(candidate);
        }
    }
    return std::nullopt;
}

// An empty result means deleted or not stored in the tray; a string is returned only when a
// removal failed.
std::optional<QString> FileTrayStorage::deleteStoredFile(const QUrl& url, const QUrl& rootURL)
{
    const std::optional<QUrl> stored = storedFileURL(url, rootURL);
    if (!stored) {
        return std::nullopt;
    }
    QString failure;
    if (!removeTrayEntry(trayCleanPath(*stored), &failure)) {
        return failure;
    }
    return std::nullopt;
}

void FileTrayStorage::deleteIfStoredInTray(const QUrl& url, const QUrl& rootURL)
{
    if (const std::optional<QString> failure = deleteStoredFile(url, rootURL)) {
        qCWarning(lcFileTrayStorage).noquote() << QStringLiteral("Failed to delete File Tray copy: %1").arg(*failure);
    }
}

void FileTrayStorage::removeUntrackedItems(const QList<QUrl>& keeping, const QUrl& rootURL)
{
    QSet<QString> kept;
    for (const QUrl& url : keeping) {
        kept.insert(canonicalFilePath(url));
    }
    const QString root = trayCleanPath(rootURL);
    QDir folder(root);
    if (!folder.exists()) {
        return;
    }
    // QDir::System also lists links whose target is gone and special files such as FIFOs, which
    // would otherwise be passed over.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QUrl url = QUrl::fromLocalFile(root + u'/' + name);
        const QString canonical = canonicalFilePath(url);
        // A file just placed by an import is missing from the caller's list until the tray shows
        // it; the second test keeps it from being deleted in between.
        if (kept.contains(canonical) || isTrayPlacedFile(canonical)) {
            continue;
        }
        deleteIfStoredInTray(url, rootURL);
    }
}

void FileTrayStorage::removeAbandonedPartialCopies(const QUrl& rootURL)
{
    // A running import's staging folder bears the same prefix, so this waits until that import has
    // finished.
    const std::scoped_lock guard(trayImportLock());
    const QString root = trayCleanPath(rootURL);
    const QStringList entries
        = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (name.startsWith(partialPrefix())) {
            removeTrayEntry(root + u'/' + name, nullptr);
        }
    }
}

// Until this is called for a path, removeUntrackedItems keeps the file even when its list leaves
// it out.
void FileTrayStorage::releasePlacedFiles(const QList<QUrl>& urls)
{
    TrayPlacedFiles& placed = trayPlacedFiles();
    const std::scoped_lock guard(placed.lock);
    for (const QUrl& url : urls) {
        placed.paths.remove(canonicalFilePath(url));
    }
}

} // namespace larkspire
