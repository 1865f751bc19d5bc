#include "Shared/Runtime/FileThumbnailImageProvider.h"

#include "Shared/Runtime/ThumbnailImages.h"

#include <QRunnable>
#include <QThreadPool>
#include <QUrl>

namespace larkspire {

namespace {

class FileThumbnailResponse final : public QQuickImageResponse, public QRunnable {
public:
    FileThumbnailResponse(QString id, QSize size) : id_(std::move(id)), size_(size) { setAutoDelete(false); }

    void run() override
    {
        const qsizetype slash = id_.indexOf(QLatin1Char('/'));
        const QString kind = id_.left(slash);
        const QString path = QUrl::fromPercentEncoding(id_.mid(slash + 1).toUtf8());
        if (slash > 0 && kind == QStringLiteral("image")) {
            image_ = ThumbnailImages::image(path, size_);
        } else if (slash > 0 && kind == QStringLiteral("video")) {
            image_ = ThumbnailImages::video(path, size_);
        }
        Q_EMIT finished();
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    QString id_;
    QSize size_;
    QImage image_;
};

} // namespace

QString FileThumbnailImageProvider::source(Kind kind, const QString& filePath)
{
    return QStringLiteral("image://") + providerID() + (kind == Kind::image ? u"/image/" : u"/video/")
        + QString::fromLatin1(QUrl::toPercentEncoding(filePath));
}

QQuickImageResponse* FileThumbnailImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto* response = new FileThumbnailResponse(id, requestedSize.isValid() ? requestedSize : QSize(33, 33));
    QThreadPool::globalInstance()->start(response);
    return response;
}

} // namespace larkspire
