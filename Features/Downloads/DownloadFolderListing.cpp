/*
 * Turns directory entries into download observations, asking the file system directly with POSIX
 * calls relative to an open folder. Both forms of observedFiles end in observeEntry, which filters
 * one entry and fills in its record; they differ in where the names come from, a pass over the
 * directory or the caller's set of paths. The size of a partial-download folder comes from a
 * separate recursive walk. A look keeps no state between calls, and an entry or folder that cannot
 * be read is simply left out.
 */
#include "DownloadFolderListing.h"

#include "DownloadFileNames.h"
#include "DownloadProgressAttribute.h"
#include "DownloadProgressEstimate.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

// Deep enough for any download bundle; a deeper tree counts what lies above.
constexpr int maximumBundleDepth = 32;

qint64 modificationMs(const struct stat& status)
{
    // Whole milliseconds, the rest cut off: 5 s and 1'999'999 ns give 5001.
    return static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

// Takes ownership of `folder`: closedir closes it once fdopendir has adopted it, close does when
// that fails. An entry that cannot be examined or opened adds nothing and the walk goes on, so the
// sum can be too low but is still returned.
qint64 byteCountBelow(int folder, int depth)
{
    DIR* directory = ::fdopendir(folder);
    if (directory == nullptr) {
        ::close(folder);
        return 0;
    }
    qint64 total = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        struct stat status {};
        // Looked up relative to the open directory, so the walk goes on correctly even if the
        // folder is renamed meanwhile.
        if (::fstatat(::dirfd(directory), name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            // The file's length, not its allocated blocks, so a sparse file counts in full.
            total += status.st_size;
        } else if (S_ISDIR(status.st_mode) && depth < maximumBundleDepth) {
            // O_NOFOLLOW is needed although the type was just checked: the entry may have been
            // replaced by a link since. Each level holds its descriptor until its subtree is done,
            // at most 33 at once (depths 0 to 32).
            const int below = ::openat(::dirfd(directory), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below >= 0) {
                total += byteCountBelow(below, depth + 1);
            }
        }
    }
    ::closedir(directory);
    return total;
}

} // namespace

DownloadFolderListing::DownloadFolderListing(
    const QStringList& watchedFolders, const ChromiumDownloadMetadataReader* chromiumReader)
    : chromiumReader_(chromiumReader)
{
    // Each folder once, in the order given.
    for (const QString& folder : watchedFolders) {
        // Makes "/a/b/" and "/a/b" one folder, and gives the form without a trailing slash that
        // the lookup by parent path relies on.
        const QString cleaned = QDir::cleanPath(folder);
        if (!folders_.contains(cleaned)) {
            folders_.append(cleaned);
        }
    }
}

// What the entries of one folder share, worked out once per folder. It borrows the descriptor and
// refers to the caller's string, so it must not outlive the function that fills it.
struct DownloadFolderListing::OpenFolder {
    int descriptor;
    const QString& path;
    QByteArray encodedPath;
    QString directoryName;
};

std::vector<ObservedDownloadFile> DownloadFolderListing::observedFiles(qint64 nowMs) const
{
    std::vector<ObservedDownloadFile> found;
    for (const QString& folder : folders_) {
        observeAll(folder, nowMs, found);
    }
    return found;
}

