#include "Features/Smart/PimDecisionProvider.h"
#include "Features/Smart/DeviceProof.h"
#include "Features/Smart/SmartDecisionCache.h"
#include "Foundation/UtcZone.h"
#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"

#include "MemoryKeychain.h"
#include "SmartTestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

using Kind = SmartDecisionError::Kind;

SmartDecisionError errorOf(Kind kind, int status = 0)
{
    return {kind, status, std::nullopt};
}

// The provider over a real device proof and the test server, with a clock the test moves.
class PimDecisionProviderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.isRunning()) << server.failure().toStdString(); }

    std::unique_ptr<PimDecisionProvider> makeProvider(std::optional<QUrl> endpoint,
        std::optional<SmartClientIdentity> identity = SmartClientIdentity {
            QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), QStringLiteral("1.4"), QStringLiteral("77")})
    {
        return std::make_unique<PimDecisionProvider>(PimDecisionProvider::Dependencies {
            .endpoint = std::move(endpoint),
            .network = network,
            .identity = std::move(identity),
            .questionSchemaVersion = QStringLiteral("1"),
            .cache = cache,
            .proofEnvelope =
                [this](const QString& path, const SmartProofSubject& subject, QObject* context,
                    std::function<void(std::optional<DeviceProofEnvelope>)> done) {
                    ++proofsAsked;
                    proof.smartEnvelope(path, subject, context,
                        [this, done = std::move(done)](std::optional<DeviceProofEnvelope> made) {
                            done(std::move(made));
                            ++proofsHandedOver;
                        });
                },
            .now = [this] { return now; },
        });
    }

    SmartDecisionResult ask(SmartDecisionRequest request)
    {
        std::optional<SmartDecisionResult> result;
        const auto call = provider->decide(request, [&result](const SmartDecisionResult& answer) { result = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 10000));
        return result.value_or(SmartDecisionResult {});
    }
    SmartDecisionResult ask(const QString& text) { return ask(SmartDecisionRequest {text, std::nullopt, {}}); }
    double secondsToRetry() const { return static_cast<double>(now.msecsTo(*provider->nextRetryAt())) / 1000.0; }

    SmartTestServer server;
    NetworkAccessOnFirstUse network;
    MemoryKeychain keychain;
    OpenSslP256Signing signing;
    DeviceProof proof {keychain, signing};
    // The device proofs the provider has asked for, and those it has been handed and has acted on.
    int proofsAsked = 0;
    int proofsHandedOver = 0;
    SmartDecisionCache cache {SmartDecisionCache::standardTTL, nullptr};
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), utcZone());
    std::unique_ptr<PimDecisionProvider> provider = makeProvider(PimDecisionProvider::endpointURL(server.apiHost()));
};

TEST_F(PimDecisionProviderTest, ASignedRequestGetsADecisionThatIsCached)
{
    const SmartDecisionResult result
        = ask(SmartDecisionRequest {QStringLiteral("Rechnung Nr. 4711 \u00FCber 20 \u20AC"),
            QStringLiteral("org.gnome.TextEditor"), {LocalHint::url, LocalHint::code, LocalHint::url}});
    ASSERT_TRUE(result.decision) << (result.error ? static_cast<int>(result.error->kind) : -1);
    EXPECT_EQ(result.decision->semanticType, QStringLiteral("invoice number"));
    EXPECT_EQ(result.decision->bestAction, (CandidateAction {QStringLiteral("open_url"), QStringLiteral("Go"), false}));
    EXPECT_EQ(result.decision->confidence, 1.0);
    EXPECT_EQ(result.decision->attention, 0.0);
    EXPECT_EQ(result.decision->actionability, 0.8);
    EXPECT_EQ(provider->providerState(), SmartProviderState::available);

    const QList<SmartTestServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].isVerified) << "the server rebuilt the canonical message and checked the signature";
    EXPECT_EQ(received[0].path, QStringLiteral("/v1/smart/evaluate"));
    EXPECT_TRUE(received[0].body.startsWith(R"({"app_version":"1.4","app_build":"77","device_id":)"));
    const QJsonObject body = QJsonDocument::fromJson(received[0].body).object();
    EXPECT_EQ(body["state"].toObject()["local_hints"].toArray(), (QJsonArray {"code", "url"}));
    EXPECT_EQ(received[0].headers["x-larkspire-install-id"].toString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(received[0].headers["x-larkspire-question-schema-version"].toString(), "1");
    EXPECT_EQ(received[0].headers["content-type"].toString(), "application/json");

    // The same question with the hints in another order is answered from the cache.
    const SmartDecisionResult again = ask(SmartDecisionRequest {QStringLiteral("Rechnung Nr. 4711 \u00FCber 20 \u20AC"),
        QStringLiteral("org.gnome.TextEditor"), {LocalHint::code, LocalHint::url}});
    EXPECT_EQ(again.decision, result.decision);
    EXPECT_EQ(server.received().size(), 1);
}

