/*
 * Finds a file's thumbnail in the shared cache, or has the D-Bus thumbnailer make one and answers
 * later. A request first looks in the cache and, on a miss, is stored in waiting_ under the file's
 * URI before Queue is called. The service's signals return with URIs, which pick the stored
 * requests out again; on success the cache is searched afresh, since the signal carries no image
 * path. The URI text therefore links the cache file name, the call and the waiting requests, and
 * must be formed the same way for all three.
 */
#include "Platform/Linux/FreedesktopThumbnails.h"

#include "Foundation/BoundedFileReader.h"
#include "Foundation/Logging.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QtEndian>

#include <optional>

LARKSPIRE_LOGGER(lcThumbnails, "larkspire.platform.thumbnails")

namespace larkspire {

namespace {

// Also used as the interface name in the calls and signal connections below.
const QString thumbnailerService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString thumbnailerPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");

struct ThumbnailFlavor {
    const char* folder;
    int pixelSize;
};
// Upper bound on what is read of each candidate image; a text chunk reaching past it counts as
// absent.
constexpr qint64 thumbnailTextBytes = 64 * 1024;
// Must stay sorted by rising size: flavorIndex takes the first match, and cachedThumbnail walks on
// from there to larger images.
constexpr ThumbnailFlavor thumbnailFlavors[] {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

// The value of a PNG's tEXt chunk named `key`, from the chunks before its
// pixels: a thumbnail's Thumb:: keys come first, so nothing is decoded.
std::optional<QByteArray> thumbnailPngText(const QByteArray& bytes, QByteArrayView key)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature)) {
        return std::nullopt;
    }
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, so 12
    // bytes besides its data. A 13-byte IHDR at offset 8 puts the next chunk at 8 + 12 + 13 = 33.
    for (qsizetype at = signature.size(); bytes.size() - at >= 12;) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        // The loop condition keeps the subtraction from going negative, so the unsigned cast
        // holds. A chunk that claims more data than is left ends the search, which keeps the views
        // below inside the buffer.
        if (type == "IDAT" || type == "IEND" || length > quint32(bytes.size() - at - 12)) {
            return std::nullopt;
        }
        if (type == "tEXt") {
            const QByteArrayView data(bytes.constData() + at + 8, qsizetype(length));
            // The keyword ends at the first NUL and the rest is the value; a chunk without a NUL
            // is passed over.
            const qsizetype end = data.indexOf('\0');
            if (end >= 0 && data.first(end) == key) {
                return data.sliced(end + 1).toByteArray();
            }
        }
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

// The smallest flavor that is large enough, else the largest.
qsizetype flavorIndex(int pixelSize)
{
    for (qsizetype index = 0; index < qsizetype(std::size(thumbnailFlavors)); ++index) {
        if (thumbnailFlavors[index].pixelSize >= pixelSize) {
            return index;
        }
    }
    return qsizetype(std::size(thumbnailFlavors)) - 1;
}

} // namespace

FreedesktopThumbnails::FreedesktopThumbnails(QDBusConnection bus, QString cacheHome)
    : bus_(std::move(bus)), cacheHome_(std::move(cacheHome))
{
}

QString FreedesktopThumbnails::fileURI(const QString& filePath)
{
    return QString::fromLatin1(QUrl::fromLocalFile(filePath).toEncoded());
}

// Tries the fitting flavor and then each larger one, never a smaller: for 200 pixels it looks in
// large, x-large and xx-large.
QString FreedesktopThumbnails::cachedThumbnail(const QString& filePath, int pixelSize) const
{
    const QFileInfo file(filePath);
    if (!file.isFile()) {
        return QString();
    }
    // Whole seconds as decimal text, the form in which Thumb::MTime is compared below.
    const QString modified = QString::number(file.lastModified().toSecsSinceEpoch());
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(fileURI(filePath).toUtf8(), QCryptographicHash::Md5).toHex() + ".png");
    for (qsizetype index = flavorIndex(pixelSize); index < qsizetype(std::size(thumbnailFlavors)); ++index) {
        const QString image
            = cacheHome_ + QStringLiteral("/thumbnails/") + QLatin1String(thumbnailFlavors[index].folder) + u'/' + name;
        // The keys lie in the first chunks; a thumbnail whose start holds none is not one.
        const BoundedFileReader::Result start = BoundedFileReader::readStart(image, thumbnailTextBytes);
        // A missing key gives an empty optional, which equals no text, so such an image is passed
        // over like an outdated one.
        if (start.isRead() && thumbnailPngText(start.contents, "Thumb::MTime") == modified.toLatin1()) {
            return image;
        }
    }
    return QString();
}

