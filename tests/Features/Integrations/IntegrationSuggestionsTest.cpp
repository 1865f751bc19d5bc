#include "Features/Integrations/IntegrationSuggestions.h"
#include "Features/Integrations/CurrencyCatalogue.h"
#include "Features/Integrations/DailyAnomalyDetector.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace larkspire;
using DailyAnomalyDetector::Observation;

namespace {

// Zones whose clocks change: Berlin moves at 02:00, São Paulo skipped midnight (2018-11-04).
const char* const zones[] = {"UTC", "Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe"};

class DayTable {
public:
    DayTable(const char* zone, QDate today) : calendar(QTimeZone(zone)), today_(today) { }

    // Noon of the day `daysAgo` before today.
    QDateTime at(int daysAgo, QTime time = QTime(12, 0)) const
    {
        return QDateTime(today_.addDays(-daysAgo), time, calendar.zone()).toUTC();
    }
    QDateTime dayStart(int daysAgo) const { return *calendar.start(today_.addDays(-daysAgo)); }
    // Days `from` to `to` days ago (inclusive), each worth `value`.
    QList<Observation> days(int from, int to, double value) const
    {
        QList<Observation> list;
        for (int day = from; day >= to; --day) {
            list.append({at(day, QTime(day % 2 ? 1 : 23, 30)), value});
        }
        return list;
    }