std::vector<ObservedDownloadFile> DownloadFolderListing::observedFiles(const QSet<QString>& paths, qint64 nowMs) const
{
    QHash<QString, QByteArrayList> namesByFolder;
    for (const QString& path : paths) {
        const qsizetype slash = path.lastIndexOf(u'/');
        // Needs a parent other than the root and a name after the slash: "/x", "x" and "/a/" are
        // dropped, while "/home/u/f.part" is filed as "f.part" under "/home/u".
        if (slash > 0 && slash < path.size() - 1) {
            namesByFolder[path.left(slash)].append(QFile::encodeName(path.mid(slash + 1)));
        }
    }
    std::vector<ObservedDownloadFile> found;
    // Going through folders_ instead of the groups keeps the order of a full look and drops paths
    // whose parent is not watched.
    for (const QString& folder : folders_) {
        const auto names = namesByFolder.constFind(folder);
        if (names == namesByFolder.cend()) {
            continue;
        }
        const QByteArray encodedFolder = QFile::encodeName(folder);
        // Only a handle for the lookups below: no listing is read through it.
        const int descriptor = ::open(encodedFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        const OpenFolder opened {descriptor, folder, encodedFolder, QFileInfo(folder).fileName()};
        for (const QByteArray& name : *names) {
            observeEntry(opened, name.constData(), nowMs, found);
        }
        ::close(descriptor);
    }
    return found;
}

qint64 DownloadFolderListing::recursiveByteCount(const QByteArray& encodedPath)
{
    // A link, a missing path and an empty folder all give 0; the caller cannot tell them apart.
    const int folder = ::open(encodedPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder < 0 ? 0 : byteCountBelow(folder, 0);
}

void DownloadFolderListing::observeAll(
    const QString& folder, qint64 nowMs, std::vector<ObservedDownloadFile>& found) const
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    DIR* directory = ::opendir(encodedFolder.constData());
    if (directory == nullptr) {
        return;
    }
    // The descriptor belongs to the directory stream, so closedir ends it and it must not be
    // closed separately.
    const OpenFolder opened {::dirfd(directory), folder, encodedFolder, QFileInfo(folder).fileName()};
    while (const dirent* entry = ::readdir(directory)) {
        const char* rawName = entry->d_name;
        if (rawName[0] == '.' && (rawName[1] == '\0' || (rawName[1] == '.' && rawName[2] == '\0'))) {
            continue;
        }
        // Where the listing already tells the kind, entries that cannot count need no lookup: links,
        // sockets and the like, and folders without a partial-download name.
        const unsigned char kind = entry->d_type;
        // DT_UNKNOWN passes because some file systems do not report the type; observeEntry then
        // decides by the status.
        if (kind != DT_UNKNOWN && kind != DT_REG
            && (kind != DT_DIR || !DownloadFileNames::isTemporaryDownloadFile(QByteArrayView(rawName)))) {
            continue;
        }
        observeEntry(opened, rawName, nowMs, found);
    }
    ::closedir(directory);
}

// The status and the name are judged first, so that the folder walk, the attribute and the
// browser's history are consulted only for entries that count.
void DownloadFolderListing::observeEntry(
    const OpenFolder& folder, const char* rawName, qint64 nowMs, std::vector<ObservedDownloadFile>& found) const
{
    struct stat status {};
    if (::fstatat(folder.descriptor, rawName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return;
    }
    const bool isRegular = S_ISREG(status.st_mode);
    const bool isFolder = S_ISDIR(status.st_mode);
    if (!isRegular && !isFolder) {
        return;
    }
    // For a folder this is its own time, which moves when entries are added or removed, not when a
    // file inside grows.
    const qint64 modifiedAt = modificationMs(status);
    const bool isTemporary = DownloadFileNames::isTemporaryDownloadFile(QByteArrayView(rawName));
    // The age limit is inclusive: at nowMs 50'000 an ordinary file modified at 40'000 counts, one
    // at 39'999 does not. A time ahead of the clock counts too.
    if (!isTemporary && (!isRegular || modifiedAt < nowMs - recentModificationMs)) {
        return;
    }
    const QString name = QFile::decodeName(rawName);
    const QString path = folder.path + u'/' + name;
    // Joined from the raw bytes instead of encoding `path`, since decoding may have lost part of
    // the name.
    const QByteArray encodedPath = folder.encodedPath + '/' + rawName;
    ObservedDownloadFile observed {
        .path = path,
        .identity = {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)},
        .displayName = QString(),
        .directoryName = folder.directoryName,
        .byteCount = isRegular ? static_cast<qint64>(status.st_size) : recursiveByteCount(encodedPath),
        .modifiedAt = modifiedAt,
        .isTemporaryFile = isTemporary,
        .authoritativeProgress = DownloadProgressAttribute::read(encodedPath),
        .authoritativeTotalBytes = std::nullopt,
    };
    // The attribute takes precedence; the history is asked only when it gave nothing.
    if (!observed.authoritativeProgress && isTemporary && chromiumReader_ != nullptr
        && DownloadFileNames::lastExtension(name) == u"crdownload") {
        if (const auto info = chromiumReader_->downloadInfo(path); info && info->totalBytes >= 1) {
            observed.authoritativeProgress = DownloadProgressEstimate::fractionOf(observed.byteCount, info->totalBytes);
            observed.authoritativeTotalBytes = info->totalBytes;
            if (info->targetPath && !info->targetPath->isEmpty()) {
                observed.displayName = QFileInfo(*info->targetPath).fileName();
            }
        }
    }
    if (observed.displayName.isEmpty()) {
        observed.displayName = DownloadFileNames::displayName(name);
    }
    found.push_back(std::move(observed));
}

} // namespace larkspire
