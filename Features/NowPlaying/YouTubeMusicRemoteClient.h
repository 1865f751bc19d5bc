#pragma once

// The local HTTP interface of the desktop YouTube Music client, served on the
// loopback interface (port 26538): its current song and like state, and
// play, pause, seek and like. The client asks the application for a bearer
// token on its first call ("/auth/larkspire"), keeps it in memory only (never
// stored, shown or logged) and asks again only after the application refused
// it (401 or 403); callers that need a token while one is being asked for
// wait for that one request. Requests end after requestTimeoutMs without data
// or resourceTimeoutMs in all; replies over maximumReplyBytes are refused. A
// failure gives no reading and no command; nothing is reported. Main thread
// only.

#include "NowPlayingApplicationPlaybackState.h"
#include "NowPlayingCommand.h"

#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "Foundation/Scheduler.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class QNetworkReply;

namespace larkspire {

class YouTubeMusicRemoteClient final : public QObject {
    Q_OBJECT
public:
    static constexpr int requestTimeoutMs = 5000;
    static constexpr int resourceTimeoutMs = 10000;
    static constexpr qint64 maximumReplyBytes = 1024 * 1024;

    enum class Error { none, transport, httpError, invalidResponse, authenticationRequired, undecodable };

    // Without an address: http://127.0.0.1:26538.
    explicit YouTubeMusicRemoteClient(
        Scheduler& scheduler, std::optional<QUrl> baseURL = std::nullopt, QObject* parent = nullptr);

    static QUrl defaultBaseURL();

    void playbackState(std::function<void(const std::optional<NowPlayingApplicationPlaybackState>&)> done);
    void favoriteState(std::function<void(std::optional<bool>)> done);
    // Play, pause, seek and favourite; the other commands send nothing.
    void send(const NowPlayingCommand& command);
    // The application only toggles a like: the state is read first.
    void setFavorite(bool isFavorite, std::function<void(Error)> done = {});

    // A "/song" reply as a reading; none when it does not decode.
    static std::optional<NowPlayingApplicationPlaybackState> decodePlayback(const QByteArray& body, double now);
    // A "/like-state" reply: true only for LIKE; none when it does not decode.
    static std::optional<bool> decodeLikeState(const QByteArray& body);

private:
    using TokenHandler = std::function<void(const std::optional<QString>& token, Error error)>;
    using ReplyHandler = std::function<void(Error error, const QByteArray& body)>;

    void authenticate(TokenHandler done);
    void sendAPICommand(
        const QString& endpoint, const QByteArray& method, const std::optional<QJsonObject>& body, ReplyHandler done);
    void invalidateToken();
    void forgetTokenAfter(Error error);
    // Starts a request and hands its checked reply to `done` once.
    void start(QNetworkReply* reply, ReplyHandler done);

    Scheduler& scheduler_;
    QUrl baseURL_;
    NetworkAccessOnFirstUse network_;
    std::optional<QString> accessToken_;
    QPointer<QNetworkReply> authentication_;
    std::vector<TokenHandler> waitingForToken_;
};

} // namespace larkspire