    CalendarDays calendar;

private:
    QDate today_;
};

// Weeks holding a clock change in each zone, and one without.
const QDate todays[]
    = {QDate(2024, 3, 31), QDate(2024, 4, 2), QDate(2018, 11, 5), QDate(2024, 10, 28), QDate(2024, 7, 15)};

TEST(DailyAnomalyDetectorTest, TheBaselineIsThirtyCalendarDaysBeforeTheObservedDay)
{
    for (const char* zone : zones) {
        for (const QDate& today : todays) {
            const DayTable table(zone, today);
            const QDateTime now = table.at(0, QTime(9, 0));
            const QList<Observation> baseline = table.days(15, 2, 100);
            auto detect = [&](double observed, const QList<Observation>& history, double least = 1) {
                return DailyAnomalyDetector::detect({table.at(1), observed}, history, least, now, table.calendar);
            };
            const std::string where = std::string(zone) + " " + today.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(detect(130, baseline), (DailyAnomalyDetector::Anomaly {100, 30, true})) << where;
            EXPECT_FALSE(detect(129.99, baseline)) << where;
            EXPECT_EQ(detect(70, baseline), (DailyAnomalyDetector::Anomaly {100, -30, false})) << where;
            EXPECT_FALSE(detect(130, baseline, 40)) << where;
            EXPECT_FALSE(detect(130, table.days(14, 2, 100))) << where << " 13 days";
            // 30 days before the observed day counts; 31 is outside.
            EXPECT_TRUE(detect(130, table.days(31, 18, 100))) << where;
            EXPECT_FALSE(detect(130, table.days(32, 19, 100))) << where;
            // The observed day and later are not part of the baseline.
            EXPECT_TRUE(detect(130, baseline + QList<Observation> {{table.at(1), 500}, {table.at(0), -1}})) << where;
            EXPECT_FALSE(detect(130, baseline + QList<Observation> {{table.at(5, QTime(8, 0)), 100}})) << where;
            EXPECT_TRUE(detect(130, baseline + QList<Observation> {{table.at(40), 1}, {table.at(40), 2}})) << where;
            EXPECT_FALSE(detect(130, baseline + QList<Observation> {{table.at(16), -1}})) << where;
            EXPECT_FALSE(detect(130, baseline + QList<Observation> {{table.at(16), qQNaN()}})) << where;
            EXPECT_TRUE(detect(130, baseline + QList<Observation> {{table.at(45), qInf()}})) << where;
            EXPECT_FALSE(detect(-1, baseline)) << where;
            EXPECT_FALSE(detect(130, baseline, 0)) << where;
            EXPECT_FALSE(
                DailyAnomalyDetector::detect({table.at(0, QTime(0, 30)), 500}, baseline, 1, now, table.calendar));
            EXPECT_TRUE(detect(10, table.days(15, 2, 0), 10)) << where;
        }
    }
}

TEST(DailyAnomalyDetectorTest, TheDeviationWidensTheThreshold)
{
    const DayTable table("UTC", QDate(2024, 7, 15));
    QList<Observation> spread;
    for (int day = 15; day >= 2; --day) {
        spread.append({table.at(day), day % 2 ? 90.0 : 110.0});
    }
    // Median 100, MAD 10: threshold 44.478.
    EXPECT_FALSE(DailyAnomalyDetector::detect({table.at(1), 144}, spread, 1, table.at(0), table.calendar));
    EXPECT_TRUE(DailyAnomalyDetector::detect({table.at(1), 144.5}, spread, 1, table.at(0), table.calendar));
}

class SuggestionsTest : public ::testing::Test {
protected:
    SuggestionsTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    static QList<DailyRevenue> revenue(const DayTable& table, const QString& code, double yesterday)
    {
        QList<DailyRevenue> list;
        for (int day = 15; day >= 1; --day) {
            const double value = day == 1 ? yesterday : 100;
            list.append({table.dayStart(day), *ExactDecimal::fromText(QString::number(value)), code});
        }
        return list;
    }
    static RevenueSnapshot snapshot(const DayTable& table, QList<DailyRevenue> today, const char* id = "dodo.live")
    {
        return {QString::fromLatin1(id), table.at(0, QTime(10, 0)), std::move(today)};
    }
};

TEST_F(SuggestionsTest, RevenueSaysWhenYesterdayWasUnusualElseWhatTodayHolds)
{
    for (const char* zone : zones) {
        for (const QDate& day : todays) {
            const DayTable table(zone, day);
            const QDateTime now = table.at(0, QTime(10, 10));
            const QList<DailyRevenue> five {{table.dayStart(0), ExactDecimal(5, 0), QStringLiteral("USD")}};
            const std::string where = std::string(zone) + " " + day.toString(Qt::ISODate).toStdString();

            const auto unusual = IntegrationSuggestions::revenueCandidate(
                snapshot(table, five), revenue(table, "USD", 130), now, table.calendar);
            ASSERT_TRUE(unusual) << where;
            EXPECT_EQ(unusual->title, QStringLiteral("Revenue \u00b7 yesterday above usual"));
            EXPECT_EQ(unusual->detail, QStringLiteral("$130.00 gross \u00b7 compared with completed days"));
            EXPECT_EQ(unusual->deterministicPriority, 40);
            EXPECT_EQ(unusual->overrideClass, OverrideClass::medium);
            EXPECT_EQ(unusual->module, ModuleID::revenue);
            EXPECT_EQ(unusual->kind, EventKind::observation);
            EXPECT_EQ(*unusual->expiresAt, now.addSecs(900));
            const QString yesterdayKey = QString::number(table.dayStart(1).toSecsSinceEpoch()) + ".0";
            EXPECT_EQ(unusual->contentHash, "dodo.live." + yesterdayKey + ".USD.true") << where;

            const auto today = IntegrationSuggestions::revenueCandidate(
                snapshot(table, five), revenue(table, "USD", 129), now, table.calendar);
            ASSERT_TRUE(today) << where;
            EXPECT_EQ(today->title, QStringLiteral("Revenue \u00b7 $5.00"));
            EXPECT_EQ(today->detail, QStringLiteral("Gross successful payments today, before refunds and fees"));
            EXPECT_EQ(today->deterministicPriority, 10);
            EXPECT_EQ(today->overrideClass, OverrideClass::low);
            EXPECT_EQ(
                today->contentHash, "dodo.live." + QString::number(table.dayStart(0).toSecsSinceEpoch()) + ".0.$5.00");

            EXPECT_FALSE(IntegrationSuggestions::revenueCandidate(
                snapshot(table, {}), revenue(table, "USD", 129), now, table.calendar));
        }
    }
}

TEST_F(SuggestionsTest, RevenueCapturesOutOfTimeOrWithDoubtfulDaysSuggestLess)
{
    const DayTable table("Europe/Berlin", QDate(2024, 3, 31));
    const QDateTime now = table.at(0, QTime(10, 10));
    const QList<DailyRevenue> five {{table.dayStart(0), ExactDecimal(5, 0), QStringLiteral("USD")}};
    const QList<DailyRevenue> history = revenue(table, "USD", 130);
    for (const QDateTime& capturedAt : {now.addSecs(301), now.addSecs(-1801)}) {
        EXPECT_FALSE(IntegrationSuggestions::revenueCandidate(
            {QStringLiteral("dodo.live"), capturedAt, five}, history, now, table.calendar));
    }
    // Before midnight, judged after it.
    EXPECT_FALSE(
        IntegrationSuggestions::revenueCandidate({QStringLiteral("dodo.live"), table.at(1, QTime(23, 55)), five},
            history, table.at(0, QTime(0, 5)), table.calendar));
    // A capture of 10:00 judged at 09:58 expires at 10:13.
    const auto early = IntegrationSuggestions::revenueCandidate(
        snapshot(table, five), history, table.at(0, QTime(9, 58)), table.calendar);
    ASSERT_TRUE(early);
    EXPECT_EQ(*early->expiresAt, table.at(0, QTime(10, 13)));
    // Two entries for yesterday: that currency is not judged.
    EXPECT_EQ(IntegrationSuggestions::revenueCandidate(snapshot(table, five),
                  history + QList<DailyRevenue> {{table.at(1), ExactDecimal(1, 0), QStringLiteral("USD")}}, now,
                  table.calendar)
                  ->deterministicPriority,
        10);
    // EUR before USD; test accounts say so.
    const auto both = IntegrationSuggestions::revenueCandidate(snapshot(table, five, "dodo.test"),
        revenue(table, "USD", 300) + revenue(table, "EUR", 10), now, table.calendar);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->title, QStringLiteral("Test revenue \u00b7 yesterday below usual"));
    EXPECT_TRUE(both->contentHash->endsWith(".EUR.false"));
    const QList<DailyRevenue> four {{table.dayStart(0), ExactDecimal(1, 0), QStringLiteral("CHF")},
        {table.dayStart(0), ExactDecimal(2, 0), QStringLiteral("EUR")},
        {table.dayStart(0), ExactDecimal(3, 0), QStringLiteral("GBP")},
        {table.dayStart(0), ExactDecimal(4, 0), QStringLiteral("USD")}};
    EXPECT_EQ(IntegrationSuggestions::revenueCandidate(snapshot(table, four), {}, now, table.calendar)->title,
        "Revenue \u00b7 " + CurrencyCatalogue::formatted(ExactDecimal(1, 0), "CHF") + " \u00b7 €2.00 \u00b7 £3.00");
}

