/*
 * Answers the engine's thumbnail requests without making it wait for the decoding. Each request
 * gets a response object that starts a read on the global thread pool; the read splits the id into
 * kind and path, decodes the file and emits done(). The response then keeps the image, reports
 * finished(), and gives the image out through textureFactory().
 */
#include "Shared/Runtime/FileThumbnailImageProvider.h"

#include "Shared/Runtime/FileThumbnailRead.h"
#include "Shared/Runtime/ThumbnailImages.h"

#include <QThreadPool>
#include <QUrl>

namespace larkspire {

namespace {

class FileThumbnailResponse final : public QQuickImageResponse {
public:
    FileThumbnailResponse(const QString& id, QSize size)
    {
        auto* read = new FileThumbnailRead(id, size);
        // Queued to this response's thread; gone with the response.
        connect(read, &FileThumbnailRead::done, this, [this](const QImage& image) {
            image_ = image;
            Q_EMIT finished();
        });
        // Started only once connected, as a fast read could otherwise finish unheard. The pool
        // deletes the read after run().
        QThreadPool::globalInstance()->start(read);
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    QImage image_;
};

} // namespace

QString FileThumbnailImageProvider::source(Kind kind, const QString& filePath)
{
    // The encoding also covers slashes: "/tmp/a b.png" becomes "%2Ftmp%2Fa%20b.png", so the path
    // adds none to the id.
    return QStringLiteral("image://") + providerID() + (kind == Kind::image ? u"/image/" : u"/video/")
        + QString::fromLatin1(QUrl::toPercentEncoding(filePath));
}

QQuickImageResponse* FileThumbnailImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return new FileThumbnailResponse(id, requestedSize.isValid() ? requestedSize : QSize(33, 33));
}

void FileThumbnailRead::run()
{
    const qsizetype slash = id_.indexOf(QLatin1Char('/'));
    const QString kind = id_.left(slash);
    const QString path = QUrl::fromPercentEncoding(id_.mid(slash + 1).toUtf8());
    QImage image;
    // Without a slash the index is -1 and the id names no kind, so the image stays null.
    if (slash > 0 && kind == QStringLiteral("image")) {
        image = ThumbnailImages::image(path, size_);
    } else if (slash > 0 && kind == QStringLiteral("video")) {
        image = ThumbnailImages::video(path, size_);
    }
    // Emitted for a null image too, because the response finishes only on this signal.
    Q_EMIT done(image);
}

} // namespace larkspire
