/*
 * Runs the Plausible and Umami providers against a shared test server and checks both the results
 * and the requests that arrived. The token passed as the key selects the server's answer and also
 * labels the request in its log, so a suffix such as "#history" keeps one test's requests apart
 * from another's. Helpers build a provider with a stubbed key read, wait for its callback, and
 * then fetch the log by token. The log is therefore read after the calls it should describe.
 */
#include "Features/Integrations/TrafficProviders.h"
#include "Core/Keychain/KeychainFailure.h"
#include "Features/Integrations/ProviderHttpClient.h"
#include "Features/Integrations/TrafficAnswers.h"
#include "Foundation/UtcZone.h"
#include "IntegrationsServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::IntegrationsServer;

// The mixed case is deliberate in effect: the snapshot test expects the ID in the request path
// exactly as written here.
const QString umamiWebsiteID = QStringLiteral("0b6f1c1e-8d7a-4c57-9a55-3A2F9F3C1D2E");

// Turns a callback into a return value by running the event loop for up to 20 seconds until the
// optional is filled. On a timeout it records a test failure and returns unavailable, so the
// caller still receives a result it can inspect.
template <typename T>
ProviderResult<T> waitForProvider(const std::function<void(std::function<void(ProviderResult<T>)>)>& call)
{
    std::optional<ProviderResult<T>> result;
    call([&](ProviderResult<T> answer) { result.emplace(std::move(answer)); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    return result ? std::move(*result) : ProviderResult<T>(ProviderError::unavailable);
}

QDate localToday()
{
    return QDateTime::currentDateTime().date();
}

// Zero is today and negative offsets are past days. It asks for the start of the day instead of
// assuming 00:00, because a clock change can skip midnight in some zones.
QDateTime localDayStart(int offset)
{
    return localToday().addDays(offset).startOfDay(QTimeZone::systemTimeZone());
}

class TrafficProvidersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IntegrationsServer::shared().trustItself(); }

    // The requests the server received with `token`.
    QJsonArray requests(const QString& token)
    {
        ProviderHttpClient client;
        const auto answer = waitForProvider<QByteArray>([&](auto done) {
            // The token has to be percent-encoded: in "p-ok#history" a bare # would begin the URL
            // fragment, and the server would see just "p-ok".
            client.get(IntegrationsServer::shared().url(QStringLiteral("/traffic-requests?token=")
                           + QString::fromLatin1(QUrl::toPercentEncoding(token))),
                QStringLiteral("x"), done);
        });
        return answer.hasValue() ? QJsonDocument::fromJson(answer.value()).array() : QJsonArray();
    }

    // The stub counts the read and hands over the key at once, within the call. It holds a pointer
    // to the fixture for the counter, so the provider must not outlive the test. The site is
    // passed on as typed, which leaves trimming and checking to the provider.
    std::unique_ptr<PlausibleTrafficProvider> plausible(
        const QString& token, QString site = QStringLiteral("example.org"))
    {
        return std::make_unique<PlausibleTrafficProvider>(
            std::make_unique<ProviderHttpClient>(), IntegrationsServer::shared().host(), CalendarDays(),
            [] { return QDateTime::currentDateTime(); },
            [this, token](const KeychainQueue::ReadDone& done) {
                ++keyReads;
                done({token, std::nullopt});
            },
            [site] { return std::optional(site); });
    }

    // Unlike the Plausible helper, the host here is a callback returning what the user entered, so
    // the provider itself has to check it. That is what the host tests vary.
    std::unique_ptr<UmamiTrafficProvider> umami(
        const QString& token, QString host = IntegrationsServer::shared().umamiHost(), QString website = umamiWebsiteID)
    {
        return std::make_unique<UmamiTrafficProvider>(
            std::make_unique<ProviderHttpClient>(), CalendarDays(), [] { return QDateTime::currentDateTime(); },
            [this, token](const KeychainQueue::ReadDone& done) {
                ++keyReads;
                done({token, std::nullopt});
            },
            [website] { return std::optional(website); }, [host] { return std::optional(host); });
    }

    // The provider must stay alive until the answer arrives. A call such as
    // snapshot(*plausible(...)) is fine, since the temporary lasts to the end of the full
    // expression and the wait happens inside it.
    static ProviderResult<TrafficSnapshot> snapshot(TrafficProvider& provider)
    {
        return waitForProvider<TrafficSnapshot>([&](auto done) { provider.fetchSnapshot(done); });
    }
    static ProviderResult<QList<DailyTraffic>> history(TrafficProvider& provider, int days)
    {
        return waitForProvider<QList<DailyTraffic>>([&](auto done) { provider.fetchHistory(days, done); });
    }

    int keyReads = 0;
};

