#pragma once

// Gross revenue from Dodo Payments, read with a read-only API key: the
// succeeded payments of a time range, asked for page by page (100 a page, at
// most 100 pages), checked strictly and summed exactly per currency and
// calendar day. A payment id seen twice, a page over the limit, a time
// without a zone or an amount the currency cannot hold fail the whole fetch.

#include "CalendarDays.h"
#include "ProviderCredential.h"
#include "ProviderHttpClient.h"
#include "RevenueProvider.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class DodoRevenueProvider final : public RevenueProvider {
public:
    // Asked once a fetch; none (also no credential) or an empty key: not connected.
    using Credential = ProviderCredential;
    using Clock = std::function<QDateTime()>;

    static constexpr int pageSize = 100;
    static constexpr int lastPageNumber = 99;
    static constexpr int longestHistoryDays = 90;

    // The providers' API hosts, from the build configuration.
    static QString liveHost();
    static QString testHost();

    struct Options {
        bool testMode = false;
        CalendarDays calendar;
        Clock now;
        Credential credential;
        // The API host; empty: the build's live or test host.
        QString host;
    };

    explicit DodoRevenueProvider(Options options);
    ~DodoRevenueProvider() override;

    QString id() const override;
    void fetchSnapshot(SnapshotCompletion done) override;
    void fetchHistory(int days, HistoryCompletion done) override;

    // What a fetch has counted so far: the payment ids seen, and the amounts
    // by currency and calendar day.
    struct Totals {
        QSet<QString> seen;
        QMap<QString, QMap<QDate, ExactDecimal>> amounts;
    };
    // One page's answer added to a fetch's totals; a failure ends the fetch.
    static std::optional<ProviderError> addPage(const QJsonDocument& page, const QDateTime& from, const QDateTime& to,
        const CalendarDays& calendar, Totals& totals, bool& isLastPage);
    // An ISO 8601 time with "T" and a zone ("Z" or "+hh:mm"), fractional seconds or not.
    static std::optional<QDateTime> internetTime(QStringView text);

private:
    struct Fetch;
    void fetch(const QDateTime& from, const QDateTime& to, HistoryCompletion done);
    void requestPage(std::shared_ptr<Fetch> fetch);

    Options options_;
    std::unique_ptr<ProviderHttpClient> client_;
    std::shared_ptr<bool> alive_;
};

} // namespace larkspire
