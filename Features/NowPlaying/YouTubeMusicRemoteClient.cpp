/*
 * Talks to the player over HTTP in two stages: authenticate() obtains a token, then
 * sendAPICommand() sends the request with it. Both go through start(), which applies the time and
 * size limits and reduces a reply to an Error and a body. The public calls decode that body and
 * pass the error to forgetTokenAfter(), so a refused token is dropped and the next call asks for a
 * new one. Callbacks hold the client through a QPointer, because a handler may run after it is
 * gone.
 */
#include "YouTubeMusicRemoteClient.h"

#include "OptionalJsonField.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>

namespace larkspire {

namespace {

// The address with `segments` appended to its path.
QUrl appending(QUrl url, const QStringList& segments)
{
    // The default address has an empty path, so "auth" and "larkspire" give "/auth/larkspire"; a
    // base path ending in "/" loses that slash first to avoid a double one.
    QString path = url.path();
    if (path.endsWith(u'/')) {
        path.chop(1);
    }
    for (const QString& segment : segments) {
        path += u'/' + segment;
    }
    url.setPath(path);
    return url;
}

YouTubeMusicRemoteClient::Error statusError(int status)
{
    using Error = YouTubeMusicRemoteClient::Error;
    if (status >= 200 && status <= 299) {
        return Error::none;
    }
    // These two statuses are kept apart from other failures because they alone make
    // forgetTokenAfter() drop the token.
    return status == 401 || status == 403 ? Error::authenticationRequired : Error::httpError;
}

// Reads `key` into `field` when present; false when it has another type.
} // namespace

YouTubeMusicRemoteClient::YouTubeMusicRemoteClient(Scheduler& scheduler, std::optional<QUrl> baseURL, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      baseURL_(baseURL.value_or(defaultBaseURL())),
      network_([](QNetworkAccessManager& made) {
          made.setCache(nullptr);
          // Redirects are not followed: a 3xx reply finishes as it is and statusError() turns it
          // into httpError.
          made.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
      })
{
}

QUrl YouTubeMusicRemoteClient::defaultBaseURL()
{
    return QUrl(QStringLiteral("http://127.0.0.1:26538"));
}

void YouTubeMusicRemoteClient::start(QNetworkReply* reply, ReplyHandler done)
{
    // The timer belongs to the reply and goes away with it. It limits the whole exchange, while
    // the transfer timeout set by the callers restarts whenever data moves.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(resourceTimeoutMs);
    // `total` is -1 while the size is unknown, so the received count is checked as well. The mark
    // must be set before abort(), because aborting emits finished(), whose handler reads it.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumReplyBytes || total > maximumReplyBytes) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status no HTTP answer arrived: a network error counts as transport, and a
        // reply that ended without one as invalidResponse.
        if (!status.isValid()) {
            done(reply->error() == QNetworkReply::NoError ? Error::invalidResponse : Error::transport, {});
            return;
        }
        // A reply cut off for its size may already carry status 200, so the mark has to be looked
        // at before the status.
        if (reply->property("tooLarge").toBool()) {
            done(Error::transport, {});
            return;
        }
        const Error error = statusError(status.toInt());
        done(error, error == Error::none ? reply->read(maximumReplyBytes) : QByteArray());
    });
}