TEST_F(TrafficProvidersTest, PlausibleSnapshotAnswers)
{
    struct Case {
        const char* token;
        std::optional<ProviderError> error;
        qint64 visitors;
        std::optional<qint64> pageviews;
    };
    // For rows that name an error the two counts are ignored. The p-negative answer is a success
    // that reads as zeros, not an invalid response.
    const std::vector<Case> cases {
        {"p-ok#snapshot", std::nullopt, 12, std::nullopt},
        {"p-negative", std::nullopt, 0, 0},
        {"p-empty", ProviderError::invalidResponse, 0, std::nullopt},
        {"p-one-metric", ProviderError::invalidResponse, 0, std::nullopt},
        {"p-no-results", ProviderError::invalidResponse, 0, std::nullopt},
        {"p-string-metric", ProviderError::invalidResponse, 0, std::nullopt},
        {"refused", ProviderError::unauthorized, 0, std::nullopt},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.token);
        const QDateTime before = QDateTime::currentDateTime();
        const auto result = snapshot(*plausible(QString::fromLatin1(entry.token)));
        // Stops here on a mismatch, because value() below may be read only from a successful
        // result.
        ASSERT_EQ(result.providerError(), entry.error);
        if (!entry.error) {
            // Plausible's single visitor count fills both the current and today's figure, so the
            // two are compared with the same number.
            EXPECT_EQ(result.value().currentVisitors, entry.visitors);
            EXPECT_EQ(result.value().todayVisitors, entry.visitors);
            EXPECT_EQ(result.value().todayPageviews, entry.pageviews);
            EXPECT_GE(result.value().capturedAt, before);
        }
    }
    const QJsonArray sent = requests(QStringLiteral("p-ok#snapshot"));
    // One request serves the whole snapshot. The order of the metrics in its body matters, as the
    // answer lists bare numbers that can be told apart only by position.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0].toObject().value("body").toObject();
    EXPECT_EQ(sent[0].toObject().value("method").toString(), QStringLiteral("POST"));
    EXPECT_EQ(body.value("site_id").toString(), QStringLiteral("example.org"));
    EXPECT_EQ(body.value("metrics").toArray(), QJsonArray({"visitors", "pageviews"}));
    EXPECT_EQ(body.value("date_range").toString(), QStringLiteral("day"));
    EXPECT_EQ(body.value("dimensions").toArray(), QJsonArray());
}

TEST_F(TrafficProvidersTest, PlausibleHistoryIsOneRowPerDayOldestFirst)
{
    // Thirty days are asked for and three come back, so days missing from the answer are not
    // filled in. A day with zero counts is kept, and a missing page view count stays empty.
    const auto ok = history(*plausible(QStringLiteral("p-ok#history")), 30);
    ASSERT_TRUE(ok.hasValue());
    EXPECT_EQ(ok.value(),
        QList<DailyTraffic>(
            {{localDayStart(-3), 0, 0}, {localDayStart(-2), 5, 9}, {localDayStart(-1), 7, std::nullopt}}));
    const QJsonObject body = requests(QStringLiteral("p-ok#history"))[0].toObject().value("body").toObject();
    // The requested range runs from 30 days back up to and including today.
    EXPECT_EQ(body.value("date_range").toArray(),
        QJsonArray({localToday().addDays(-30).toString(Qt::ISODate), localToday().toString(Qt::ISODate)}));
    EXPECT_EQ(body.value("dimensions").toArray(), QJsonArray({"time:day"}));

    // The cap is on rows, whatever number of days was asked for: 400 rows pass and 401 are an
    // invalid response. A day that appears twice is reported differently, as an incomplete
    // history.
    const auto four = history(*plausible(QStringLiteral("p-rows-400")), 90);
    ASSERT_TRUE(four.hasValue());
    EXPECT_EQ(four.value().size(), 400);
    EXPECT_EQ(history(*plausible(QStringLiteral("p-rows-401")), 1).providerError(), ProviderError::invalidResponse);
    EXPECT_EQ(
        history(*plausible(QStringLiteral("p-repeated-day")), 1).providerError(), ProviderError::incompleteHistory);
}

