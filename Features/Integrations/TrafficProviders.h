#pragma once

// The two web-analytics providers. Plausible: one POST to the Stats API's
// "/api/v2/query" on the service's fixed host, whose "day" is the service's.
// Umami: GETs to "/api/websites/<id>/active", "/stats" and "/pageviews" on the
// host the user entered, with the day bounds of this computer's time zone in
// epoch milliseconds; a failed "/stats" only leaves today's totals out. Both
// read the key, site and host afresh on every call and keep nothing.

#include "CalendarDays.h"
#include "TrafficProvider.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace larkspire {

class ProviderHttpClient;

// The key (a keychain that cannot be read throws its KeychainFailure, which
// the call reports as a LocalFailure) and the user's entries, read on every call.
using TrafficCredential = std::function<std::optional<QString>()>;
using TrafficEntry = std::function<std::optional<QString>()>;
using TrafficClock = std::function<QDateTime()>;

class PlausibleTrafficProvider final : public TrafficProvider {
public:
    static constexpr int maximumHistoryRows = 400;

    PlausibleTrafficProvider(std::unique_ptr<ProviderHttpClient> client, QString host, CalendarDays calendar,
        TrafficClock now, TrafficCredential credential, TrafficEntry site);
    ~PlausibleTrafficProvider() override;

    QString id() const override { return QStringLiteral("plausible"); }
    void fetchSnapshot(SnapshotDone done) override;
    void fetchHistory(int days, HistoryDone done) override;

private:
    struct Credentials {
        QString token;
        QString site;
    };
    ProviderResult<Credentials> credentials() const;
    QString endpoint() const;

    std::unique_ptr<ProviderHttpClient> client_;
    QString host_;
    CalendarDays calendar_;
    TrafficClock now_;
    TrafficCredential credential_;
    TrafficEntry site_;
};

class UmamiTrafficProvider final : public TrafficProvider {
public:
    UmamiTrafficProvider(std::unique_ptr<ProviderHttpClient> client, CalendarDays calendar, TrafficClock now,
        TrafficCredential credential, TrafficEntry websiteID, TrafficEntry host);
    ~UmamiTrafficProvider() override;

    QString id() const override { return QStringLiteral("umami"); }
    void fetchSnapshot(SnapshotDone done) override;
    void fetchHistory(int days, HistoryDone done) override;

private:
    struct Credentials {
        QString token;
        QString websiteID;
        QString host;
    };
    ProviderResult<Credentials> credentials() const;
    // The address of a path under the website, on a host validated anew:
    // `disconnected` when the entries no longer pass, `invalidResponse` when no address forms.
    ProviderResult<QString> url(const QString& ending, const QList<std::pair<QString, QString>>& query = {}) const;

    std::unique_ptr<ProviderHttpClient> client_;
    CalendarDays calendar_;
    TrafficClock now_;
    TrafficCredential credential_;
    TrafficEntry websiteID_;
    TrafficEntry host_;
};

} // namespace larkspire