TEST_F(PimDecisionProviderTest, NoSourceApplicationLeavesItsKeyOutAndTheKeyIsStable)
{
    server.setMode("good_snake");
    const SmartDecisionResult result = ask(QStringLiteral("1Z999AA10123456784"));
    ASSERT_TRUE(result.decision);
    EXPECT_EQ(result.decision->semanticType, QStringLiteral("tracking"));
    EXPECT_TRUE(result.decision->bestAction->isDestructive);
    EXPECT_EQ(result.decision->semanticPriority, 0.5);
    const QList<SmartTestServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].isVerified);
    EXPECT_FALSE(QJsonDocument::fromJson(received[0].body).object()["state"].toObject().contains("source_app"));
    EXPECT_EQ(PimDecisionProvider::cacheMaterial({QString(), std::nullopt, {}}), QString(QChar(0)) + QChar(0));
    EXPECT_EQ(SmartDecisionCache::key(QStringLiteral("1"), QString(QChar(0)) + QChar(0)),
        QString::fromLatin1(QCryptographicHash::hash(QByteArray("1\0\0", 3), QCryptographicHash::Sha256).toHex()));
}

TEST_F(PimDecisionProviderTest, ALongTextIsSentAndCachedAsItsFirst512Characters)
{
    const QString head(512, u'a');
    ASSERT_TRUE(ask(head + QStringLiteral("tail one")).decision);
    ASSERT_TRUE(ask(head + QStringLiteral("tail two")).decision);
    const QList<SmartTestServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(received[0].body).object()["state"].toObject()["text"].toString(), head);
}

TEST_F(PimDecisionProviderTest, TextsWithSecretsAreNeverSent)
{
    const QString key = QStringLiteral("AKIAIOSFODNN7EXAMPLE");
    EXPECT_EQ(ask(key).error, errorOf(Kind::containsSecret));
    EXPECT_EQ(ask(QString(600, u'x') + QStringLiteral(" ") + key).error, errorOf(Kind::containsSecret));
    EXPECT_EQ(ask(SmartDecisionRequest {QStringLiteral("hello"), key, {}}).error, errorOf(Kind::containsSecret));
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_EQ(provider->providerState(), SmartProviderState::available);
}

struct BodyCase {
    const char* mode;
    bool isDecision;
};

TEST_F(PimDecisionProviderTest, RepliesThatAreNotDecisions)
{
    const BodyCase cases[] = {
        {"empty_object", false},
        {"only_priority", false},
        {"not_json", false},
        {"wrong_types", false},
        {"no_title", false},
        {"oversize", false},
    };
    int question = 0;
    for (const BodyCase& item : cases) {
        server.setMode(item.mode);
        const SmartDecisionResult result = ask(QStringLiteral("question %1").arg(++question));
        EXPECT_EQ(result.error, errorOf(Kind::malformedResponse)) << item.mode;
        EXPECT_EQ(provider->providerState(), SmartProviderState::degraded) << item.mode;
        EXPECT_FALSE(provider->nextRetryAt()) << item.mode;
        EXPECT_EQ(cache.memoryCount(), 0) << item.mode;
    }
}

TEST_F(PimDecisionProviderTest, AnEmptyBodyAndNoContentAreNoDecisionAndAvailable)
{
    server.setMode("status 503");
    ask(QStringLiteral("first"));
    EXPECT_EQ(provider->providerState(), SmartProviderState::degraded);
    now = now.addSecs(2);
    server.setMode("empty_body");
    const SmartDecisionResult empty = ask(QStringLiteral("second"));
    EXPECT_FALSE(empty.decision);
    EXPECT_FALSE(empty.error);
    EXPECT_EQ(provider->providerState(), SmartProviderState::available);
    EXPECT_EQ(provider->transientFailures(), 0);
    server.setMode("status 204");
    EXPECT_EQ(ask(QStringLiteral("third")), SmartDecisionResult {});
    EXPECT_EQ(cache.memoryCount(), 0);
}