TEST_F(TrafficProvidersTest, HistoryLengthsOutsideOneToNinetyDaysAreRefusedBeforeTheKeyIsRead)
{
    // The two values lie just outside the accepted range of 1 to 90.
    for (int days : {0, 91}) {
        EXPECT_EQ(history(*plausible(QStringLiteral("p-ok")), days).providerError(), ProviderError::invalidResponse);
        EXPECT_EQ(history(*umami(QStringLiteral("u-ok")), days).providerError(), ProviderError::invalidResponse);
    }
    // The counter is shared by both helpers, so zero covers all four calls above.
    EXPECT_EQ(keyReads, 0);
}

TEST_F(TrafficProvidersTest, PlausibleSitesAndKeys)
{
    struct Case {
        QString token;
        QString site;
        std::optional<ProviderError> error;
    };
    // Spaces and line breaks around a site are trimmed, but one inside it is refused, and a site
    // that is blank after trimming counts as disconnected. The length limit is 253 characters.
    // Keys are treated more strictly: a trailing newline is refused, not trimmed.
    const std::vector<Case> cases {
        {QStringLiteral("p-ok#sites"), QStringLiteral("  example.org\n"), std::nullopt},
        {QStringLiteral("p-ok#sites"), QString(253, u'a'), std::nullopt},
        {QStringLiteral("p-ok#sites"), QString(254, u'a'), ProviderError::disconnected},
        {QStringLiteral("p-ok#sites"), QStringLiteral("exa mple.org"), ProviderError::disconnected},
        {QStringLiteral("p-ok#sites"), QStringLiteral(" \n"), ProviderError::disconnected},
        {QString(), QStringLiteral("example.org"), ProviderError::disconnected},
        {QStringLiteral("p-ok#sites\n"), QStringLiteral("example.org"), ProviderError::disconnected},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.site.left(20).toStdString());
        EXPECT_EQ(snapshot(*plausible(entry.token, entry.site)).providerError(), entry.error);
    }
    QStringList sent;
    for (const QJsonValue& request : requests(QStringLiteral("p-ok#sites"))) {
        sent.append(request.toObject().value("body").toObject().value("site_id").toString());
    }
    // The log for this token holds the two accepted sites, the first already trimmed. The refused
    // entries that used the same token are missing, so they stopped before a request was made.
    EXPECT_EQ(sent, QStringList({QStringLiteral("example.org"), QString(253, u'a')}));
}

TEST_F(TrafficProvidersTest, UmamiHostsThatCouldSendTheKeyElsewhereAreRefusedBeforeAnythingIsSent)
{
    const QString server = IntegrationsServer::shared().umamiHost();
    const std::vector<QString> refused {
        QStringLiteral("http://") + server,
        server + QStringLiteral(":8080"),
        QStringLiteral("u@") + server,
        server + QStringLiteral("/p"),
        server + QStringLiteral("?y"),
        server + QStringLiteral("#y"),
        server + QStringLiteral("%2F"),
        server + QStringLiteral("\\y"),
        QStringLiteral("HTTPS://") + server,
        QStringLiteral("ex ample.org"),
        QStringLiteral("-example.org"),
        QString(),
        QStringLiteral("https:///"),
    };
    for (const QString& host : refused) {
        SCOPED_TRACE(host.toStdString());
        EXPECT_EQ(snapshot(*umami(QStringLiteral("u-refused"), host)).providerError(), ProviderError::disconnected);
    }
    EXPECT_EQ(snapshot(*umami(QStringLiteral("u-refused"), server, QStringLiteral("not-a-uuid"))).providerError(),
        ProviderError::disconnected);
    // All the attempts above used this one token, so a single look at the log covers the hosts and
    // the malformed website ID.
    EXPECT_TRUE(requests(QStringLiteral("u-refused")).isEmpty());

    // 253 characters pass the checks, 254 do not, counted once the scheme and slashes are gone.
    const QString label(63, u'a');
    // Three labels of 63, three dots and a last label of 61 make 189 + 3 + 61 = 253.
    const QString longest = label + u'.' + label + u'.' + label + u'.' + QString(61, u'b');
    ASSERT_EQ(longest.size(), 253);
    EXPECT_EQ(TrafficEntries::umamiHost(QStringLiteral(" https://") + longest + QStringLiteral("/ ")), longest);
    EXPECT_EQ(TrafficEntries::umamiHost(longest + u'b'), std::nullopt);
    // A name with non-ASCII letters passes and is returned as typed, not in an encoded form.
    EXPECT_EQ(TrafficEntries::umamiHost(QStringLiteral("bücher.example")), QStringLiteral("bücher.example"));

    // Repeats the decorated spelling through a full snapshot, to show that the cleaned host is
    // also the one used for the request.
    const auto accepted
        = snapshot(*umami(QStringLiteral("u-ok#host"), QStringLiteral(" https://") + server + QStringLiteral("/ ")));
    EXPECT_TRUE(accepted.hasValue());
}

