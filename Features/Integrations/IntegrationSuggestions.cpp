/*
 * Builds at most one candidate event from a snapshot of revenue or traffic. Both functions refuse
 * a stale capture, then look in the history for an unusual yesterday, and otherwise fall back to a
 * summary of today with a lower priority value and override class. observation() fills the fields
 * the events share, including the expiry. contentHash is built from the provider, the day and the
 * gist of the message, so repeated candidates can match even though their ids differ.
 */
#include "IntegrationSuggestions.h"

#include "CurrencyCatalogue.h"
#include "DailyAnomalyDetector.h"

#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <algorithm>

namespace larkspire::IntegrationSuggestions {

namespace {

constexpr qint64 allowedLeadSeconds = 300;
constexpr qint64 allowedAgeSeconds = 1800;
constexpr qint64 showForSeconds = 900;
constexpr int shownCurrencies = 3;
const QString separator = QStringLiteral(" \u00b7 ");

bool isFresh(const QDateTime& capturedAt, const QDateTime& now)
{
    // Both ends are included: at 12:00, captures from 11:30 to 12:05 pass.
    return capturedAt.isValid() && capturedAt <= now.addSecs(allowedLeadSeconds)
        && capturedAt >= now.addSecs(-allowedAgeSeconds);
}

// The day's start as seconds since 1970, shortest form, ".0" for a whole number.
QString dayKey(const QDateTime& dayStart)
{
    // Format 'f' rules out an exponent, so 1700006400000 ms becomes 1700006400 and then
    // 1700006400.0.
    QString text = QString::number(double(dayStart.toMSecsSinceEpoch()) / 1000.0, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

CandidateEvent observation(const ModuleID& module, const QDateTime& now, const QDateTime& capturedAt)
{
    CandidateEvent event;
    event.id = QUuid::createUuid();
    event.module = module;
    event.kind = EventKind::observation;
    event.createdAt = QDateTime::currentDateTimeUtc();
    // The event does not outlive the freshness of its capture: for one taken 20 minutes before
    // now, 10 minutes remain, which is less than the usual 15.
    event.expiresAt = std::min(now.addSecs(showForSeconds), capturedAt.addSecs(allowedAgeSeconds));
    return event;
}

std::optional<QDateTime> yesterdayStart(const QDateTime& now, const CalendarDays& calendar)
{
    // Steps back by calendar date and not by 24 hours, which would be off around a clock change.
    return calendar.start(calendar.day(now).addDays(-1));
}

QString aboveOrBelow(bool isAbove)
{
    return isAbove ? QStringLiteral("above") : QStringLiteral("below");
}

QString trueOrFalse(bool isAbove)
{
    return isAbove ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

std::optional<CandidateEvent> revenueCandidate(const RevenueSnapshot& snapshot, const QList<DailyRevenue>& history,
    const QDateTime& now, const CalendarDays& calendar)
{
    // A fresh capture can still be from the day before: at 00:10, one from 23:55 is 15 minutes old
    // but its amounts are not today's.
    if (!isFresh(snapshot.capturedAt, now) || !calendar.isSameDay(snapshot.capturedAt, now)) {
        return std::nullopt;
    }
    const QString prefix = snapshot.providerID.endsWith(QStringLiteral(".test")) ? QStringLiteral("Test revenue")
                                                                                 : QStringLiteral("Revenue");
    if (const std::optional<QDateTime> yesterday = yesterdayStart(now, calendar)) {
        const QDate yesterdayDate = calendar.day(*yesterday);
        QStringList codes;
        for (const DailyRevenue& entry : history) {
            if (!codes.contains(entry.currency)) {
                codes.append(entry.currency);
            }
        }
        // Sorted codes make the choice independent of the order of the history: the loop returns
        // at the first unusual currency, so EUR comes before USD.
        std::sort(codes.begin(), codes.end());
        for (const QString& code : codes) {
            QList<DailyAnomalyDetector::Observation> series;
            QList<const DailyRevenue*> onYesterday;
            for (const DailyRevenue& entry : history) {
                if (entry.currency != code) {
                    continue;
                }
                series.append({entry.date, entry.amount.toDouble()});
                if (calendar.day(entry.date) == yesterdayDate) {
                    onYesterday.append(&entry);
                }
            }
            // No entry leaves nothing to judge, and several for one day and currency leave unclear
            // which total counts, so the code is skipped.
            if (onYesterday.size() != 1) {
                continue;
            }
            const DailyRevenue& day = *onYesterday.front();
            const auto anomaly
                = DailyAnomalyDetector::detect({day.date, day.amount.toDouble()}, series, 1, now, calendar);
            if (!anomaly) {
                continue;
            }
            CandidateEvent event = observation(ModuleID::revenue, now, snapshot.capturedAt);
            event.deterministicPriority = 40;
            event.overrideClass = OverrideClass::medium;
            event.title = prefix + QStringLiteral(" \u00b7 yesterday ") + aboveOrBelow(anomaly->isAbove)
                + QStringLiteral(" usual");
            event.detail = CurrencyCatalogue::formatted(day.amount, day.currency)
                + QStringLiteral(" gross \u00b7 compared with completed days");
            // The amount is left out, so a later correction of yesterday's total keeps the hash
            // unless the direction flips.
            event.contentHash
                = snapshot.providerID + u'.' + dayKey(*yesterday) + u'.' + code + u'.' + trueOrFalse(anomaly->isAbove);
            return event;
        }
    }
    // Tested after the history, so an unusual yesterday is reported even when nothing was paid
    // today.
    if (snapshot.today.isEmpty()) {
        return std::nullopt;
    }
    QStringList amounts;
    // first() must not be asked for more entries than there are, hence the minimum; a fourth
    // currency is not shown.
    for (const DailyRevenue& entry :
        snapshot.today.first(std::min<qsizetype>(shownCurrencies, snapshot.today.size()))) {
        amounts.append(CurrencyCatalogue::formatted(entry.amount, entry.currency));
    }
    const QString shown = amounts.join(separator);
    CandidateEvent event = observation(ModuleID::revenue, now, snapshot.capturedAt);
    event.deterministicPriority = 10;
    event.overrideClass = OverrideClass::low;
    event.title = prefix + separator + shown;
    event.detail = QStringLiteral("Gross successful payments today, before refunds and fees");
    const std::optional<QDateTime> today = calendar.startOfDay(now);
    // The shown amounts are part of the hash, so it changes with them. Without a start of day that
    // part is empty and the dots stay.
    event.contentHash = snapshot.providerID + u'.' + (today ? dayKey(*today) : QString()) + u'.' + shown;
    return event;
}

std::optional<CandidateEvent> trafficCandidate(const TrafficSnapshot& snapshot, const QString& providerID,
    const QList<DailyTraffic>& history, const QDateTime& now, const CalendarDays& calendar)
{
    if (!isFresh(snapshot.capturedAt, now)) {
        return std::nullopt;
    }
    if (const std::optional<QDateTime> yesterday = yesterdayStart(now, calendar)) {
        const QDate yesterdayDate = calendar.day(*yesterday);
        QList<DailyAnomalyDetector::Observation> series;
        QList<const DailyTraffic*> onYesterday;
        for (const DailyTraffic& entry : history) {
            series.append({entry.date, double(entry.visitors)});
            if (calendar.day(entry.date) == yesterdayDate) {
                onYesterday.append(&entry);
            }
        }
        // Traffic has one series and no currencies to try, so a missing or doubled yesterday goes
        // straight on to today's summary.
        if (onYesterday.size() == 1) {
            const DailyTraffic& day = *onYesterday.front();
            if (const auto anomaly
                = DailyAnomalyDetector::detect({day.date, double(day.visitors)}, series, 10, now, calendar)) {
                CandidateEvent event = observation(ModuleID::traffic, now, snapshot.capturedAt);
                event.deterministicPriority = 38;
                event.overrideClass = OverrideClass::medium;
                event.title = QStringLiteral("Traffic \u00b7 yesterday ") + aboveOrBelow(anomaly->isAbove)
                    + QStringLiteral(" usual");
                event.detail
                    = QString::number(day.visitors) + QStringLiteral(" visitors \u00b7 compared with completed days");
                event.contentHash = providerID + u'.' + dayKey(*yesterday) + u'.' + trueOrFalse(anomaly->isAbove);
                return event;
            }
        }
    }
    // Either a current visitor or a known count of at least 1 for today is enough: 0 now with 5
    // today gives 5, and 3 now with today unknown gives 3.
    if (snapshot.currentVisitors <= 0 && !(snapshot.todayVisitors && *snapshot.todayVisitors >= 1)) {
        return std::nullopt;
    }
    const qint64 visitors = snapshot.todayVisitors.value_or(snapshot.currentVisitors);
    CandidateEvent event = observation(ModuleID::traffic, now, snapshot.capturedAt);
    event.deterministicPriority = 9;
    event.overrideClass = OverrideClass::low;
    event.title = QStringLiteral("Traffic \u00b7 ") + QString::number(visitors) + QStringLiteral(" visitors today");
    event.detail = snapshot.todayPageviews
        ? QString::number(*snapshot.todayPageviews) + QStringLiteral(" pageviews today")
        : QStringLiteral("Visitors today");
    const std::optional<QDateTime> today = calendar.startOfDay(now);
    // A changed visitor count gives a new hash; changed pageviews alone do not.
    event.contentHash = providerID + u'.' + (today ? dayKey(*today) : QString()) + u'.' + QString::number(visitors);
    return event;
}

} // namespace larkspire::IntegrationSuggestions