TEST_F(PimDecisionProviderTest, TheServersOwnStateIsTakenWithoutBackOff)
{
    server.setMode("offline_state");
    const SmartDecisionResult result = ask(QStringLiteral("state"));
    ASSERT_TRUE(result.decision);
    EXPECT_EQ(provider->providerState(), SmartProviderState::offline);
    EXPECT_FALSE(provider->nextRetryAt());
    EXPECT_EQ(cache.memoryCount(), 1);
}

struct RetryCase {
    const char* mode;
    double seconds;
};

TEST_F(PimDecisionProviderTest, RetryAfterIsHonouredInDecimalSecondsOnly)
{
    const RetryCase cases[] = {
        {"status 429 120", 120},
        {"status 503 100000", 86400},
        {"status 429 Wed, 21 Oct 2026 07:28:00 GMT", 1},
        {"status 503 0", 1},
        {"status 503 -5", 1},
        {"status 503 1e309", 1},
        {"status 503 \t2.5 ", 2.5},
    };
    for (const RetryCase& item : cases) {
        provider = makeProvider(PimDecisionProvider::endpointURL(server.apiHost()));
        server.setMode(item.mode);
        const SmartDecisionResult result = ask(QString::fromLatin1(item.mode));
        ASSERT_TRUE(result.error) << item.mode;
        EXPECT_EQ(result.error->kind, Kind::badStatus) << item.mode;
        EXPECT_EQ(provider->providerState(), SmartProviderState::degraded) << item.mode;
        EXPECT_DOUBLE_EQ(secondsToRetry(), item.seconds) << item.mode;
    }
}

TEST_F(PimDecisionProviderTest, TransientFailuresBackOffDoublingToAMinute)
{
    server.setMode("status 500");
    const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    int question = 0;
    for (const double wait : expected) {
        const SmartDecisionResult result = ask(QStringLiteral("q%1").arg(++question));
        EXPECT_EQ(result.error, errorOf(Kind::badStatus, 500));
        EXPECT_DOUBLE_EQ(secondsToRetry(), wait);
        // Asked again before then: refused at once, without the network, the wait unchanged.
        const SmartDecisionResult refused = ask(QStringLiteral("q%1").arg(question));
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->kind, Kind::backoff);
        EXPECT_EQ(refused.error->until, provider->nextRetryAt());
        now = *provider->nextRetryAt();
    }
    EXPECT_EQ(server.received().size(), 9);
    EXPECT_EQ(provider->transientFailures(), 8);

    server.setMode("good");
    ASSERT_TRUE(ask(QStringLiteral("recovered")).decision);
    server.setMode("status 500");
    ask(QStringLiteral("again"));
    EXPECT_DOUBLE_EQ(secondsToRetry(), 1);
}

TEST_F(PimDecisionProviderTest, RefusalsBackOffByStatusWithoutCounting)
{
    const RetryCase cases[] = {{"status 401", 900}, {"status 426", 21600}, {"status 404", 60}, {"redirect", 60}};
    for (const RetryCase& item : cases) {
        provider = makeProvider(PimDecisionProvider::endpointURL(server.apiHost()));
        server.setMode(item.mode);
        const SmartDecisionResult result = ask(QString::fromLatin1(item.mode));
        ASSERT_TRUE(result.error) << item.mode;
        EXPECT_EQ(result.error->kind, Kind::badStatus) << item.mode;
        EXPECT_DOUBLE_EQ(secondsToRetry(), item.seconds) << item.mode;
        EXPECT_EQ(provider->transientFailures(), 0) << item.mode;
    }
    EXPECT_EQ(server.received().size(), 4) << "the redirect to another host was not followed";
}

TEST_F(PimDecisionProviderTest, ACachedDecisionIsServedDuringTheBackOff)
{
    ASSERT_TRUE(ask(QStringLiteral("cached")).decision);
    server.setMode("status 503");
    ask(QStringLiteral("failing"));
    ASSERT_TRUE(provider->nextRetryAt());
    EXPECT_TRUE(ask(QStringLiteral("cached")).decision);
}

