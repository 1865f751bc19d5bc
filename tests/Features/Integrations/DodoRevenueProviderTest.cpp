#include "Features/Integrations/DodoRevenueProvider.h"
#include "Foundation/UtcZone.h"

#include "IntegrationsServer.h"

#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::IntegrationsServer;

namespace {

class DodoRevenueProviderTest : public ::testing::Test {
protected:
    DodoRevenueProviderTest() { server.trustItself(); }

    DodoRevenueProvider provider(std::optional<QString> key, const char* zone = "UTC")
    {
        return DodoRevenueProvider({.testMode = false,
            .calendar = CalendarDays(QTimeZone(zone)),
            .now = [this] { return now; },
            .credential = [key](const KeychainQueue::ReadDone& done) { done({key, std::nullopt}); },
            .host = server.host()});
    }
    ProviderResult<QList<DailyRevenue>> history(const QString& scenario, int days = 2)
    {
        DodoRevenueProvider source = provider(scenario);
        std::optional<ProviderResult<QList<DailyRevenue>>> result;
        source.fetchHistory(days, [&result](auto answer) { result.emplace(std::move(answer)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000)) << scenario.toStdString();
        return result ? std::move(*result) : ProviderResult<QList<DailyRevenue>>(ProviderError::disconnected);
    }
    int paymentRequests()
    {
        ProviderHttpClient client;
        std::optional<int> count;
        client.get(server.url("/tally"), QStringLiteral("k"), [&count](ProviderResult<QByteArray> tally) {
            count = tally.hasValue() ? QJsonDocument::fromJson(tally.value())["/payments"].toInt() : -1;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return count.has_value(); }, 30000));
        return count.value_or(-1);
    }

