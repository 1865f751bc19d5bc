#pragma once

// Thumbnails from the desktop's shared cache ($XDG_CACHE_HOME/thumbnails: a
// PNG named by the MD5 of the file's URI in the folder of its size, normal
// 128, large 256, x-large 512, xx-large 1024), taken only while its
// Thumb::MTime is the file's modification time. Where none is kept, the
// thumbnailer service (org.freedesktop.thumbnails.Thumbnailer1, tumbler) is
// asked to make one (Queue) and its Ready signal brings the image; after its
// Error signal the file is asked for again at the next request. Main thread only.

#include "Platform/FileThumbnails.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QPointer>

namespace larkspire {

class FreedesktopThumbnails final : public QObject, public FileThumbnails {
    Q_OBJECT
public:
    FreedesktopThumbnails(QDBusConnection bus, QString cacheHome);

    void requestThumbnail(const QString& filePath, int pixelSize, const QObject* owner, Ready ready) override;
    // The kept image of the file at `pixelSize` or larger, made from the file as it is now; empty: none.
    QString cachedThumbnail(const QString& filePath, int pixelSize) const;
    static QString fileURI(const QString& filePath);

private Q_SLOTS:
    void thumbnailsReady(uint handle, const QStringList& uris);
    void thumbnailsFailed(uint handle, const QStringList& uris, int errorCode, const QString& message);

private:
    struct Request {
        QString filePath;
        int pixelSize = 0;
        QPointer<const QObject> owner;
        Ready ready;
    };

    void queue(const QString& filePath, int pixelSize);

    QDBusConnection bus_;
    QString cacheHome_;
    bool listens_ = false;
    // By file URI.
    QHash<QString, QList<Request>> waiting_;
};

} // namespace larkspire