TEST_F(PimDecisionProviderTest, ASlowAnswerTimesOut)
{
    server.setMode("slow");
    const SmartDecisionResult result = ask(QStringLiteral("slow"));
    EXPECT_EQ(result.error, errorOf(Kind::timedOut));
    EXPECT_EQ(provider->providerState(), SmartProviderState::degraded);
    EXPECT_DOUBLE_EQ(secondsToRetry(), 1);
}

// The process's resident memory, from the kernel's account of it.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

TEST_F(PimDecisionProviderTest, AFloodingAnswerIsCutOffAtTheCapWhileTheMainThreadIsBusy)
{
    int question = 0;
    for (const char* mode : {"flood_declared", "flood"}) {
        server.setMode(mode);
        const qsizetype sent = server.received().size();
        const qint64 before = residentBytes();
        QElapsedTimer clock;
        clock.start();
        std::optional<SmartDecisionResult> result;
        const auto call = provider->decide({QStringLiteral("flood %1").arg(++question), std::nullopt, {}},
            [&result](const SmartDecisionResult& answer) { result = answer; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().size() > sent; }, 10000)) << mode;
        // The main thread is busy while the answer streams in: held on purpose, not a wait.
        QThread::msleep(1500);
        const qint64 busy = residentBytes();
        ASSERT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 10000)) << mode;
        EXPECT_LT(clock.elapsed(), PimDecisionProvider::requestTimeoutMilliseconds + 3000) << mode;
        EXPECT_EQ(result->error, errorOf(Kind::malformedResponse)) << mode;
        EXPECT_EQ(provider->providerState(), SmartProviderState::degraded) << mode;
        EXPECT_LT(std::max(busy, residentBytes()) - before, 48 * 1024 * 1024) << mode;
    }
}

