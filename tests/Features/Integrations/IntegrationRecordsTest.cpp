#include "Features/Integrations/IntegrationRecords.h"
#include "Features/Integrations/CurrencyCatalogue.h"
#include "Features/Integrations/ExactJson.h"
#include "Foundation/UtcZone.h"

#include <QCborArray>
#include <QCborMap>
#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

TEST(ExactDecimalTest, TextAndSumsAreExact)
{
    const std::pair<const char*, const char*> texts[] = {
        {"12.34", "12.34"},
        {"0", "0"},
        {"1500", "1500"},
        {"1.50", "1.5"},
        {"-0.5", "-0.5"},
        {"1e3", "1000"},
        {"0.001", "0.001"},
        {"92233720368547758.07", "92233720368547758.07"},
        {"1.5E-2", "0.015"},
    };
    for (const auto& [text, written] : texts) {
        const auto value = ExactDecimal::fromText(QString::fromLatin1(text));
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(value->toText(), QString::fromLatin1(written)) << text;
    }
    for (const char* refused :
        {"", "-", "01", "1.", ".5", "+1", "1e", "0x10", "1e999", "92233720368547758080", "NaN"}) {
        EXPECT_FALSE(ExactDecimal::fromText(QString::fromLatin1(refused))) << refused;
    }
    EXPECT_EQ(ExactDecimal(150, -2), ExactDecimal(15, -1));
    EXPECT_EQ(ExactDecimal(1000, -2).plus(ExactDecimal(25, -1))->toText(), QStringLiteral("12.5"));
    EXPECT_EQ(ExactDecimal(1, -2).plus(ExactDecimal(3, 0))->toText(), QStringLiteral("3.01"));
    // A sum that would wrap is refused rather than wrong.
    EXPECT_FALSE(ExactDecimal(std::numeric_limits<qint64>::max(), -2).plus(ExactDecimal(1, -2)));
    EXPECT_FALSE(ExactDecimal(std::numeric_limits<qint64>::max() / 10, 0).plus(ExactDecimal(1, -2)));
}

TEST(DailyRevenueTest, MinorUnitsBecomeMajorUnitsOfTheCurrency)
{
    const std::tuple<qint64, const char*, std::optional<const char*>> cases[] = {
        {0, "USD", "0"},
        {1, "USD", "0.01"},
        {1234, "USD", "12.34"},
        {1234, "JPY", "1234"},
        {1234, "KWD", "1.234"},
        {1234, "EUR", "12.34"},
        {-1, "USD", std::nullopt},
        {500, "XYZ", std::nullopt},
        {500, "usd", std::nullopt},
        {500, "", std::nullopt},
        {std::numeric_limits<qint64>::max(), "USD", "92233720368547758.07"},
    };
    for (const auto& [minor, code, expected] : cases) {
        const auto result = DailyRevenue::majorUnits(minor, QString::fromLatin1(code));
        ASSERT_EQ(result.hasValue(), expected.has_value()) << minor << code;
        if (expected) {
            EXPECT_EQ(result.value().toText(), QString::fromLatin1(*expected)) << code;
        } else {
            EXPECT_EQ(result.providerError(), ProviderError::invalidResponse);
        }
    }
    EXPECT_EQ(CurrencyCatalogue::fractionDigits(QStringLiteral("JPY")), 0);
    EXPECT_EQ(CurrencyCatalogue::fractionDigits(QStringLiteral("XYZ")), -1);
}

