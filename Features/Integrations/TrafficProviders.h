#pragma once

// The two web-analytics providers. Plausible: one POST to the Stats API's
// "/api/v2/query" on the service's fixed host, whose "day" is the service's.
// Umami: GETs to "/api/websites/<id>/active", "/stats" and "/pageviews" on the
// host the user entered, with the day bounds of this computer's time zone in
// epoch milliseconds; a failed "/stats" only leaves today's totals out. Both
// read the key, site and host afresh on every call and keep nothing.

#include "CalendarDays.h"
#include "ProviderCredential.h"
#include "TrafficProvider.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace larkspire {

class ProviderHttpClient;

// The key (a keychain that cannot be read fails the call as a LocalFailure)
// and the user's entries, read on every call.
using TrafficCredential = ProviderCredential;
using TrafficEntry = std::function<std::optional<QString>()>;
using TrafficClock = std::function<QDateTime()>;

// What both providers share: the HTTP client, the calendar of their days and
// the clock, and the checks every call starts with. Each call reads the key
// and the user's entries (`Entries`) afresh: no key, or entries that no longer
// pass, end it as `disconnected`, a history of other than 1 to 90 days as
// `invalidResponse`.
template <typename Entries> class KeyedTrafficProvider : public TrafficProvider {
public:
    ~KeyedTrafficProvider() override { *alive_ = false; }

    void fetchSnapshot(SnapshotDone done) final
    {
        withCredentials([this, done](const ProviderResult<Credentials>& credentials) {
            if (!credentials.hasValue()) {
                done(credentials.failure());
                return;
            }
            requestSnapshot(credentials.value(), now_(), done);
        });
    }
    void fetchHistory(int days, HistoryDone done) final
    {
        if (days < minimumHistoryDays || days > maximumHistoryDays) {
            done(ProviderError::invalidResponse);
            return;
        }
        withCredentials([this, days, done](const ProviderResult<Credentials>& credentials) {
            if (!credentials.hasValue()) {
                done(credentials.failure());
                return;
            }
            requestHistory(credentials.value(), calendar_.day(now_()), days, done);
        });
    }

protected:
    struct Credentials {
        QString token;
        Entries entries;
    };

    KeyedTrafficProvider(std::unique_ptr<ProviderHttpClient> client, CalendarDays calendar, TrafficClock now,
        TrafficCredential credential)
        : client_(std::move(client)),
          calendar_(std::move(calendar)),
          now_(std::move(now)),
          credential_(std::move(credential))
    {
    }

    // Asks for the key, then reads the entries; nothing once the provider is gone.
    void withCredentials(std::function<void(const ProviderResult<Credentials>&)> use) const
    {
        credential_([this, alive = alive_, use = std::move(use)](const KeychainQueue::Read& answer) {
            if (!*alive) {
                return;
            }
            const ProviderResult<QString> token = providerKey(answer);
            if (!token.hasValue()) {
                use(token.failure());
                return;
            }
            std::optional<Entries> entries = this->entries();
            if (!entries) {
                use(ProviderError::disconnected);
                return;
            }
            use(Credentials {token.value(), std::move(*entries)});
        });
    }
    ProviderHttpClient& client() const { return *client_; }
    const CalendarDays& calendar() const { return calendar_; }

private:
    // The user's entries as they pass now; none when they do not.
    virtual std::optional<Entries> entries() const = 0;
    virtual void requestSnapshot(const Credentials& credentials, const QDateTime& capturedAt, SnapshotDone done) = 0;
    // `today`: the day of the clock's time in the calendar.
    virtual void requestHistory(const Credentials& credentials, const QDate& today, int days, HistoryDone done) = 0;

    std::unique_ptr<ProviderHttpClient> client_;
    CalendarDays calendar_;
    TrafficClock now_;
    TrafficCredential credential_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct UmamiEntries {
    QString websiteID;
    QString host;
};

class PlausibleTrafficProvider final : public KeyedTrafficProvider<QString> {
public:
    static constexpr int maximumHistoryRows = 400;

    // `site`: the site entry, the provider's entries.
    PlausibleTrafficProvider(std::unique_ptr<ProviderHttpClient> client, QString host, CalendarDays calendar,
        TrafficClock now, TrafficCredential credential, TrafficEntry site);
    ~PlausibleTrafficProvider() override;

    QString id() const override { return QStringLiteral("plausible"); }

private:
    std::optional<QString> entries() const override;
    void requestSnapshot(const Credentials& credentials, const QDateTime& capturedAt, SnapshotDone done) override;
    void requestHistory(const Credentials& credentials, const QDate& today, int days, HistoryDone done) override;
    QString endpoint() const;

    QString host_;
    TrafficEntry site_;
};

class UmamiTrafficProvider final : public KeyedTrafficProvider<UmamiEntries> {
public:
    UmamiTrafficProvider(std::unique_ptr<ProviderHttpClient> client, CalendarDays calendar, TrafficClock now,
        TrafficCredential credential, TrafficEntry websiteID, TrafficEntry host);
    ~UmamiTrafficProvider() override;

    QString id() const override { return QStringLiteral("umami"); }

private:
    std::optional<UmamiEntries> entries() const override;
    void requestSnapshot(const Credentials& credentials, const QDateTime& capturedAt, SnapshotDone done) override;
    void requestHistory(const Credentials& credentials, const QDate& today, int days, HistoryDone done) override;
    // The address of a path under the website, on a host validated anew:
    // `disconnected` when the entries no longer pass, `invalidResponse` when no address forms.
    ProviderResult<QString> url(
        const UmamiEntries& entries, const QString& ending, const QList<std::pair<QString, QString>>& query = {}) const;

    TrafficEntry websiteID_;
    TrafficEntry host_;
};

} // namespace larkspire
