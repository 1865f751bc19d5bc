/*
 * Fetches succeeded payments over HTTP and turns them into one revenue row per currency and
 * calendar day. fetchSnapshot and fetchHistory choose a time range and hand it to fetch, which
 * obtains the key and starts requestPage. That method asks for one page at a time, lets addPage
 * check and sum it, and calls itself until a short page ends the list. The running state lives in
 * a shared Fetch, and the callbacks test a shared flag before they touch the provider. A failure
 * at any step ends the fetch without partial rows.
 */
#include "DodoRevenueProvider.h"

#include "Foundation/UtcZone.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QUrlQuery>
#include <QVariant>

namespace larkspire {

// State of one fetch, kept alive by the callback of the request under way. The range is half open:
// a payment at `from` counts, one at `to` does not.
struct DodoRevenueProvider::Fetch {
    QDateTime from;
    QDateTime to;
    QString token;
    int pageNumber = 0;
    Totals totals;
    HistoryCompletion done;
};

namespace {

// Reads exactly `count` ASCII digits. Running past the end gives none, so internetTime can call it
// before it has checked the length of the text.
std::optional<int> digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype index = at; index < at + count; ++index) {
        if (index >= text.size() || text[index] < u'0' || text[index] > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[index].unicode() - u'0');
    }
    return value;
}

// Qt holds a whole JSON number as a LongLong, so a fraction such as 12.5, a string such as "12" or
// a missing member gives none instead of a rounded or zero amount.
std::optional<qint64> integerMember(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    if (value.toVariant().typeId() != QMetaType::LongLong) {
        return std::nullopt;
    }
    return value.toInteger();
}

} // namespace

QString DodoRevenueProvider::liveHost()
{
    return QStringLiteral(LARKSPIRE_DODO_LIVE_HOST);
}

QString DodoRevenueProvider::testHost()
{
    return QStringLiteral(LARKSPIRE_DODO_TEST_HOST);
}

// Fills in the host and the clock once, so later code can use both without testing them. A missing
// credential is left as it is and makes fetch answer `disconnected`.
DodoRevenueProvider::DodoRevenueProvider(Options options)
    : options_(std::move(options)),
      client_(std::make_unique<ProviderHttpClient>()),
      alive_(std::make_shared<bool>(true))
{
    if (options_.host.isEmpty()) {
        options_.host = options_.testMode ? testHost() : liveHost();
    }
    if (!options_.now) {
        options_.now = [] { return QDateTime::currentDateTimeUtc(); };
    }
}

// Callbacks still pending hold their own copy of this flag. Once it is false they return before
// using `this`, and their completion is then not called.
DodoRevenueProvider::~DodoRevenueProvider()
{
    *alive_ = false;
}

QString DodoRevenueProvider::id() const
{
    return options_.testMode ? QStringLiteral("dodo.test") : QStringLiteral("dodo.live");
}

// Covers the start of today up to now. The clock is read once, so the time in the snapshot is the
// very end of the range that was summed.
void DodoRevenueProvider::fetchSnapshot(SnapshotCompletion done)
{
    const QDateTime now = options_.now();
    const std::optional<QDateTime> today = options_.calendar.startOfDay(now);
    if (!today) {
        done(ProviderError::invalidResponse);
        return;
    }
    fetch(*today, now, [id = id(), now, done = std::move(done)](ProviderResult<QList<DailyRevenue>> result) {
        if (!result.hasValue()) {
            done(result.failure());
            return;
        }
        done(RevenueSnapshot {id, now, std::move(result.value())});
    });
}

// Covers `days` whole days and leaves out the one in progress. Asked for 7 days on 15 March, it
// runs from the start of 8 March to the start of 15 March. Both ends come from calendar dates, not
// from subtracting hours, so a clock change inside the range does not shift them.
void DodoRevenueProvider::fetchHistory(int days, HistoryCompletion done)
{
    if (days < 1 || days > longestHistoryDays) {
        done(ProviderError::invalidResponse);
        return;
    }
    const QDateTime now = options_.now();
    const QDate today = options_.calendar.day(now);
    const std::optional<QDateTime> end = options_.calendar.start(today);
    const std::optional<QDateTime> start = options_.calendar.start(today.addDays(-days));
    if (!end || !start) {
        done(ProviderError::invalidResponse);
        return;
    }
    fetch(*start, *end, std::move(done));
}