TEST(DailyRevenueTest, JsonKeepsTheAmountsDigitsAndTheReferenceDate)
{
    const QDateTime minute = QDateTime(QDate(2001, 1, 1), QTime(0, 1), utcZone());
    const DailyRevenue day {minute, *ExactDecimal::fromText(u"92233720368547758.07"), QStringLiteral("USD")};
    const QByteArray json = ExactJson::write(day.toJson());
    EXPECT_EQ(json, QByteArray(R"({"date":60,"amount":92233720368547758.07,"currency":"USD"})"));
    EXPECT_EQ(DailyRevenue::fromJson(*ExactJson::parse(json)), day);

    const DailyRevenue shortForm
        = *DailyRevenue::fromJson(*ExactJson::parse(R"({"date":60,"amount":1.5,"currency":"USD"})"));
    EXPECT_EQ(shortForm, *DailyRevenue::fromJson(*ExactJson::parse(R"({"date":60,"amount":1.50,"currency":"USD"})")));
    EXPECT_NE(shortForm, *DailyRevenue::fromJson(*ExactJson::parse(R"({"date":60,"amount":1.5,"currency":"usd"})")));
    // Types are checked, values are not.
    EXPECT_TRUE(DailyRevenue::fromJson(*ExactJson::parse(R"({"date":60,"amount":-3,"currency":"ZZZ","x":1})")));
    for (const char* refused : {R"({"date":60,"amount":"1.5","currency":"USD"})", R"({"date":60,"currency":"USD"})",
             R"({"date":"60","amount":1,"currency":"USD"})", R"([1])"}) {
        EXPECT_FALSE(DailyRevenue::fromJson(*ExactJson::parse(refused))) << refused;
    }
    EXPECT_FALSE(ExactJson::parse("{\"a\":"));
}

TEST(RevenueSnapshotTest, TodayIsRequiredAndExtraKeysAreIgnored)
{
    const QByteArray written = ExactJson::write(
        RevenueSnapshot {QStringLiteral("dodo.live"), QDateTime(QDate(2001, 1, 1), QTime(0, 1), utcZone()),
            {{QDateTime(QDate(2001, 1, 1), QTime(0, 0), utcZone()), ExactDecimal(1234, -2), QStringLiteral("USD")}}}
            .toJson());
    EXPECT_EQ(written,
        QByteArray(
            R"({"providerID":"dodo.live","capturedAt":60,"today":[{"date":0,"amount":12.34,"currency":"USD"}]})"));
    EXPECT_TRUE(RevenueSnapshot::fromJson(*ExactJson::parse(written)));
    EXPECT_FALSE(RevenueSnapshot::fromJson(*ExactJson::parse(R"({"providerID":"dodo.live","capturedAt":60})")));
    EXPECT_TRUE(
        RevenueSnapshot::fromJson(*ExactJson::parse(R"({"providerID":"a","capturedAt":60,"today":[],"more":{}})")));
}

TEST(DailyTrafficTest, PageviewsAreWrittenOnlyWhenKnown)
{
    const DailyTraffic day {QDateTime(QDate(2001, 1, 1), QTime(0, 1), utcZone()), 12, std::nullopt};
    const QJsonObject object = day.toJson();
    EXPECT_FALSE(object.contains("pageviews"));
    EXPECT_EQ(object["date"].toDouble(), 60);
    EXPECT_EQ(DailyTraffic::fromJson(object), day);
    const auto withNull
        = DailyTraffic::fromJson(QJsonDocument::fromJson(R"({"date":60,"visitors":3,"pageviews":null})").object());
    ASSERT_TRUE(withNull);
    EXPECT_EQ(withNull->pageviews, std::nullopt);
    EXPECT_FALSE(DailyTraffic::fromJson(QJsonDocument::fromJson(R"({"date":60,"visitors":3.5})").object()));
    const TrafficSnapshot snapshot {4, 20, std::nullopt, day.date};
    EXPECT_EQ(TrafficSnapshot::fromJson(snapshot.toJson()), snapshot);
}

TEST(CurrencyCatalogueTest, AmountsAreFormattedInTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CurrencyCatalogue::formatted(ExactDecimal(1234, -2), QStringLiteral("USD")), QStringLiteral("$12.34"));
    EXPECT_EQ(CurrencyCatalogue::formatted(ExactDecimal(5, 0), QStringLiteral("EUR")), QStringLiteral("€5.00"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(
        CurrencyCatalogue::formatted(ExactDecimal(1234, -2), QStringLiteral("EUR")), QStringLiteral("12,34\u00a0€"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace
