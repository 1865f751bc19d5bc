/*
 * Sends GET requests and reduces whatever happens to one Response. get() checks the address, then
 * puts limits on silence, total time and size on the reply. A reply stopped by a limit still
 * reaches the finished handler, the one place where its outcome is judged and the callback runs.
 */
#include "LyricsHttpClient.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace larkspire {

LyricsHttpClient::LyricsHttpClient(QString userAgent, std::chrono::milliseconds timeLimit, QObject* parent)
    : QObject(parent), userAgent_(std::move(userAgent)), timeLimit_(timeLimit)
{
}

bool LyricsHttpClient::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    if (url.scheme() == u"https") {
        return true;
    }
    const QString host = url.host();
    return url.scheme() == u"http" && (host == u"127.0.0.1" || host == u"::1" || host == u"localhost");
}

void LyricsHttpClient::get(const QUrl& url, std::function<void(const Response&)> done)
{
    if (!isAllowedAddress(url)) {
        // Queued so that the callback never runs inside get().
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    // A redirect could lead to an address that was never checked, so it is returned as an ordinary
    // answer with its 3xx status.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = network_.get().get(request);
    // The transfer time-out only notices silence: a server sending a byte now
    // and then would hold the lookup for as long as it likes.
    QTimer::singleShot(timeLimit_, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // `total` is the announced length, which stops a large body early; it is -1 when unknown,
        // and then the received count decides.
        if (received > maximumBodyBytes || total > maximumBodyBytes) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        Response response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A status may have arrived before the abort, so it proves nothing alone. Errors such as a
        // 404 still count as answered.
        response.isAnswered = status.isValid() && !reply->property("tooLarge").toBool()
            && reply->error() != QNetworkReply::OperationCanceledError && reply->error() != QNetworkReply::TimeoutError;
        response.status = status.toInt();
        if (response.isAnswered) {
            // The extra byte tells a body of exactly the limit, which passes, from a longer one.
            response.body = reply->read(maximumBodyBytes + 1);
            response.isAnswered = response.body.size() <= maximumBodyBytes;
        }
        done(response);
    });
}

} // namespace larkspire