    IntegrationsServer& server = IntegrationsServer::shared();
    QDateTime now = QDateTime(QDate(2024, 6, 3), QTime(15, 0), utcZone());
};

TEST_F(DodoRevenueProviderTest, PagesAreReadUntilAShortOneAndSummedExactly)
{
    ASSERT_GT(server.port(), 0);
    // The server puts every payment a minute into the range.
    int before = paymentRequests();
    const auto pages = history("pages-103");
    EXPECT_EQ(paymentRequests(), before + 2);
    ASSERT_TRUE(pages.hasValue());
    ASSERT_EQ(pages.value().size(), 2);
    EXPECT_EQ(pages.value()[0],
        (DailyRevenue {QDateTime(QDate(2024, 6, 1), QTime(0, 0), utcZone()), ExactDecimal(103, 0), "USD"}));
    EXPECT_EQ(pages.value()[1],
        (DailyRevenue {QDateTime(QDate(2024, 6, 2), QTime(0, 0), utcZone()), ExactDecimal(0, 0), "USD"}));

    const auto mixed = history("mixed", 1);
    ASSERT_TRUE(mixed.hasValue());
    // EUR (5 minor units, fractional seconds read) before USD (1000 + 250); failed and status-less payments left out.
    ASSERT_EQ(mixed.value().size(), 2);
    EXPECT_EQ(mixed.value()[0].currency, QStringLiteral("EUR"));
    EXPECT_EQ(mixed.value()[0].amount.toText(), QStringLiteral("0.05"));
    EXPECT_EQ(mixed.value()[1].amount.toText(), QStringLiteral("12.5"));
    EXPECT_TRUE(history("empty").hasValue());
    EXPECT_TRUE(history("empty").value().isEmpty());
}

TEST_F(DodoRevenueProviderTest, DoubtfulHistoriesFailWhole)
{
    ASSERT_GT(server.port(), 0);
    const std::pair<const char*, ProviderError> cases[] = {
        {"repeated", ProviderError::incompleteHistory},
        {"full", ProviderError::incompleteHistory},
        {"fractional", ProviderError::invalidResponse},
        {"no-zone", ProviderError::invalidResponse},
        {"lower-case", ProviderError::invalidResponse},
        {"unknown-token", ProviderError::unauthorized},
    };
    for (const auto& [scenario, error] : cases) {
        EXPECT_EQ(history(scenario).providerError(), error) << scenario;
    }
    // 100 full pages: the 100th request is the last.
    const int before = paymentRequests();
    EXPECT_EQ(history("full").providerError(), ProviderError::incompleteHistory);
    EXPECT_EQ(paymentRequests(), before + 100);
    EXPECT_EQ(history("empty", 90).hasValue(), true);
    const int afterEmpty = paymentRequests();
    EXPECT_EQ(history("", 1).providerError(), ProviderError::disconnected);
    EXPECT_EQ(paymentRequests(), afterEmpty);
    EXPECT_EQ(history("empty", 0).providerError(), ProviderError::invalidResponse);
    EXPECT_EQ(history("empty", 91).providerError(), ProviderError::invalidResponse);
    EXPECT_TRUE(history("empty", 90).hasValue());
    EXPECT_EQ(history("").providerError(), ProviderError::disconnected);
}

TEST_F(DodoRevenueProviderTest, TheSnapshotHoldsTodaySoFar)
{
    ASSERT_GT(server.port(), 0);
    DodoRevenueProvider source = provider(QStringLiteral("mixed"), "Europe/Berlin");
    EXPECT_EQ(source.id(), QStringLiteral("dodo.live"));
    std::optional<ProviderResult<RevenueSnapshot>> result;
    source.fetchSnapshot([&result](auto answer) { result.emplace(std::move(answer)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
    ASSERT_TRUE(result->hasValue());
    EXPECT_EQ(result->value().providerID, QStringLiteral("dodo.live"));
    EXPECT_EQ(result->value().capturedAt, now);
    ASSERT_EQ(result->value().today.size(), 2);
    // Berlin's day began at 22:00 UTC the evening before.
    EXPECT_EQ(result->value().today[0].date, QDateTime(QDate(2024, 6, 2), QTime(22, 0), utcZone()));
}

TEST_F(DodoRevenueProviderTest, EveryFetchAsksForTheKeyAndAProviderGoneMeanwhileSendsNothing)
{
    ASSERT_GT(server.port(), 0);
    KeychainQueue::ReadDone answer;
    std::optional<ProviderResult<QList<DailyRevenue>>> result;
    const auto keep = [&result](auto outcome) { result.emplace(std::move(outcome)); };
    {
        DodoRevenueProvider source({.testMode = false,
            .calendar = CalendarDays(QTimeZone("UTC")),
            .now = [this] { return now; },
            .credential = [&answer](KeychainQueue::ReadDone done) { answer = std::move(done); },
            .host = server.host()});
        source.fetchHistory(1, keep);
        ASSERT_TRUE(answer);
        std::exchange(answer, {})({std::nullopt, KeychainFailure(-25308)});
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(std::holds_alternative<LocalFailure>(result->failure()));
        result.reset();
        source.fetchHistory(1, keep);
        ASSERT_TRUE(answer);
    }
    const int before = paymentRequests();
    answer({QStringLiteral("empty"), std::nullopt});
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(paymentRequests(), before);
}

TEST(DodoRevenueProviderTimes, OnlyInternetTimesWithAZoneAreRead)
{
    const std::pair<const char*, std::optional<QDateTime>> cases[] = {
        {"2024-06-01T10:00:00Z", QDateTime(QDate(2024, 6, 1), QTime(10, 0), utcZone())},
        {"2024-06-01T10:00:00.123Z", QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0, 123), utcZone())},
        {"2024-06-01T12:00:00+02:00", QDateTime(QDate(2024, 6, 1), QTime(10, 0), utcZone())},
        {"2024-06-01T10:00:00.5Z", QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0, 500), utcZone())},
        {"2024-06-01 10:00:00", std::nullopt},
        {"2024-06-01T10:00:00", std::nullopt},
        {"2024-06-01T10:00:00.Z", std::nullopt},
        {"2024-02-30T10:00:00Z", std::nullopt},
        {"2024-06-01T10:00:00+2:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DodoRevenueProvider::internetTime(QString::fromLatin1(text)), expected) << text;
    }
}

TEST(DodoRevenueProviderHosts, TestModeUsesTheTestHost)
{
    DodoRevenueProvider test({.testMode = true, .calendar = CalendarDays(), .now = {}, .credential = {}, .host = {}});
    EXPECT_EQ(test.id(), QStringLiteral("dodo.test"));
    EXPECT_EQ(DodoRevenueProvider::testHost(), QStringLiteral("test.dodopayments.com"));
    EXPECT_EQ(DodoRevenueProvider::liveHost(), QStringLiteral("live.dodopayments.com"));
}

} // namespace