void DodoRevenueProvider::fetch(const QDateTime& from, const QDateTime& to, HistoryCompletion done)
{
    if (!options_.credential) {
        done(ProviderError::disconnected);
        return;
    }
    // The lambda is mutable because it moves `done` into the fetch state, so it can serve one
    // answer.
    options_.credential(
        [this, alive = alive_, from, to, done = std::move(done)](const KeychainQueue::Read& answer) mutable {
            if (!*alive) {
                return;
            }
            const ProviderResult<QString> key = providerKey(answer);
            if (!key.hasValue()) {
                done(key.failure());
                return;
            }
            auto state = std::make_shared<Fetch>();
            state->from = from;
            state->to = to;
            state->token = key.value();
            state->done = std::move(done);
            requestPage(std::move(state));
        });
}

// Sends the request for the current page number. The next request is made from the callback of
// this one, so the pages of a fetch are added in order and `totals` needs no merging.
void DodoRevenueProvider::requestPage(std::shared_ptr<Fetch> fetch)
{
    QUrlQuery query;
    // These bounds are a little wider than the range: the lower one is cut to whole seconds and
    // the upper one includes `to` itself. addPage applies the exact range again.
    query.setQueryItems({
        {QStringLiteral("created_at_gte"), fetch->from.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("created_at_lte"), fetch->to.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("status"), QStringLiteral("succeeded")},
        {QStringLiteral("page_size"), QString::number(pageSize)},
        {QStringLiteral("page_number"), QString::number(fetch->pageNumber)},
    });
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(options_.host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/payments"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    // Strict parsing rejects a malformed host, and the fetch then ends before the key is sent
    // anywhere.
    if (!url.isValid() || url.host().isEmpty()) {
        fetch->done(ProviderError::invalidResponse);
        return;
    }
    client_->get(
        url.toString(QUrl::FullyEncoded), fetch->token, [this, alive = alive_, fetch](ProviderResult<QByteArray> body) {
            if (!*alive) {
                return;
            }
            const ProviderResult<QJsonDocument> page = body.hasValue() ? ProviderHttpClient::decode(body.value())
                                                                       : ProviderResult<QJsonDocument>(body.failure());
            if (!page.hasValue()) {
                fetch->done(page.failure());
                return;
            }
            bool isLastPage = false;
            if (const auto error
                = addPage(page.value(), fetch->from, fetch->to, options_.calendar, fetch->totals, isLastPage)) {
                fetch->done(*error);
                return;
            }
            if (!isLastPage) {
                // Pages count from 0, so this is the hundredth. If it is full there may be more
                // payments, and the fetch fails instead of reporting a sum that is too low;
                // exactly 10,000 payments fail as well.
                if (fetch->pageNumber == lastPageNumber) {
                    fetch->done(ProviderError::incompleteHistory);
                    return;
                }
                ++fetch->pageNumber;
                requestPage(fetch);
                return;
            }
            // A currency gets a row for each day of the range, with zero where it had no payment.
            // A currency without any counted payment has no rows, so a range without payments
            // gives an empty list.
            QList<DailyRevenue> rows;
            for (auto currency = fetch->totals.amounts.cbegin(); currency != fetch->totals.amounts.cend(); ++currency) {
                QDateTime cursor = fetch->from;
                while (cursor < fetch->to) {
                    const QDate day = options_.calendar.day(cursor);
                    rows.append({cursor, currency.value().value(day), currency.key()});
                    const std::optional<QDateTime> next = options_.calendar.start(day.addDays(1));
                    // The cursor has to move forward, or this loop would not end.
                    if (!next || *next <= cursor) {
                        fetch->done(ProviderError::invalidResponse);
                        return;
                    }
                    cursor = *next;
                }
            }
            fetch->done(std::move(rows));
        });
}

// Works in two passes: the first checks the shape of the whole page, the second counts. The second
// can still fail after adding some payments, so `totals` must be dropped on an error, as
// requestPage does by ending the fetch. `isLastPage` is set only on success.
std::optional<ProviderError> DodoRevenueProvider::addPage(const QJsonDocument& page, const QDateTime& from,
    const QDateTime& to, const CalendarDays& calendar, Totals& totals, bool& isLastPage)
{
    const QJsonValue items = page.object().value(QStringLiteral("items"));
    if (!page.isObject() || !items.isArray()) {
        return ProviderError::invalidResponse;
    }
    const QJsonArray list = items.toArray();
    if (list.size() > pageSize) {
        return ProviderError::invalidResponse;
    }
    const QString succeeded = QStringLiteral("succeeded");
    for (const QJsonValue& item : list) {
        // Every payment is decoded before any is counted, as one page is one answer.
        const QJsonObject payment = item.toObject();
        const QJsonValue id = payment.value(QStringLiteral("payment_id"));
        const QJsonValue created = payment.value(QStringLiteral("created_at"));
        const QJsonValue currency = payment.value(QStringLiteral("currency"));
        const QJsonValue status = payment.value(QStringLiteral("status"));
        // A missing or null status passes here but does not count as succeeded below. The second
        // pass relies on this check when it dereferences `total_amount`.
        if (!item.isObject() || !id.isString() || !created.isString() || !currency.isString()
            || !integerMember(payment, QStringLiteral("total_amount"))
            || !(status.isString() || status.isNull() || status.isUndefined())) {
            return ProviderError::invalidResponse;
        }
    }
    for (const QJsonValue& item : list) {
        const QJsonObject payment = item.toObject();
        const QString id = payment.value(QStringLiteral("payment_id")).toString();
        // A repeated id means that pages overlap, so the list cannot be summed reliably. Ids are
        // recorded before the status and range tests, which lets a repeat of a skipped payment be
        // noticed too.
        if (id.isEmpty() || totals.seen.contains(id)) {
            return ProviderError::incompleteHistory;
        }
        totals.seen.insert(id);
        const std::optional<QDateTime> created = internetTime(payment.value(QStringLiteral("created_at")).toString());
        if (!created) {
            return ProviderError::invalidResponse;
        }
        if (payment.value(QStringLiteral("status")).toString() != succeeded || *created < from || *created >= to) {
            continue;
        }
        const QString currency = payment.value(QStringLiteral("currency")).toString();
        const auto amount = DailyRevenue::majorUnits(*integerMember(payment, QStringLiteral("total_amount")), currency);
        if (!amount.hasValue()) {
            return ProviderError::invalidResponse;
        }
        // A currency or day seen for the first time starts from a default amount, which is zero.
        ExactDecimal& total = totals.amounts[currency][calendar.day(*created)];
        const std::optional<ExactDecimal> sum = total.plus(amount.value());
        if (!sum) {
            return ProviderError::invalidResponse;
        }
        total = *sum;
    }
    // A full page says nothing about what follows, so 200 payments take three requests, the last
    // one answered with an empty list.
    isLastPage = list.size() < pageSize;
    return std::nullopt;
}

std::optional<QDateTime> DodoRevenueProvider::internetTime(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss[.fraction](Z|±HH:mm)
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    // The shortest accepted form, such as "2024-01-01T00:00:00Z", has 20 characters. The length is
    // tested first so that the indexes after it stay inside the text.
    if (text.size() < 20 || !year || !month || !day || !hour || !minute || !second || text[4] != u'-' || text[7] != u'-'
        || text[10] != u'T' || text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    qsizetype at = 19;
    int milliseconds = 0;
    if (text[at] == u'.') {
        const qsizetype start = ++at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            // Digits past the third are read but dropped, so ".1239" becomes 123 milliseconds
            // without rounding up.
            if (at - start < 3) {
                milliseconds = milliseconds * 10 + (text[at].unicode() - u'0');
            }
            ++at;
        }
        if (at == start || at - start > 9) {
            return std::nullopt;
        }
        // Short fractions are scaled up: ".5" is read as 5 and becomes 500.
        for (qsizetype scale = at - start; scale < 3; ++scale) {
            milliseconds *= 10;
        }
    }
    int offsetSeconds = 0;
    // The length is compared before the character is read, because after a fraction `at` may
    // already be the end of the text.
    if (at + 1 == text.size() && text[at] == u'Z') {
        offsetSeconds = 0;
    } else if (at + 6 == text.size() && (text[at] == u'+' || text[at] == u'-') && text[at + 3] == u':') {
        const auto offsetHours = digits(text, at + 1, 2);
        const auto offsetMinutes = digits(text, at + 4, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetSeconds = (*offsetHours * 3600 + *offsetMinutes * 60) * (text[at] == u'-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, milliseconds);
    // Refuses dates such as 30 February, and also second 60, which QTime does not accept.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 01:30 at +02:00 on 1 January is 23:30 UTC on 31
    // December.
    return QDateTime(date, time, utcZone()).addSecs(-offsetSeconds);
}

} // namespace larkspire
