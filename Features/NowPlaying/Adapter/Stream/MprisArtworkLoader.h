#pragma once

// The artwork of the track now playing, from its "mpris:artUrl": a regular
// local file, a data: URL or an https: download, each at most maximumBytes
// (so its Base64 keeps a stream line far under the reader's limit), and an
// image whose declared size is within maximumPixels; a file is read whole
// only once its header shows such an image. Anything else (another scheme, a
// device such as /dev/zero, a bigger file or image, a file that is no image
// whatever its name) gives no artwork.
// The artwork of one URL is kept until the URL changes.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace larkspire::adapter {

class MprisArtworkLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maximumBytes = 8 * 1024 * 1024;
    static constexpr qint64 maximumPixels = 4096LL * 4096LL;
    static constexpr int downloadTimeoutMs = 5000;

    using QObject::QObject;

    // The artwork at `url`; none while a download runs (loaded() follows) or
    // when there is none to be had.
    std::optional<QByteArray> artwork(const QString& url);
    // The bytes when they are an image of an accepted size.
    static std::optional<QByteArray> acceptedImage(QByteArray bytes);
    // A regular file read whole only once its header shows an image of an accepted size.
    static std::optional<QByteArray> readImageFile(const QString& path);

Q_SIGNALS:
    void loaded();

private:
    static bool hasAcceptedImageHeader(QIODevice& device);
    void download(const QUrl& url);

    QString url_;
    std::optional<QByteArray> bytes_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

} // namespace larkspire::adapter
