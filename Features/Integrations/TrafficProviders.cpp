/*
 * Turns the answers of Plausible and Umami into traffic snapshots and daily histories. The base
 * class supplies checked credentials and the time or day; each provider then builds an address,
 * sends the request through its client and gives `decoded` a function that maps the answer.
 * Negative counts become 0, days are matched by calendar date, and a second visitor count for one
 * day rejects the whole history. Plausible needs one request for either call, while an Umami
 * snapshot chains a second request to the first. Each early return in a request calls `done`
 * before leaving, and a new one must do so too.
 */
#include "TrafficProviders.h"

#include "ProviderHttpClient.h"
#include "TrafficAnswers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace larkspire {

namespace {

const QString plausibleDayFormat = QStringLiteral("yyyy-MM-dd");

// The count, or 0 for a null or negative one.
qint64 countOrZero(const std::optional<qint64>& value)
{
    return std::max<qint64>(value.value_or(0), 0);
}

// Keeps "not reported" apart from zero: none stays none, while -3 becomes 0 and 12 stays 12.
std::optional<qint64> countOrAbsent(const std::optional<qint64>& value)
{
    return value ? std::optional(std::max<qint64>(*value, 0)) : std::nullopt;
}

// TrafficProvider promises oldest first, and the order in which a service lists its days is not
// relied on.
QList<DailyTraffic> oldestFirst(QList<DailyTraffic> days)
{
    std::stable_sort(
        days.begin(), days.end(), [](const DailyTraffic& a, const DailyTraffic& b) { return a.date < b.date; });
    return days;
}

std::optional<QDate> plausibleDay(const QString& text)
{
    // The pattern demands full width and the date check then catches impossible days: "2024-2-5"
    // fails the first, "2024-02-30" the second.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = shape.match(text).hasMatch() ? QDate::fromString(text, plausibleDayFormat) : QDate();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QJsonObject plausibleQuery(const QString& site, const QJsonValue& dateRange, const QStringList& dimensions)
{
    // The order of the metrics is a contract with the code that reads the rows: position 0 is
    // taken as visitors and position 1 as page views. `dateRange` is either the word "day" or an
    // array of two dates.
    return {
        {QStringLiteral("site_id"), site},
        {QStringLiteral("metrics"), QJsonArray {QStringLiteral("visitors"), QStringLiteral("pageviews")}},
        {QStringLiteral("date_range"), dateRange},
        {QStringLiteral("dimensions"), QJsonArray::fromStringList(dimensions)},
    };
}

ProviderResult<QList<DailyTraffic>> plausibleHistory(const PlausibleAnswer& answer, const CalendarDays& calendar)
{
    // Checked before the loop, so an oversized answer is refused whole rather than cut short: 400
    // rows are read, 401 are not.
    if (answer.results.size() > PlausibleTrafficProvider::maximumHistoryRows) {
        return ProviderError::invalidResponse;
    }
    QList<DailyTraffic> days;
    std::set<QDate> seen;
    for (const PlausibleAnswer::Row& row : answer.results) {
        const std::optional<QDate> date
            = row.dimensions.isEmpty() ? std::nullopt : plausibleDay(row.dimensions.first());
        const std::optional<QDateTime> start = date ? calendar.start(*date) : std::nullopt;
        // A row without a usable day or without both metrics is skipped before its day is marked
        // as seen, so it cannot make a later good row look like a duplicate.
        if (!start || row.metrics.size() < 2) {
            continue;
        }
        // With two rows for one day nothing tells which count is right, so the history fails
        // instead of keeping either.
        if (!seen.insert(*date).second) {
            return ProviderError::incompleteHistory;
        }
        days.append(DailyTraffic {*start, countOrZero(row.metrics.at(0)), countOrAbsent(row.metrics.at(1))});
    }
    return oldestFirst(std::move(days));
}

ProviderResult<QList<DailyTraffic>> umamiHistory(const UmamiSeries& series, const CalendarDays& calendar)
{
    // A point's day, where its time reads and the day can start.
    const auto dayOf = [&](const UmamiSeries::Point& point) -> std::optional<QDate> {
        const std::optional<QDateTime> time
            = point.x ? UmamiSeries::pointTime(*point.x, calendar.zone()) : std::nullopt;
        return time && calendar.startOfDay(*time) ? std::optional(calendar.day(*time)) : std::nullopt;
    };
    // Page views are gathered first so that the sessions loop can look them up by day. Points on
    // one day add up, 30 and 12 giving 42; a null count adds 0, so its day still gets an entry.
    std::map<QDate, qint64> pageviews;
    for (const UmamiSeries::Point& point : series.pageviews) {
        const std::optional<QDate> date = dayOf(point);
        if (!date) {
            continue;
        }
        qint64& total = pageviews[*date];
        // A sum past 64 bits would be a wrong count.
        if (__builtin_add_overflow(total, countOrZero(point.y), &total)) {
            return ProviderError::invalidResponse;
        }
    }
    QList<DailyTraffic> days;
    std::set<QDate> seen;
    // Sessions decide which days are returned: a day with page views alone is dropped, and a day
    // with sessions alone is kept with its page views absent.
    for (const UmamiSeries::Point& point : series.sessions) {
        const std::optional<QDate> date = dayOf(point);
        if (!date) {
            continue;
        }
        // Visitor counts cannot be added as page views are, because one visitor may be in both
        // points, so a second point for a day fails the history.
        if (!seen.insert(*date).second) {
            return ProviderError::incompleteHistory;
        }
        const auto views = pageviews.find(*date);
        // Dereferencing the start relies on dayOf, which lets a date through only after finding
        // that its day has one.
        days.append(DailyTraffic {*calendar.start(*date), countOrZero(point.y),
            views == pageviews.end() ? std::nullopt : std::optional(views->second)});
    }
    return oldestFirst(std::move(days));
}

QString epochMilliseconds(const QDateTime& time)
{
    return QString::number(time.toMSecsSinceEpoch());
}

// A request's completion: a failed transfer goes to `done` as it is, an answer
// that does not decode as `Answer` as `invalidResponse`, a decoded one to `use`.
template <typename Answer, typename Done, typename Use> ProviderHttpClient::Completion decoded(Done done, Use use)
{
    // Exactly one of the three branches runs. `use` is not handed `done`, so callers capture their
    // own copy in it and must call that.
    return [done = std::move(done), use = std::move(use)](ProviderResult<QByteArray> result) {
        if (!result.hasValue()) {
            done(result.failure());
            return;
        }
        const std::optional<Answer> answer = Answer::decode(result.value());
        if (!answer) {
            done(ProviderError::invalidResponse);
            return;
        }
        use(*answer);
    };
}

} // namespace

PlausibleTrafficProvider::PlausibleTrafficProvider(std::unique_ptr<ProviderHttpClient> client, QString host,
    CalendarDays calendar, TrafficClock now, TrafficCredential credential, TrafficEntry site)
    : KeyedTrafficProvider(std::move(client), std::move(calendar), std::move(now), std::move(credential)),
      host_(std::move(host)),
      site_(std::move(site))
{
}

// Defined here because the header only forward-declares ProviderHttpClient, and destroying the
// base's unique_ptr needs the complete type.
PlausibleTrafficProvider::~PlausibleTrafficProvider() = default;

std::optional<QString> PlausibleTrafficProvider::entries() const
{
    return TrafficEntries::site(site_());
}

QString PlausibleTrafficProvider::endpoint() const
{
    // A host that strict parsing rejects gives an empty string, which both requests test before
    // they send anything.
    const QString text = QStringLiteral("https://") + host_ + QStringLiteral("/api/v2/query");
    return QUrl(text, QUrl::StrictMode).isValid() ? text : QString();
}

void PlausibleTrafficProvider::requestSnapshot(
    const Credentials& credentials, const QDateTime& capturedAt, SnapshotDone done)
{
    const QString url = endpoint();
    if (url.isEmpty()) {
        done(ProviderError::invalidResponse);
        return;
    }
    // No dimensions are asked for, so the day is not split up and its totals are read from the
    // first row.
    const QJsonObject query = plausibleQuery(credentials.entries, QStringLiteral("day"), {});
    client().post(url, credentials.token, query,
        decoded<PlausibleAnswer>(done, [capturedAt, done](const PlausibleAnswer& answer) {
            if (answer.results.isEmpty() || answer.results.first().metrics.size() < 2) {
                done(ProviderError::invalidResponse);
                return;
            }
            const PlausibleAnswer::Row& row = answer.results.first();
            const qint64 visitors = countOrZero(row.metrics.at(0));
            // The day's visitors are used twice: the first field, which Umami fills from
            // "/active", gets the same number as today's visitors.
            done(TrafficSnapshot {visitors, visitors, countOrAbsent(row.metrics.at(1)), capturedAt});
        }));
}

void PlausibleTrafficProvider::requestHistory(
    const Credentials& credentials, const QDate& today, int days, HistoryDone done)
{
    // For 7 days asked on 10 March, the two dates sent are 3 March and 10 March.
    const QDate start = today.addDays(-days);
    const QString url = endpoint();
    if (!calendar().start(start) || url.isEmpty()) {
        done(ProviderError::invalidResponse);
        return;
    }
    const QJsonObject query = plausibleQuery(credentials.entries,
        QJsonArray {start.toString(plausibleDayFormat), today.toString(plausibleDayFormat)},
        {QStringLiteral("time:day")});
    // The calendar is copied into the completion, so the answer is read with the calendar that set
    // the range.
    client().post(url, credentials.token, query,
        decoded<PlausibleAnswer>(done, [calendar = calendar(), done](const PlausibleAnswer& answer) {
            done(plausibleHistory(answer, calendar));
        }));
}

UmamiTrafficProvider::UmamiTrafficProvider(std::unique_ptr<ProviderHttpClient> client, CalendarDays calendar,
    TrafficClock now, TrafficCredential credential, TrafficEntry websiteID, TrafficEntry host)
    : KeyedTrafficProvider(std::move(client), std::move(calendar), std::move(now), std::move(credential)),
      websiteID_(std::move(websiteID)),
      host_(std::move(host))
{
}

UmamiTrafficProvider::~UmamiTrafficProvider() = default;

std::optional<UmamiEntries> UmamiTrafficProvider::entries() const
{
    const std::optional<QString> websiteID = TrafficEntries::websiteID(websiteID_());
    // The host is read only once the website id has passed. Either one failing gives none, which
    // the base class reports as `disconnected`.
    const std::optional<QString> host = websiteID ? TrafficEntries::umamiHost(host_()) : std::nullopt;
    if (!host) {
        return std::nullopt;
    }
    return UmamiEntries {*websiteID, *host};
}

ProviderResult<QString> UmamiTrafficProvider::url(
    const UmamiEntries& entries, const QString& ending, const QList<std::pair<QString, QString>>& query) const
{
    QUrlQuery items;
    for (const auto& [name, value] : query) {
        // Encoded before being added, so that reserved characters stay part of the value: the zone
        // "Etc/GMT+5" goes in as "Etc%2FGMT%2B5", as a bare "+" may be read as a space.
        items.addQueryItem(
            QString::fromLatin1(QUrl::toPercentEncoding(name)), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    const std::optional<QUrl> url
        = TrafficEntries::url(entries.host, QStringLiteral("/api/websites/") + entries.websiteID + ending, items);
    if (!url) {
        return ProviderError::invalidResponse;
    }
    return url->toString(QUrl::FullyEncoded);
}

void UmamiTrafficProvider::requestSnapshot(
    const Credentials& credentials, const QDateTime& capturedAt, SnapshotDone done)
{
    const ProviderResult<QString> active = url(credentials.entries, QStringLiteral("/active"));
    if (!active.hasValue()) {
        done(active.failure());
        return;
    }
    client().get(active.value(), credentials.token,
        decoded<UmamiActive>(done, [this, capturedAt, credentials, done](const UmamiActive& answer) {
            const TrafficSnapshot partial {countOrZero(answer.visitors), std::nullopt, std::nullopt, capturedAt};
            // Today's totals are optional: whatever keeps them from coming only leaves them out.
            std::optional<ProviderResult<QString>> stats;
            if (const std::optional<QDateTime> today = calendar().startOfDay(capturedAt)) {
                // Covers the start of today up to `capturedAt`, the same instant the snapshot
                // carries, not the time when the first answer arrived.
                stats = url(credentials.entries, QStringLiteral("/stats"),
                    {{QStringLiteral("startAt"), epochMilliseconds(*today)},
                        {QStringLiteral("endAt"), epochMilliseconds(capturedAt)}});
            }
            if (!stats || !stats->hasValue()) {
                done(partial);
                return;
            }
            // Not wrapped in `decoded`, which would pass a failure on to `done`; here a failed or
            // undecodable answer still delivers the partial snapshot. The key and entries are
            // those of the first request, so both answers concern the same website even if the
            // user has since changed it.
            client().get(stats->value(), credentials.token, [partial, done](ProviderResult<QByteArray> statsResult) {
                const std::optional<UmamiStats> totals
                    = statsResult.hasValue() ? UmamiStats::decode(statsResult.value()) : std::nullopt;
                TrafficSnapshot snapshot = partial;
                if (totals) {
                    snapshot.todayVisitors = countOrAbsent(totals->visitors);
                    snapshot.todayPageviews = countOrAbsent(totals->pageviews);
                }
                done(snapshot);
            });
        }));
}

void UmamiTrafficProvider::requestHistory(
    const Credentials& credentials, const QDate& today, int days, HistoryDone done)
{
    const std::optional<QDateTime> first = calendar().start(today.addDays(-days));
    // The window ends at today's first instant, not at the current time: 7 days asked on 10 March
    // run from the start of 3 March to the start of 10 March.
    const std::optional<QDateTime> last = calendar().start(today);
    if (!first || !last) {
        done(ProviderError::invalidResponse);
        return;
    }
    // The zone id is sent along so that the service can split days where this calendar does;
    // umamiHistory reads points without a zone designator in that same zone.
    const ProviderResult<QString> series = url(credentials.entries, QStringLiteral("/pageviews"),
        {{QStringLiteral("startAt"), epochMilliseconds(*first)}, {QStringLiteral("endAt"), epochMilliseconds(*last)},
            {QStringLiteral("unit"), QStringLiteral("day")},
            {QStringLiteral("timezone"), QString::fromUtf8(calendar().zone().id())}});
    if (!series.hasValue()) {
        done(series.failure());
        return;
    }
    client().get(series.value(), credentials.token,
        decoded<UmamiSeries>(
            done, [calendar = calendar(), done](const UmamiSeries& answer) { done(umamiHistory(answer, calendar)); }));
}

} // namespace larkspire