TEST_F(TrafficProvidersTest, UmamiSnapshotTakesTodaysTotalsWhenTheyCome)
{
    // The website ID is padded with whitespace here, and the path checked below shows that it is
    // trimmed before use.
    const auto ok = snapshot(*umami(QStringLiteral("u-ok#snapshot"), IntegrationsServer::shared().umamiHost(),
        QStringLiteral(" ") + umamiWebsiteID + QStringLiteral("\n")));
    ASSERT_TRUE(ok.hasValue());
    // The two visitor figures come from different requests: 5 from the active call and 250 from
    // the stats call. Zero page views is a reported count and must not turn into an empty one.
    EXPECT_EQ(ok.value().currentVisitors, 5);
    EXPECT_EQ(ok.value().todayVisitors, 250);
    EXPECT_EQ(ok.value().todayPageviews, 0);
    const QJsonArray sent = requests(QStringLiteral("u-ok#snapshot"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(
        sent[0].toObject().value("path").toString(), QStringLiteral("/api/websites/") + umamiWebsiteID + "/active");
    EXPECT_TRUE(sent[0].toObject().value("query").toObject().isEmpty());
    const QJsonObject stats = sent[1].toObject().value("query").toObject();
    EXPECT_EQ(stats.value("startAt").toString(), QString::number(localDayStart(0).toMSecsSinceEpoch()));
    // The end of the stats range equals the snapshot's capture time to the millisecond, so both
    // must come from one reading of the clock.
    EXPECT_EQ(stats.value("endAt").toString(), QString::number(ok.value().capturedAt.toMSecsSinceEpoch()));

    // Losing the stats answer costs today's totals and nothing else: the snapshot still succeeds
    // with the current visitors.
    for (const char* token : {"u-stats-500", "u-stats-broken"}) {
        const auto partial = snapshot(*umami(QString::fromLatin1(token)));
        ASSERT_TRUE(partial.hasValue()) << token;
        EXPECT_EQ(partial.value().currentVisitors, 5);
        EXPECT_EQ(partial.value().todayVisitors, std::nullopt);
        EXPECT_EQ(partial.value().todayPageviews, std::nullopt);
    }
    // The active request decides the outcome. When it is unauthorized the snapshot fails, and the
    // log shows that the stats were not asked for afterwards.
    EXPECT_EQ(snapshot(*umami(QStringLiteral("u-active-401"))).providerError(), ProviderError::unauthorized);
    EXPECT_EQ(requests(QStringLiteral("u-active-401")).size(), 1);
    EXPECT_EQ(snapshot(*umami(QStringLiteral("u-no-visitors"))).value().currentVisitors, 0);
}

TEST_F(TrafficProvidersTest, UmamiHistoryTakesItsDaysFromTheSessions)
{
    const auto ok = history(*umami(QStringLiteral("u-ok#history")), 7);
    ASSERT_TRUE(ok.hasValue());
    // Seven days are asked for and three are returned, oldest first. The middle day has a visitor
    // count without page views, so an absent count stays apart from the zero on the day before it.
    EXPECT_EQ(ok.value(),
        QList<DailyTraffic>(
            {{localDayStart(-3), 0, 0}, {localDayStart(-2), 0, std::nullopt}, {localDayStart(-1), 40, 120}}));
    const QJsonObject query = requests(QStringLiteral("u-ok#history"))[0].toObject().value("query").toObject();
    // The range covers seven whole local days and ends where today begins, which leaves today out.
    // Plausible's range, in contrast, includes it.
    EXPECT_EQ(query.value("startAt").toString(), QString::number(localDayStart(-7).toMSecsSinceEpoch()));
    EXPECT_EQ(query.value("endAt").toString(), QString::number(localDayStart(0).toMSecsSinceEpoch()));
    EXPECT_EQ(query.value("unit").toString(), QStringLiteral("day"));
    // The zone sent is the one localDayStart uses, so the days asked for and the days expected
    // share the same boundaries.
    EXPECT_EQ(query.value("timezone").toString(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));

    EXPECT_EQ(
        history(*umami(QStringLiteral("u-repeated-session")), 7).providerError(), ProviderError::incompleteHistory);
    // An answer that yields no days is a successful empty history, not an error.
    const auto empty = history(*umami(QStringLiteral("u-no-lists")), 7);
    ASSERT_TRUE(empty.hasValue());
    EXPECT_TRUE(empty.value().isEmpty());
}

TEST_F(TrafficProvidersTest, AKeyringThatCannotBeReadFailsTheCallAsALocalFailure)
{
    // Gives no key together with a failure, unlike the empty key tested earlier, which is reported
    // as disconnected.
    const auto unreadable = [](const KeychainQueue::ReadDone& done) { done({std::nullopt, KeychainFailure(-25293)}); };
    const auto site = [] { return std::optional(QStringLiteral("example.org")); };
    PlausibleTrafficProvider plausible(
        std::make_unique<ProviderHttpClient>(), IntegrationsServer::shared().host(), CalendarDays(),
        [] { return QDateTime::currentDateTime(); }, unreadable, site);
    const auto result = snapshot(plausible);
    ASSERT_FALSE(result.hasValue());
    // The failure is a variant, and the local kind must be chosen so that a keyring problem is not
    // presented as an error from the provider.
    EXPECT_TRUE(std::holds_alternative<LocalFailure>(result.failure()));
}

TEST_F(TrafficProvidersTest, AProviderGoneBeforeItsKeyArrivesAsksNothingMore)
{
    // Holds the provider's own callback, so the test can deliver the key after the provider has
    // been destroyed at the end of the inner block.
    KeychainQueue::ReadDone answer;
    bool isDone = false;
    {
        PlausibleTrafficProvider plausible(
            std::make_unique<ProviderHttpClient>(), IntegrationsServer::shared().host(), CalendarDays(),
            [] { return QDateTime::currentDateTime(); },
            [&answer](KeychainQueue::ReadDone done) { answer = std::move(done); },
            [] { return std::optional(QStringLiteral("example.org")); });
        plausible.fetchSnapshot([&isDone](const ProviderResult<TrafficSnapshot>&) { isDone = true; });
        // Confirms that the provider has asked for its key and is still waiting. Without this the
        // late call below would invoke an empty function.
        ASSERT_TRUE(answer);
    }
    // The callback now runs without its provider. It must notice this, leave the caller's
    // completion uncalled and send no request; the token is used nowhere else, so an empty log
    // entry is conclusive.
    answer({QStringLiteral("p-ok#gone"), std::nullopt});
    EXPECT_FALSE(isDone);
    EXPECT_TRUE(requests(QStringLiteral("p-ok#gone")).isEmpty());
}

// This shares its suite name with the decoder tests, which works because both use plain TEST and
// so the same fixture class.
TEST(TrafficAnswersTest, SeriesPointTimes)
{
    // Lisbon moves to summer time early on 29 March 2026, so 10:30 there is 09:30 UTC. The three
    // spellings of 10:30 in the table are thus three different instants: 09:30 without a zone,
    // 08:30 with +02:00 and 10:30 with Z.
    const QTimeZone zone("Europe/Lisbon");
    struct Case {
        const char* text;
        std::optional<QDateTime> time;
    };
    // Text without an offset is read in the given zone, but only with a space or as a bare date;
    // the same time joined by T needs an offset. Single-digit months and impossible dates such as
    // 30 February give nullopt.
    const std::vector<Case> cases {
        {"2026-03-29 10:30:00", QDateTime(QDate(2026, 3, 29), QTime(10, 30), zone)},
        {"2026-03-29", QDate(2026, 3, 29).startOfDay(zone)},
        {"2026-03-29T10:30:00+02:00", QDateTime(QDate(2026, 3, 29), QTime(8, 30), utcZone())},
        {"2026-03-29T10:30:00Z", QDateTime(QDate(2026, 3, 29), QTime(10, 30), utcZone())},
        {"2026-03-29T10:30:00", std::nullopt},
        {"2026-3-29", std::nullopt},
        {"2026-02-30", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& entry : cases) {
        // QDateTime compares instants, so a result that carries its own offset still equals the
        // expected time written in UTC.
        EXPECT_EQ(UmamiSeries::pointTime(QString::fromLatin1(entry.text), zone), entry.time) << entry.text;
    }
}

} // namespace
} // namespace larkspire
