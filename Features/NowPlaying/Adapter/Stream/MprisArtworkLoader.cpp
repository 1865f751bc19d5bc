#include "MprisArtworkLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire::adapter {

std::optional<QByteArray> MprisArtworkLoader::artwork(const QString& url)
{
    if (url == url_) {
        return bytes_;
    }
    url_ = url;
    bytes_.reset();
    if (QNetworkReply* reply = reply_.data()) {
        reply->abort();
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.scheme() == u"file" && parsed.isLocalFile()) {
        bytes_ = readImageFile(parsed.toLocalFile());
    } else if (parsed.scheme() == u"data") {
        const QByteArray text = url.toUtf8();
        const qsizetype comma = text.indexOf(',');
        const QByteArray header = text.left(comma);
        if (comma > 0 && header.endsWith(";base64") && text.size() - comma - 1 <= maximumBytes * 4 / 3 + 4) {
            bytes_ = acceptedImage(QByteArray::fromBase64(text.mid(comma + 1)));
        }
    } else if (parsed.scheme() == u"https" && parsed.isValid()) {
        download(parsed);
    }
    return bytes_;
}

std::optional<QByteArray> MprisArtworkLoader::readImageFile(const QString& path)
{
    // Opened without blocking and checked on the open descriptor: a FIFO or a
    // device cannot stall or flood the adapter, and the file cannot be swapped
    // between the check and the read. Only its header is read until it shows
    // an image of an accepted size: a player may name any file.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> result;
    struct stat status {};
    QFile file;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
        && status.st_size <= maximumBytes && file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
        && hasAcceptedImageHeader(file) && file.seek(0)) {
        QByteArray bytes = file.read(status.st_size);
        if (bytes.size() == status.st_size) {
            result = std::move(bytes);
        }
    }
    file.close();
    ::close(descriptor);
    return result;
}

std::optional<QByteArray> MprisArtworkLoader::acceptedImage(QByteArray bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumBytes) {
        return std::nullopt;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool isAccepted = hasAcceptedImageHeader(buffer);
    buffer.close();
    return isAccepted ? std::optional(std::move(bytes)) : std::nullopt;
}

bool MprisArtworkLoader::hasAcceptedImageHeader(QIODevice& device)
{
    // The format is told by the content alone, whatever a file's name says;
    // the declared size is read from the header without decoding anything.
    QImageReader reader(&device);
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && !size.isEmpty()
        && qint64(size.width()) * qint64(size.height()) <= maximumPixels;
}

void MprisArtworkLoader::download(const QUrl& url)
{
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(downloadTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    const QString forUrl = url_;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, forUrl] {
        reply->deleteLater();
        if (forUrl != url_ || reply->error() != QNetworkReply::NoError || reply->url().scheme() != u"https") {
            return;
        }
        bytes_ = acceptedImage(reply->read(maximumBytes + 1));
        if (bytes_) {
            Q_EMIT loaded();
        }
    });
}

} // namespace larkspire::adapter
