#pragma once

// The integrations' one HTTP client: JSON over HTTPS with a bearer token.
// A 200 answer's body is handed over as it came, for each answer's own
// decoder to read.
// Nothing is kept between requests (no cookies, no cache), no redirect is
// followed (the 3xx answer itself is refused), a transfer silent for 15 s or
// running past 30 s in all is aborted, and a body over 2 MiB is abandoned as
// soon as it passes the limit. Peers are verified by the default TLS
// configuration. One client per provider; destroying it cancels its requests,
// which then end with the cancellation failure. Main thread.

#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "ProviderError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <list>

class QNetworkReply;

namespace larkspire {

class ProviderHttpClient final : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(ProviderResult<QByteArray>)>;

    static constexpr qint64 maximumBodyBytes = 2097152;
    static constexpr int dataWaitMs = 15000;
    static constexpr int transferLimitMs = 30000;

    explicit ProviderHttpClient(QObject* parent = nullptr);
    ~ProviderHttpClient() override;

    // `url` is the full address as text: its scheme must be exactly "https"
    // and it may carry no user or password; the token must be non-empty and on
    // one line. Otherwise `disconnected` follows, on a later turn, and nothing is sent.
    void get(const QString& url, const QString& token, Completion done);
    void post(const QString& url, const QString& token, const QJsonObject& body, Completion done);

    // Whether the address and token may be sent: the checks above.
    static bool isSendable(const QString& url, const QString& token);
    // The answer's outcome for a status: 200 goes on (none), the rest are refused.
    static std::optional<ProviderError> refusalForStatus(int status);
    // A body as the platform's JSON document; `invalidResponse` when it is not JSON.
    static ProviderResult<QJsonDocument> decode(const QByteArray& body);

private:
    struct Transfer {
        QNetworkReply* reply = nullptr;
        QByteArray body;
        std::optional<ProviderError> refusal;
        bool isOverLimit = false;
        Completion done;
    };

    void send(const QString& url, const QString& token, const QByteArray& method, const std::optional<QByteArray>& body,
        Completion done);
    void receive(Transfer& transfer);
    void finish(std::list<Transfer>::iterator transfer);

    NetworkAccessOnFirstUse network_;
    std::list<Transfer> transfers_;
};

} // namespace larkspire
