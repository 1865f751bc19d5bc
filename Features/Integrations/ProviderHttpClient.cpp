/*
 * Sends JSON requests and reports each one's outcome to its completion. get() and post() meet in
 * send(), which turns down an unfit address or token, or else adds a Transfer to the list and
 * connects the reply's signals to it. receive() gathers the body as it arrives and may end the
 * transfer early; finish() settles the outcome, removes the Transfer and only then calls the
 * completion. The connected callbacks hold list iterators, so a Transfer must stay in the list
 * until its reply is disconnected.
 */
#include "ProviderHttpClient.h"

#include "Core/Data/TextRules.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace larkspire {

namespace {

// Takes no cookie and hands none out.
class ForgettingCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

} // namespace

ProviderHttpClient::ProviderHttpClient(QObject* parent)
    : QObject(parent), network_([](QNetworkAccessManager& made) {
          made.setCookieJar(new ForgettingCookieJar(&made));
          made.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
          // finish() reads the reply's status and error and then schedules its deletion itself.
          made.setAutoDeleteReplies(false);
      })
{
}

ProviderHttpClient::~ProviderHttpClient()
{
    // Each abort finishes its transfer, whose caller hears of the cancellation.
    while (!transfers_.empty()) {
        // Copied out first, because the abort normally runs finish(), which erases the front
        // entry. A reply that had already ended emits nothing on abort; its entry is then still in
        // front and is finished by hand, or the loop would never end.
        QNetworkReply* reply = transfers_.front().reply;
        reply->abort();
        if (!transfers_.empty() && transfers_.front().reply == reply) {
            finish(transfers_.begin());
        }
    }
}

bool ProviderHttpClient::isSendable(const QString& url, const QString& token)
{
    // QUrl lower-cases the scheme, so the given text is looked at.
    const qsizetype colon = url.indexOf(u':');
    if (colon < 0 || QStringView(url).left(colon) != u"https") {
        return false;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.userName().isEmpty() || !parsed.password().isEmpty()) {
        return false;
    }
    // The token goes into a header line, which a line break would cut in two.
    return !token.isEmpty() && std::none_of(token.cbegin(), token.cend(), isLineBreak);
}

std::optional<ProviderError> ProviderHttpClient::refusalForStatus(int status)
{
    // Only 200 passes. A 204, a 301 and a 500 all fall to the default and count as unavailable.
    switch (status) {
    case 200:
        return std::nullopt;
    case 401:
    case 403:
        return ProviderError::unauthorized;
    case 429:
        return ProviderError::rateLimited;
    default:
        return ProviderError::unavailable;
    }
}

ProviderResult<QJsonDocument> ProviderHttpClient::decode(const QByteArray& body)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        return ProviderError::invalidResponse;
    }
    return document;
}

void ProviderHttpClient::get(const QString& url, const QString& token, Completion done)
{
    send(url, token, QByteArrayLiteral("GET"), std::nullopt, std::move(done));
}

void ProviderHttpClient::post(const QString& url, const QString& token, const QJsonObject& body, Completion done)
{
    send(url, token, QByteArrayLiteral("POST"), QJsonDocument(body).toJson(QJsonDocument::Compact), std::move(done));
}

void ProviderHttpClient::send(const QString& url, const QString& token, const QByteArray& method,
    const std::optional<QByteArray>& body, Completion done)
{
    if (!isSendable(url, token)) {
        // Deferred so that the completion does not run inside the caller's own get() or post().
        QTimer::singleShot(0, this, [done = std::move(done)] { done(ProviderError::disconnected); });
        return;
    }
    QNetworkRequest request(QUrl(url, QUrl::StrictMode));
    request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8());
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (body) {
        request.setRawHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    }
    // Set on every request as well as on the manager: a 3xx comes back as the answer itself, and
    // neither cookies nor a cache take part.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(dataWaitMs);

    QNetworkReply* reply = body ? network_.get().sendCustomRequest(request, method, *body)
                                : network_.get().sendCustomRequest(request, method);
    transfers_.push_back(Transfer {reply, {}, std::nullopt, false, std::move(done)});
    // List iterators stay valid while other transfers are added and erased, which lets both
    // callbacks below keep this one; a vector would not allow that.
    auto transfer = std::prev(transfers_.end());
    // The data wait only notices silence: a server sending a byte now and then
    // would hold the request for as long as it likes.
    QTimer::singleShot(transferLimitMs, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::readyRead, this, [this, transfer] { receive(*transfer); });
    connect(reply, &QNetworkReply::finished, this, [this, transfer] { finish(transfer); });
}

void ProviderHttpClient::receive(Transfer& transfer)
{
    if (transfer.refusal || transfer.isOverLimit) {
        return;
    }
    const QVariant status = transfer.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        transfer.refusal = refusalForStatus(status.toInt());
    }
    if (transfer.refusal) {
        // The body of a refused answer is never read. A short one is left to
        // end by itself (aborting a reply Qt has marked failed warns); a long
        // one is cut off at the body limit.
        if (transfer.reply->bytesAvailable() > maximumBodyBytes) {
            transfer.reply->abort();
        }
        return;
    }
    // Reads no further than the limit and then looks for leftovers. With 2097000 bytes held there
    // is room for 152, so 200 waiting bytes leave 48 and the body is over the limit; a body of
    // exactly 2097152 bytes passes.
    const qint64 room = maximumBodyBytes - transfer.body.size();
    transfer.body += transfer.reply->read(room);
    if (transfer.reply->bytesAvailable() > 0) {
        // Marked before the abort, because the abort can run finish() at once, which reads this
        // mark and erases the transfer. Nothing may touch the transfer after the abort.
        transfer.isOverLimit = true;
        transfer.reply->abort();
    }
}

void ProviderHttpClient::finish(std::list<Transfer>::iterator transfer)
{
    QNetworkReply* reply = transfer->reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer without a body may never signal readyRead, so its status is judged here at the
    // latest. The last receive() takes bytes still waiting and can yet put the body over the
    // limit, so the outcome is chosen only afterwards.
    if (!transfer->refusal && !transfer->isOverLimit && status.isValid()) {
        transfer->refusal = refusalForStatus(status.toInt());
        if (!transfer->refusal && reply->error() == QNetworkReply::NoError) {
            receive(*transfer);
        }
    }
    std::optional<ProviderResult<QByteArray>> result;
    // The order matters: aborting an oversized body and a status such as 429 both leave an error
    // on the reply as well. Testing that error first would report them as transfer failures
    // instead of invalidResponse and rateLimited.
    if (transfer->isOverLimit) {
        result.emplace(ProviderError::invalidResponse);
    } else if (transfer->refusal) {
        result.emplace(*transfer->refusal);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.emplace(ProviderFailure(TransferFailure {reply->error(), reply->errorString()}));
    } else if (!status.isValid()) {
        result.emplace(ProviderError::invalidResponse);
    } else {
        result.emplace(std::move(transfer->body));
    }
    // The completion is moved out and the entry erased before the call, so a completion that
    // starts another request finds the list in order. Disconnecting comes before erasing, as a
    // later signal would use a dead iterator, and deletion is deferred because this may be running
    // inside the reply's own signal.
    Completion done = std::move(transfer->done);
    reply->disconnect(this);
    reply->deleteLater();
    transfers_.erase(transfer);
    done(std::move(*result));
}

} // namespace larkspire
