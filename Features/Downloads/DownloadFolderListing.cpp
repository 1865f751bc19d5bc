#include "DownloadFolderListing.h"

#include "DownloadFileNames.h"
#include "DownloadProgressAttribute.h"
#include "DownloadProgressEstimate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    return static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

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
        struct stat status { };
        if (::fstatat(::dirfd(directory), name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            total += status.st_size;
        } else if (S_ISDIR(status.st_mode) && depth < maximumBundleDepth) {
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
        const QString cleaned = QDir::cleanPath(folder);
        if (!folders_.contains(cleaned)) {
            folders_.append(cleaned);
        }
    }
}

std::vector<ObservedDownloadFile> DownloadFolderListing::observedFiles(qint64 nowMs) const
{
    std::vector<ObservedDownloadFile> found;
    for (const QString& folder : folders_) {
        observe(folder, nowMs, found);
    }
    return found;
}

qint64 DownloadFolderListing::recursiveByteCount(const QByteArray& encodedPath)
{
    const int folder = ::open(encodedPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder < 0 ? 0 : byteCountBelow(folder, 0);
}

void DownloadFolderListing::observe(const QString& folder, qint64 nowMs, std::vector<ObservedDownloadFile>& found) const
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    DIR* directory = ::opendir(encodedFolder.constData());
    if (directory == nullptr) {
        return;
    }
    const QString directoryName = QFileInfo(folder).fileName();
    while (const dirent* entry = ::readdir(directory)) {
        const char* rawName = entry->d_name;
        if (rawName[0] == '.' && (rawName[1] == '\0' || (rawName[1] == '.' && rawName[2] == '\0'))) {
            continue;
        }
        struct stat status { };
        if (::fstatat(::dirfd(directory), rawName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        const bool isRegular = S_ISREG(status.st_mode);
        const bool isFolder = S_ISDIR(status.st_mode);
        if (!isRegular && !isFolder) {
            continue;
        }
        const qint64 modifiedAt = modificationMs(status);
        const bool isTemporary = DownloadFileNames::isTemporaryDownloadFile(QByteArrayView(rawName));
        if (!isTemporary && (!isRegular || modifiedAt < nowMs - recentModificationMs)) {
            continue;
        }
        const QString name = QFile::decodeName(rawName);
        const QString path = folder + u'/' + name;
        const QByteArray encodedPath = encodedFolder + '/' + rawName;
        ObservedDownloadFile observed {
            .path = path,
            .displayName = QString(),
            .directoryName = directoryName,
            .byteCount = isRegular ? static_cast<qint64>(status.st_size) : recursiveByteCount(encodedPath),
            .modifiedAt = modifiedAt,
            .isTemporaryFile = isTemporary,
            .authoritativeProgress = DownloadProgressAttribute::read(encodedPath),
            .authoritativeTotalBytes = std::nullopt,
        };
        if (!observed.authoritativeProgress && isTemporary && chromiumReader_ != nullptr
            && DownloadFileNames::lastExtension(name) == u"crdownload") {
            if (const auto info = chromiumReader_->downloadInfo(path); info && info->totalBytes >= 1) {
                observed.authoritativeProgress = DownloadProgressEstimate::clampedFraction(
                    static_cast<double>(observed.byteCount) / static_cast<double>(info->totalBytes));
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
    ::closedir(directory);
}

} // namespace larkspire