TEST_F(SuggestionsTest, TrafficSaysWhenYesterdayWasUnusualElseTodaysVisitors)
{
    for (const char* zone : zones) {
        const DayTable table(zone, QDate(2024, 3, 31));
        const QDateTime now = table.at(0, QTime(10, 10));
        auto history = [&table](qint64 yesterday) {
            QList<DailyTraffic> list;
            for (int day = 15; day >= 1; --day) {
                list.append({table.dayStart(day), day == 1 ? yesterday : 100, std::nullopt});
            }
            return list;
        };
        auto title = [&](TrafficSnapshot snapshot, const QList<DailyTraffic>& days) -> std::optional<QString> {
            snapshot.capturedAt = now.addSecs(-60);
            const auto event = IntegrationSuggestions::trafficCandidate(
                snapshot, QStringLiteral("plausible"), days, now, table.calendar);
            return event ? std::optional(event->title + " / " + *event->detail) : std::nullopt;
        };
        EXPECT_EQ(title({2, std::nullopt, std::nullopt, {}}, history(10)),
            QStringLiteral("Traffic \u00b7 yesterday below usual / 10 visitors \u00b7 compared with completed days"));
        EXPECT_EQ(title({2, std::nullopt, std::nullopt, {}}, history(129)),
            QStringLiteral("Traffic \u00b7 2 visitors today / Visitors today"));
        EXPECT_EQ(title({0, std::nullopt, std::nullopt, {}}, {}), std::nullopt);
        EXPECT_EQ(
            title({0, 3, std::nullopt, {}}, {}), QStringLiteral("Traffic \u00b7 3 visitors today / Visitors today"));
        EXPECT_EQ(
            title({2, 0, std::nullopt, {}}, {}), QStringLiteral("Traffic \u00b7 0 visitors today / Visitors today"));
        EXPECT_EQ(
            title({1, 250, 900, {}}, {}), QStringLiteral("Traffic \u00b7 250 visitors today / 900 pageviews today"));
    }
    // A capture from 23:50 judged at 00:10 the next day still counts.
    const DayTable table("Europe/Berlin", QDate(2024, 3, 31));
    EXPECT_TRUE(IntegrationSuggestions::trafficCandidate({3, std::nullopt, std::nullopt, table.at(1, QTime(23, 50))},
        QStringLiteral("umami"), {}, table.at(0, QTime(0, 10)), table.calendar));
}

} // namespace