// Calls `done` at once when a token is held. Otherwise the handler is queued, and only the first
// caller starts a request; later ones are answered by the same reply.
void YouTubeMusicRemoteClient::authenticate(TokenHandler done)
{
    if (accessToken_) {
        done(accessToken_, Error::none);
        return;
    }
    waitingForToken_.push_back(std::move(done));
    if (authentication_) {
        return;
    }
    QNetworkRequest request(appending(baseURL_, {QStringLiteral("auth"), QStringLiteral("larkspire")}));
    request.setTransferTimeout(requestTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_.get().post(request, QByteArray());
    authentication_ = reply;
    start(reply, [weak = QPointer(this), reply](Error error, const QByteArray& body) {
        YouTubeMusicRemoteClient* client = weak.data();
        // invalidateToken() clears authentication_ before it aborts, so the reply it cancelled
        // stops here and cannot touch the token or the queue of a newer request.
        if (!client || client->authentication_ != reply) {
            return;
        }
        client->authentication_ = nullptr;
        std::optional<QString> token;
        if (error == Error::none) {
            const QJsonValue value = QJsonDocument::fromJson(body).object().value(QLatin1StringView("accessToken"));
            if (value.isString()) {
                token = value.toString();
            } else {
                error = Error::undecodable;
            }
        }
        if (token) {
            client->accessToken_ = token;
        }
        // The queue is emptied before any handler runs, since a handler may call authenticate()
        // again and add to it. On failure they all receive no token and the error, and nothing is
        // stored, so a later call starts afresh.
        std::vector<TokenHandler> waiting = std::move(client->waitingForToken_);
        client->waitingForToken_.clear();
        for (const TokenHandler& handler : waiting) {
            handler(token, error);
        }
    });
}

// Drops the token and cancels a token request under way. Its waiting handlers are answered here
// with a transport error, because the cancelled reply's own handler returns early. authentication_
// must therefore be cleared before abort().
void YouTubeMusicRemoteClient::invalidateToken()
{
    accessToken_.reset();
    if (QNetworkReply* reply = authentication_) {
        authentication_ = nullptr;
        std::vector<TokenHandler> waiting = std::move(waitingForToken_);
        waitingForToken_.clear();
        reply->abort();
        for (const TokenHandler& handler : waiting) {
            handler(std::nullopt, Error::transport);
        }
    }
}

// Forgets the token but does not repeat the refused command; the next command authenticates again.
void YouTubeMusicRemoteClient::forgetTokenAfter(Error error)
{
    if (error == Error::authenticationRequired) {
        invalidateToken();
    }
}

void YouTubeMusicRemoteClient::sendAPICommand(
    const QString& endpoint, const QByteArray& method, const std::optional<QJsonObject>& body, ReplyHandler done)
{
    // "/song" becomes "song", so that joining gives "/api/v1/song" without a double slash.
    QString name = endpoint;
    while (name.startsWith(u'/')) {
        name.remove(0, 1);
    }
    while (name.endsWith(u'/')) {
        name.chop(1);
    }
    authenticate([weak = QPointer(this), name, method, body, done = std::move(done)](
                     const std::optional<QString>& token, Error error) {
        // When the client is gone, `done` is not called at all.
        if (!weak) {
            return;
        }
        if (!token) {
            done(error, {});
            return;
        }
        QNetworkRequest request(appending(weak->baseURL_, {QStringLiteral("api"), QStringLiteral("v1"), name}));
        request.setTransferTimeout(requestTimeoutMs);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        QByteArray payload;
        // Only a command with a body gets a content type; the others send an empty payload.
        if (body) {
            payload = QJsonDocument(*body).toJson(QJsonDocument::Compact);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        }
        weak->start(weak->network_.get().sendCustomRequest(request, method, payload), done);
    });
}

std::optional<NowPlayingApplicationPlaybackState> YouTubeMusicRemoteClient::decodePlayback(
    const QByteArray& body, double now)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    std::optional<bool> isPaused;
    NowPlayingApplicationPlaybackState state;
    std::optional<double> repeat;
    // isPaused is the one required field: the reader accepts its absence, and the `!isPaused` test
    // then rejects the reply. A field of the wrong kind rejects the whole reading, not just that
    // field.
    if (!readOptionalJsonField(object, QLatin1StringView("isPaused"), isPaused) || !isPaused
        || !readOptionalJsonField(object, QLatin1StringView("title"), state.title)
        || !readOptionalJsonField(object, QLatin1StringView("artist"), state.artist)
        || !readOptionalJsonField(object, QLatin1StringView("album"), state.album)
        || !readOptionalJsonField(object, QLatin1StringView("elapsedSeconds"), state.elapsedTime)
        || !readOptionalJsonField(object, QLatin1StringView("songDuration"), state.duration)
        || !readOptionalJsonField(object, QLatin1StringView("repeatMode"), repeat)
        || !readOptionalJsonField(object, QLatin1StringView("isShuffled"), state.isShuffled)) {
        return std::nullopt;
    }
    // A fraction such as 1.5 makes the reply malformed, while a missing mode or another whole
    // number, such as 3, ends up as off below.
    if (repeat && *repeat != std::trunc(*repeat)) {
        return std::nullopt;
    }
    state.bundleIdentifier = NowPlayingApplications::youtubeMusic;
    state.isPlaying = !*isPaused;
    state.repeatMode = repeat == 1.0 ? NowPlayingRepeatMode::all
        : repeat == 2.0              ? NowPlayingRepeatMode::one
                                     : NowPlayingRepeatMode::off;
    state.refreshedAt = now;
    return state;
}

std::optional<bool> YouTubeMusicRemoteClient::decodeLikeState(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    std::optional<QString> state;
    if (!readOptionalJsonField(document.object(), QLatin1StringView("state"), state)) {
        return std::nullopt;
    }
    // A reply without a state, or with a null one, gives false rather than none. Case does not
    // matter, so "like" counts as well.
    return state && state->toUpper() == u"LIKE";
}

void YouTubeMusicRemoteClient::playbackState(
    std::function<void(const std::optional<NowPlayingApplicationPlaybackState>&)> done)
{
    sendAPICommand(QStringLiteral("/song"), "GET", std::nullopt,
        [weak = QPointer(this), done = std::move(done)](Error error, const QByteArray& body) {
            YouTubeMusicRemoteClient* client = weak.data();
            if (!client) {
                return;
            }
            // The token is dropped before `done` runs, so a caller that asks again from there
            // already gets a new one.
            client->forgetTokenAfter(error);
            done(error == Error::none ? decodePlayback(body, client->scheduler_.now()) : std::nullopt);
        });
}

void YouTubeMusicRemoteClient::favoriteState(std::function<void(std::optional<bool>)> done)
{
    sendAPICommand(QStringLiteral("/like-state"), "GET", std::nullopt,
        [weak = QPointer(this), done = std::move(done)](Error error, const QByteArray& body) {
            if (!weak) {
                return;
            }
            weak->forgetTokenAfter(error);
            done(error == Error::none ? decodeLikeState(body) : std::nullopt);
        });
}

void YouTubeMusicRemoteClient::setFavorite(bool isFavorite, std::function<void(Error)> done)
{
    // Because "/like" toggles, it is sent only when the state read differs from the wanted one. An
    // unknown state is treated as not liked: wanting false then sends nothing, and wanting true
    // sends the toggle. When nothing needs sending, `done` receives Error::none.
    favoriteState([weak = QPointer(this), isFavorite, done = std::move(done)](std::optional<bool> current) {
        const auto finish = [&done](Error error) {
            if (done) {
                done(error);
            }
        };
        if (!weak || (current && *current == isFavorite) || (!current && !isFavorite)) {
            finish(Error::none);
            return;
        }
        weak->sendAPICommand(
            QStringLiteral("/like"), "POST", std::nullopt, [weak, done](Error error, const QByteArray&) {
                if (weak) {
                    weak->forgetTokenAfter(error);
                }
                if (done) {
                    done(error);
                }
            });
    });
}

void YouTubeMusicRemoteClient::send(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    // The outcome is not passed on, but a refusal still has to clear the token, or later commands
    // would keep using it.
    const auto ignoring = [weak = QPointer(this)](Error error, const QByteArray&) {
        if (weak) {
            weak->forgetTokenAfter(error);
        }
    };
    switch (command.kind) {
    case Kind::play:
        sendAPICommand(QStringLiteral("/play"), "POST", std::nullopt, ignoring);
        return;
    case Kind::pause:
        sendAPICommand(QStringLiteral("/pause"), "POST", std::nullopt, ignoring);
        return;
    case Kind::seek: {
        // Negative, infinite and NaN positions all become 0; besides, JSON has no way to write the
        // last two as numbers.
        const double seconds = std::isfinite(command.seconds) && command.seconds > 0 ? command.seconds : 0.0;
        sendAPICommand(
            QStringLiteral("/seek-to"), "POST", QJsonObject {{QStringLiteral("seconds"), seconds}}, ignoring);
        return;
    }
    case Kind::setFavorite:
        setFavorite(command.flag);
        return;
    default:
        return;
    }
}

} // namespace larkspire
