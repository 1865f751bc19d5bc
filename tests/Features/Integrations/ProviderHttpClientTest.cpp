#include "Features/Integrations/ProviderHttpClient.h"

#include "IntegrationsServer.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace larkspire;
using larkspire::testing::IntegrationsServer;

namespace {

class ProviderHttpClientTest : public ::testing::Test {
protected:
    ProviderHttpClientTest() { server.trustItself(); }

    // The answer, its body read as JSON.
    static ProviderResult<QJsonDocument> json(const ProviderResult<QByteArray>& answer)
    {
        return answer.hasValue() ? ProviderHttpClient::decode(answer.value())
                                 : ProviderResult<QJsonDocument>(answer.failure());
    }
    ProviderResult<QJsonDocument> get(const QString& url, const QString& token = QStringLiteral("key"))
    {
        std::optional<ProviderResult<QByteArray>> result;
        client->get(url, token, [&result](ProviderResult<QByteArray> answer) { result.emplace(std::move(answer)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000)) << url.toStdString();
        return result ? json(*result) : ProviderResult<QJsonDocument>(ProviderError::disconnected);
    }
    int count(const QString& name) { return get(server.url("/count/" + name)).value()["count"].toInt(); }

    IntegrationsServer& server = IntegrationsServer::shared();
    std::unique_ptr<ProviderHttpClient> client = std::make_unique<ProviderHttpClient>();
};

TEST(ProviderErrorTest, EveryCaseHasItsMessage)
{
    const std::pair<ProviderError, const char*> cases[] = {
        {ProviderError::disconnected, "Connect this provider in the integration settings."},
        {ProviderError::invalidResponse, "The provider returned an unsupported response. Previous data is unchanged."},
        {ProviderError::incompleteHistory, "The provider history is incomplete. Previous data is unchanged."},
        {ProviderError::unauthorized, "Check the API key and its read permissions."},
        {ProviderError::rateLimited, "The provider is rate limiting requests. Try again later."},
        {ProviderError::unavailable, "The provider is temporarily unavailable."},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(providerErrorMessage(error), QString::fromUtf8(message));
    }
}

TEST_F(ProviderHttpClientTest, StatusesOtherThan200AreRefused)
{
    ASSERT_GT(server.port(), 0) << "integrations_server.py did not start";
    const std::pair<int, std::optional<ProviderError>> cases[] = {
        {200, std::nullopt},
        {201, ProviderError::unavailable},
        {204, ProviderError::unavailable},
        {401, ProviderError::unauthorized},
        {403, ProviderError::unauthorized},
        {429, ProviderError::rateLimited},
        {500, ProviderError::unavailable},
        {503, ProviderError::unavailable},
    };
    for (const auto& [status, expected] : cases) {
        const auto result = get(server.url(QStringLiteral("/status/%1").arg(status)));
        EXPECT_EQ(result.providerError(), expected) << status;
        EXPECT_EQ(result.hasValue(), !expected.has_value()) << status;
    }
}

TEST_F(ProviderHttpClientTest, ARedirectIsNotFollowed)
{
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(get(server.url("/redirect")).providerError(), ProviderError::unavailable);
    EXPECT_EQ(get(server.url("/hits")).value()["hits"].toInt(), 0);
}

TEST_F(ProviderHttpClientTest, NoCookieIsSentBackAndNothingIsCached)
{
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(get(server.url("/cookie")).hasValue());
    const QJsonObject headers = get(server.url("/echo")).value()["headers"].toObject();
    EXPECT_FALSE(headers.contains("cookie"));
    EXPECT_EQ(headers["authorization"].toString(), QStringLiteral("Bearer key"));
    EXPECT_EQ(headers["accept"].toString(), QStringLiteral("application/json"));
    EXPECT_FALSE(headers.contains("content-type"));

    const int before = count("twice");
    EXPECT_EQ(count("twice"), before + 1);
}

TEST_F(ProviderHttpClientTest, APostCarriesItsBodyAsJson)
{
    ASSERT_GT(server.port(), 0);
    std::optional<ProviderResult<QByteArray>> result;
    client->post(server.url("/echo"), QStringLiteral(" spaced"), QJsonObject {{"site_id", "example.com"}},
        [&result](ProviderResult<QByteArray> answer) { result.emplace(std::move(answer)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
    const QJsonObject echo = json(*result).value().object();
    EXPECT_EQ(echo["method"].toString(), QStringLiteral("POST"));
    EXPECT_EQ(echo["body"].toString(), QStringLiteral(R"({"site_id":"example.com"})"));
    EXPECT_EQ(echo["headers"]["content-type"].toString(), QStringLiteral("application/json"));
    EXPECT_EQ(echo["headers"]["authorization"].toString(), QStringLiteral("Bearer  spaced"));
}

TEST_F(ProviderHttpClientTest, BodiesAreHeldToTwoMebibytes)
{
    ASSERT_GT(server.port(), 0);
    EXPECT_TRUE(get(server.url("/size/2097152")).hasValue());
    EXPECT_EQ(get(server.url("/size/2097153")).providerError(), ProviderError::invalidResponse);
    EXPECT_EQ(get(server.url("/endless")).providerError(), ProviderError::invalidResponse);
    EXPECT_EQ(get(server.url("/size/8")).providerError(), std::nullopt);
}

TEST_F(ProviderHttpClientTest, AddressesAndTokensThatMayNotBeSentSendNothing)
{
    ASSERT_GT(server.port(), 0);
    const int before = count("refused");
    const QString port = QString::number(server.port());
    const std::pair<QString, QString> cases[] = {
        {"http://127.0.0.1:" + port + "/count/refused", "key"},
        {"HTTPS://127.0.0.1:" + port + "/count/refused", "key"},
        {"https://user:secret@127.0.0.1:" + port + "/count/refused", "key"},
        {"https://user@127.0.0.1:" + port + "/count/refused", "key"},
        {"127.0.0.1:" + port + "/count/refused", "key"},
        {"https://127.0.0.1:" + port + "/count/refused", ""},
        {"https://127.0.0.1:" + port + "/count/refused", "key\n"},
        {"https://127.0.0.1:" + port + "/count/refused", "key\r\n"},
        {"https://127.0.0.1:" + port + "/count/refused", QStringLiteral("k\u2028ey")},
    };
    for (const auto& [url, token] : cases) {
        EXPECT_EQ(get(url, token).providerError(), ProviderError::disconnected) << url.toStdString();
    }
    EXPECT_EQ(count("refused"), before + 1);
}

TEST_F(ProviderHttpClientTest, TransferFailuresStayApartFromProviderErrors)
{
    ASSERT_GT(server.port(), 0);
    IntegrationsServer::trust(server.otherAuthority());
    const auto untrusted = get(server.url("/status/200"));
    ASSERT_FALSE(untrusted.hasValue());
    EXPECT_EQ(untrusted.providerError(), std::nullopt);
    EXPECT_EQ(std::get<TransferFailure>(untrusted.failure()).code, QNetworkReply::SslHandshakeFailedError);

    server.trustItself();
    std::optional<ProviderResult<QByteArray>> result;
    client->get(server.url("/endless"), QStringLiteral("key"),
        [&result](ProviderResult<QByteArray> answer) { result.emplace(std::move(answer)); });
    client.reset();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::get<TransferFailure>(result->failure()).code, QNetworkReply::OperationCanceledError);
}

} // namespace
