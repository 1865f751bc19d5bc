#include "Platform/Linux/FreedesktopThumbnails.h"

#include "Foundation/Logging.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QUrl>

LARKSPIRE_LOGGER(lcThumbnails, "larkspire.platform.thumbnails")

namespace larkspire {

namespace {

const QString thumbnailerService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString thumbnailerPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");

struct ThumbnailFlavor {
    const char* folder;
    int pixelSize;
};
constexpr ThumbnailFlavor thumbnailFlavors[] {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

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

QString FreedesktopThumbnails::cachedThumbnail(const QString& filePath, int pixelSize) const
{
    const QFileInfo file(filePath);
    if (!file.isFile()) {
        return QString();
    }
    const QString modified = QString::number(file.lastModified().toSecsSinceEpoch());
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(fileURI(filePath).toUtf8(), QCryptographicHash::Md5).toHex() + ".png");
    for (qsizetype index = flavorIndex(pixelSize); index < qsizetype(std::size(thumbnailFlavors)); ++index) {
        const QString image
            = cacheHome_ + QStringLiteral("/thumbnails/") + QLatin1String(thumbnailFlavors[index].folder) + u'/' + name;
        if (!QFileInfo::exists(image)) {
            continue;
        }
        // QImageReader::text() cuts keys at their first colon; the loaded image keeps them whole.
        if (QImage(image).text(QStringLiteral("Thumb::MTime")) == modified) {
            return image;
        }
    }
    return QString();
}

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
    const bool isQueued = waiting_.contains(uri);
    waiting_[uri].append(Request {filePath, pixelSize, owner, std::move(ready)});
    if (!isQueued) {
        queue(filePath, pixelSize);
    }
}

void FreedesktopThumbnails::queue(const QString& filePath, int pixelSize)
{
    if (!listens_) {
        listens_ = bus_.connect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Ready"), this,
            SLOT(thumbnailsReady(uint, QStringList)));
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
            waiting_.remove(uri);
        }
    });
}

void FreedesktopThumbnails::thumbnailsReady(uint, const QStringList& uris)
{
    for (const QString& uri : uris) {
        const QList<Request> requests = waiting_.take(uri);
        for (const Request& request : requests) {
            const QString image = cachedThumbnail(request.filePath, request.pixelSize);
            if (request.owner && !image.isEmpty()) {
                request.ready(image);
            }
        }
    }
}

} // namespace larkspire
