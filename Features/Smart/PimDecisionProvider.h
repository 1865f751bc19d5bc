#pragma once

// The client of the app server's Smart endpoint. It never sends a text that
// holds a secret, answers a question it asked within the day from the cache,
// signs every request with the device proof, and backs off after failures
// and refusals, keeping the service's state (available, degraded, offline).
//
// Linux and safety forms: the endpoint is "https://<API host>/v1/smart/evaluate"
// with the API host a setting; plain HTTP is accepted only for a loopback
// address. TLS is verified as Qt does by default, and a redirect is followed
// only to the same scheme, host and port. A reply is read to at most
// `maximumResponseBytes`, one that declares more is refused before its body
// is read, and what is read is parsed into typed fields. A request may take
// at most 4 seconds in all.
//
// Everything runs on the main thread; the state is guarded by its own lock so
// that other threads may read it.

#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "DeviceProofEnvelope.h"
#include "SmartClientIdentity.h"
#include "SmartDecisionProvider.h"
#include "SmartProofSubject.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QNetworkReply;

namespace larkspire {

class SmartDecisionCache;

class PimDecisionProvider final : public QObject, public SmartDecisionProvider {
    Q_OBJECT
public:
    using ProofEnvelopeMaker = std::function<void(const QString& path, const SmartProofSubject& subject,
        QObject* context, std::function<void(std::optional<DeviceProofEnvelope>)> done)>;

    struct Dependencies {
        // None when the API host setting does not form an acceptable address.
        std::optional<QUrl> endpoint;
        // Made by the first request.
        NetworkAccessOnFirstUse& network;
        // None until it is found (setIdentity()): the requests wait for it.
        std::optional<SmartClientIdentity> identity;
        QString questionSchemaVersion = QStringLiteral("1");
        SmartDecisionCache& cache;
        ProofEnvelopeMaker proofEnvelope;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    static constexpr const char* endpointPath = "/v1/smart/evaluate";
    static constexpr int requestTimeoutMilliseconds = 4000;
    static constexpr qint64 maximumResponseBytes = 65536;
    static constexpr int maximumTextLength = 512;
    static constexpr int maximumSourceAppLength = 128;

    explicit PimDecisionProvider(Dependencies dependencies, QObject* parent = nullptr);
    ~PimDecisionProvider() override;

    // The endpoint for an API host setting ("api.example.org", "api.example.org:8443",
    // "https://api.example.org", "http://127.0.0.1:8080"); none for anything else.
    static std::optional<QUrl> endpointURL(const QString& apiHost);

    // A new API host: the back-off and state earned by the previous one are
    // dropped; calls in flight finish with the address they were sent to.
    void setEndpoint(std::optional<QUrl> endpoint);
    // Sends the requests that waited for it.
    void setIdentity(SmartClientIdentity identity);

    std::shared_ptr<SmartDecisionCall> decide(const SmartDecisionRequest& request, Completion done) override;
    SmartProviderState providerState() const override;
    std::optional<QDateTime> nextRetryAt() const;
    int transientFailures() const;

    static SmartDecisionRequest normalized(const SmartDecisionRequest& request);
    static QString cacheMaterial(const SmartDecisionRequest& normalizedRequest);
    // None when the body is not an object of the reply's fields, a field has the
    // wrong type, or none of the fields that make a decision is present.
    static std::optional<SmartDecision> parse(const QByteArray& body);
    // Decimal seconds only, capped at a day; none for a date, a non-number, zero or less.
    static std::optional<QDateTime> retryAfter(const QByteArray& header, const QDateTime& now);
    static bool isTransientStatus(int status);

private:
    class Call;

    void prove(const std::shared_ptr<Call>& call, const SmartDecisionRequest& request, const QString& key);
    void send(const std::shared_ptr<Call>& call, const QUrl& endpoint, const SmartDecisionRequest& request,
        const QString& key, const DeviceProofEnvelope& envelope);
    void finish(const std::shared_ptr<Call>& call, QNetworkReply& reply, const QString& key);
    QByteArray body(const SmartDecisionRequest& request, const DeviceProofEnvelope& envelope) const;

    void registerTransientFailure(SmartProviderState state, const std::optional<QDateTime>& retryAt);
    void registerRefusal(int status, const std::optional<QDateTime>& retryAt);
    void markSuccess();
    void apply(SmartProviderState remoteState);
    void markDegraded();

    std::optional<QUrl> endpoint_;
    NetworkAccessOnFirstUse& network_;
    std::optional<SmartClientIdentity> identity_;
    std::vector<std::function<void()>> waitingForIdentity_;
    QString questionSchemaVersion_;
    SmartDecisionCache& cache_;
    ProofEnvelopeMaker proofEnvelope_;
    std::function<QDateTime()> now_;

    mutable std::mutex lock_;
    int transientFailures_ = 0;
    std::optional<QDateTime> nextRetryAt_;
    SmartProviderState providerState_ = SmartProviderState::available;
};

} // namespace larkspire
