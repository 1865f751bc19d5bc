/*
 * Records a local file as its path plus device and inode, and later finds it again at that path or
 * under a new name in the same folder. The writer and the reader share one fixed byte layout, so a
 * change to either must be matched in the other. Failures give an empty optional.
 */
#include "FileTrayBookmark.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace larkspire {

namespace {

// "LKBM", version 1, device, inode, path length, path bytes.
constexpr char trayBookmarkMagic[4] = {'L', 'K', 'B', 'M'};
constexpr quint8 trayBookmarkVersion = 1;
// Adds up to 25: the version sits at offset 4, the device at 5, the inode at 13, the path length
// at 21 and the path at 25.
constexpr qsizetype trayBookmarkHeaderSize = 4 + 1 + 8 + 8 + 4;

struct TrayFileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const TrayFileIdentity&) const = default;
};

std::optional<TrayFileIdentity> trayFileIdentity(const QByteArray& nativePath)
{
    struct stat status {};
    // lstat does not follow a symbolic link, so a link is identified as itself, even when its
    // target is gone.
    if (::lstat(nativePath.constData(), &status) != 0) {
        return std::nullopt;
    }
    return TrayFileIdentity {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

void appendTrayBookmarkInteger(QByteArray& bytes, quint64 value)
{
    // A fixed byte order keeps the record independent of the machine's own.
    const quint64 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
}

quint64 readTrayBookmarkInteger(const char* data)
{
    quint64 big = 0;
    // Copied rather than cast, since offsets 5 and 13 are not aligned for a 64-bit read.
    std::memcpy(&big, data, sizeof big);
    return qFromBigEndian(big);
}

} // namespace

qsizetype FileTrayBookmark::maximumSize()
{
    return trayBookmarkHeaderSize + PATH_MAX;
}

std::optional<QByteArray> FileTrayBookmark::create(const QUrl& fileURL)
{
    if (!fileURL.isLocalFile()) {
        return std::nullopt;
    }
    const QByteArray path = QFile::encodeName(QDir::cleanPath(fileURL.toLocalFile()));
    const std::optional<TrayFileIdentity> identity = trayFileIdentity(path);
    if (!identity || path.size() > PATH_MAX) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(trayBookmarkHeaderSize + path.size());
    bytes.append(trayBookmarkMagic, sizeof trayBookmarkMagic);
    bytes.append(static_cast<char>(trayBookmarkVersion));
    appendTrayBookmarkInteger(bytes, identity->device);
    appendTrayBookmarkInteger(bytes, identity->inode);
    const quint32 length = qToBigEndian(static_cast<quint32>(path.size()));
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(path);
    return bytes;
}

std::optional<FileTrayBookmark::Resolution> FileTrayBookmark::resolve(const QByteArray& bookmark)
{
    // The size is tested first, so the fixed-offset reads here and below stay inside the data.
    if (bookmark.size() < trayBookmarkHeaderSize || bookmark.size() > maximumSize()
        || std::memcmp(bookmark.constData(), trayBookmarkMagic, sizeof trayBookmarkMagic) != 0
        || static_cast<quint8>(bookmark.at(4)) != trayBookmarkVersion) {
        return std::nullopt;
    }
    const char* data = bookmark.constData();
    const TrayFileIdentity recorded {readTrayBookmarkInteger(data + 5), readTrayBookmarkInteger(data + 13)};
    quint32 length = 0;
    std::memcpy(&length, data + 21, sizeof length);
    length = qFromBigEndian(length);
    const QByteArray path = bookmark.mid(trayBookmarkHeaderSize);
    // The stored length must match exactly, so cut or extended records are refused. A zero byte
    // would end the path early in the C calls.
    if (static_cast<qsizetype>(length) != path.size() || path.isEmpty() || !path.startsWith('/')
        || path.contains('\0')) {
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decodedPath = utf8.decode(path);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    // A missing file compares unequal, as does another file now at this path; both go on to the
    // folder search.
    if (trayFileIdentity(path) == recorded) {
        return Resolution {QUrl::fromLocalFile(decodedPath), false};
    }
    // Renamed in its old folder: look for the same inode among its neighbours.
    const qsizetype slash = path.lastIndexOf('/');
    // For "/a.txt" the slash is at 0 and left(0) would be empty, so the root is named explicitly.
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    DIR* directory = ::opendir(folder.constData());
    if (directory == nullptr) {
        return std::nullopt;
    }
    std::optional<Resolution> found;
    while (const dirent* entry = ::readdir(directory)) {
        // The inode number is a cheap first filter; it is unique only within one device, so the
        // full identity is compared below.
        if (entry->d_ino != recorded.inode || std::strcmp(entry->d_name, ".") == 0
            || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const QByteArray candidate = (folder == "/" ? QByteArray() : folder) + '/' + entry->d_name;
        QStringDecoder candidateDecoder(QStringDecoder::Utf8);
        const QString candidatePath = candidateDecoder.decode(candidate);
        if (!candidateDecoder.hasError() && trayFileIdentity(candidate) == recorded) {
            found = Resolution {QUrl::fromLocalFile(candidatePath), true};
            // Leaves the loop rather than the function so that closedir still runs. Among hard
            // links to the same inode, the first one listed wins.
            break;
        }
    }
    ::closedir(directory);
    return found;
}

} // namespace larkspire