TEST_F(PimDecisionProviderTest, AnUnreachableServerIsOffline)
{
    provider = makeProvider(PimDecisionProvider::endpointURL(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_EQ(ask(QStringLiteral("nobody")).error, errorOf(Kind::unavailable));
    EXPECT_EQ(provider->providerState(), SmartProviderState::offline);
    EXPECT_DOUBLE_EQ(secondsToRetry(), 1);
}

TEST_F(PimDecisionProviderTest, ACancelledCallChangesNothing)
{
    server.setMode("slow");
    std::optional<SmartDecisionResult> result;
    const auto call = provider->decide({QStringLiteral("cancel me"), std::nullopt, {}},
        [&result](const SmartDecisionResult& answer) { result = answer; });
    call->cancel();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isCancelled);
    // The proof asked for before the cancel comes back to a call that is over.
    ASSERT_TRUE(QTest::qWaitFor([this] { return proofsHandedOver == proofsAsked; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(provider->providerState(), SmartProviderState::available);
    EXPECT_FALSE(provider->nextRetryAt());
}

TEST_F(PimDecisionProviderTest, WithoutADeviceKeyTheRequestFailsAndDegrades)
{
    keychain.failure = -25291;
    EXPECT_EQ(ask(QStringLiteral("no key")).error, errorOf(Kind::deviceProofUnavailable));
    EXPECT_EQ(provider->providerState(), SmartProviderState::degraded);
    EXPECT_FALSE(provider->nextRetryAt());
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(PimDecisionProviderTest, ARequestWaitsForTheIdentityAndIsSentWithIt)
{
    provider = makeProvider(PimDecisionProvider::endpointURL(server.apiHost()), std::nullopt);
    std::optional<SmartDecisionResult> result;
    const auto call = provider->decide({QStringLiteral("Rechnung Nr. 4711"), std::nullopt, {}},
        [&result](const SmartDecisionResult& answer) { result = answer; });
    // Nothing is signed, so nothing can be sent, until the identity is there.
    EXPECT_EQ(proofsAsked, 0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(server.received().isEmpty());

    provider->setIdentity(
        {QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7"), QStringLiteral("2.0"), QStringLiteral("9")});
    ASSERT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 10000));
    EXPECT_TRUE(result->decision);
    const QList<SmartTestServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].isVerified);
    EXPECT_EQ(received[0].headers["x-larkspire-install-id"].toString(), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_TRUE(received[0].body.startsWith(R"({"app_version":"2.0","app_build":"9","device_id":)"));
}

TEST_F(PimDecisionProviderTest, ACallCancelledWhileWaitingForTheIdentityIsNeverSent)
{
    provider = makeProvider(PimDecisionProvider::endpointURL(server.apiHost()), std::nullopt);
    int answers = 0;
    const auto call = provider->decide(
        {QStringLiteral("never sent"), std::nullopt, {}}, [&answers](const SmartDecisionResult&) { ++answers; });
    call->cancel();
    provider->setIdentity(
        {QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7"), QStringLiteral("2.0"), QStringLiteral("9")});
    // Nothing is sent unsigned: no proof asked for is no request made.
    EXPECT_EQ(proofsAsked, 0);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(PimDecisionProviderTest, ANewAPIHostStartsWithoutTheBackOffOfTheOldOne)
{
    provider = makeProvider(PimDecisionProvider::endpointURL(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_EQ(ask(QStringLiteral("nobody")).error, errorOf(Kind::unavailable));
    ASSERT_TRUE(provider->nextRetryAt());

    provider->setEndpoint(PimDecisionProvider::endpointURL(server.apiHost()));
    EXPECT_EQ(provider->providerState(), SmartProviderState::available);
    EXPECT_FALSE(provider->nextRetryAt());
    EXPECT_TRUE(ask(QStringLiteral("somebody")).decision);
    EXPECT_EQ(server.received().size(), 1);

    provider->setEndpoint(std::nullopt);
    EXPECT_EQ(ask(QStringLiteral("no host")).error, errorOf(Kind::unavailable));
    EXPECT_EQ(server.received().size(), 1);
}

TEST(PimDecisionProviderEndpointTest, OnlyHTTPSOrLoopbackHTTP)
{
    EXPECT_EQ(PimDecisionProvider::endpointURL(QStringLiteral("api.example.org")),
        QUrl(QStringLiteral("https://api.example.org/v1/smart/evaluate")));
    EXPECT_EQ(PimDecisionProvider::endpointURL(QStringLiteral("https://api.example.org:8443/")),
        QUrl(QStringLiteral("https://api.example.org:8443/v1/smart/evaluate")));
    EXPECT_EQ(PimDecisionProvider::endpointURL(QStringLiteral("http://127.0.0.1:8080")),
        QUrl(QStringLiteral("http://127.0.0.1:8080/v1/smart/evaluate")));
    EXPECT_EQ(PimDecisionProvider::endpointURL(QStringLiteral("http://[::1]:8080")),
        QUrl(QStringLiteral("http://[::1]:8080/v1/smart/evaluate")));
    EXPECT_FALSE(PimDecisionProvider::endpointURL(QStringLiteral("http://api.example.org")));
    EXPECT_FALSE(PimDecisionProvider::endpointURL(QStringLiteral("ftp://api.example.org")));
    EXPECT_FALSE(PimDecisionProvider::endpointURL(QStringLiteral("https://api.example.org/other")));
    EXPECT_FALSE(PimDecisionProvider::endpointURL(QStringLiteral("https://user@api.example.org")));
    EXPECT_FALSE(PimDecisionProvider::endpointURL(QString()));
}

TEST(PimDecisionProviderParseTest, KeysInEitherCaseAndClampedScores)
{
    const std::optional<SmartDecision> decision = PimDecisionProvider::parse(
        R"({"semantic_type":"x","bestAction":{"id":"a","title":"A"},"confidence":-3,"actionable":2,"provider_state":"degraded","extra":[1]})");
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->semanticType, QStringLiteral("x"));
    EXPECT_FALSE(decision->bestAction->isDestructive);
    EXPECT_EQ(decision->confidence, 0.0);
    EXPECT_EQ(decision->actionability, 1.0);
    EXPECT_EQ(decision->providerState, SmartProviderState::degraded);
    EXPECT_FALSE(PimDecisionProvider::parse(R"({"confidence":0.5,"providerState":"sleepy"})"));
    EXPECT_FALSE(PimDecisionProvider::parse(R"([1,2])"));
    EXPECT_FALSE(PimDecisionProvider::parse(R"({"bestAction":{"id":"a","title":"A","isDestructive":"yes"}})"));
}

} // namespace
} // namespace larkspire::testing