// Calls ready before returning when the cache has the image, otherwise later from thumbnailsReady.
// It is not called at all when the bus is down, the path is no regular file or the thumbnailer
// fails.
void FreedesktopThumbnails::requestThumbnail(const QString& filePath, int pixelSize, const QObject* owner, Ready ready)
{
    const QString kept = cachedThumbnail(filePath, pixelSize);
    if (!kept.isEmpty()) {
        ready(kept);
        return;
    }
    if (!bus_.isConnected() || !QFileInfo(filePath).isFile()) {
        return;
    }
    const QString uri = fileURI(filePath);
    // Looked up before the append below, which creates the entry. Further requests for a waiting
    // file join its list without a second Queue call.
    const bool isQueued = waiting_.contains(uri);
    waiting_[uri].append(Request {filePath, pixelSize, owner, std::move(ready)});
    if (!isQueued) {
        queue(filePath, pixelSize);
    }
}

void FreedesktopThumbnails::queue(const QString& filePath, int pixelSize)
{
    // Connected before the call goes out, so that a quick answer is not missed. If a connection
    // fails, listens_ stays false and the next call tries again.
    if (!listens_) {
        // After Error, a file is asked for again at its next request.
        listens_ = bus_.connect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Ready"), this,
                       SLOT(thumbnailsReady(uint, QStringList)))
            && bus_.connect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Error"), this,
                SLOT(thumbnailsFailed(uint, QStringList, int, QString)));
    }
    static const QMimeDatabase types;
    QDBusMessage call = QDBusMessage::createMethodCall(
        thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Queue"));
    call << QStringList {fileURI(filePath)} << QStringList {types.mimeTypeForFile(filePath).name()}
         << QString::fromLatin1(thumbnailFlavors[flavorIndex(pixelSize)].folder) << QStringLiteral("default")
         << uint(0);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    const QString uri = fileURI(filePath);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, uri](QDBusPendingCallWatcher* pending) {
        const QDBusPendingReply<uint> reply = *pending;
        pending->deleteLater();
        if (reply.isError()) {
            // No thumbnailer: the icon stays.
            qCInfo(lcThumbnails) << "no thumbnailer answered:" << reply.error().message();
            // Drops the waiting requests; an entry left behind would make later requests for this
            // file join it and never be queued.
            waiting_.remove(uri);
        }
    });
}

void FreedesktopThumbnails::thumbnailsFailed(uint, const QStringList& uris, int, const QString& message)
{
    for (const QString& uri : uris) {
        // The signal may name files nobody here waits for; only a removed entry is logged.
        if (waiting_.remove(uri) > 0) {
            qCInfo(lcThumbnails) << "the thumbnailer made no thumbnail:" << message;
        }
    }
}

void FreedesktopThumbnails::thumbnailsReady(uint, const QStringList& uris)
{
    for (const QString& uri : uris) {
        // Taken out before the callbacks run, so a callback may request the same file again
        // without changing the list being walked.
        const QList<Request> requests = waiting_.take(uri);
        for (const Request& request : requests) {
            // Searched per request, since requests for one file may differ in size. One that finds
            // no image is dropped without a call.
            const QString image = cachedThumbnail(request.filePath, request.pixelSize);
            // The QPointer turns null when the owner is destroyed, and the callback is then
            // skipped.
            if (request.owner && !image.isEmpty()) {
                request.ready(image);
            }
        }
    }
}

} // namespace larkspire
