#pragma once

// The traffic integration's one view model: which analytics provider is
// chosen ("traffic.provider": "plausible" or "umami"), whether a key is kept
// for it in the keyring, the last good record of each provider and the
// message of the last failure. Its loop refreshes every 30 s of time that
// counts through suspend; an attempt fetches only when the last one is at
// least 60 s old while the page is shown, 900 s while it is not, or when
// forced. One fetch at a time; an answer that outlived a change of
// selection, key, site, host or history, or a stopped loop, is dropped; a
// failure never touches the records. Every outcome goes to `onUpdate`. The
// keychain is asked on its queue's thread and its answers handled on the main
// thread, which never waits for it. Main thread only.

#include "IntegrationKeyConnection.h"
#include "TrafficHistoryStore.h"
#include "TrafficProvider.h"

#include "Core/FeatureServices/MonitoredFeature.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace larkspire {

class KeychainQueue;
class SleepCountingTimer;
class UserDefaults;

class TrafficViewModel final : public QObject, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one traffic view model is handed to the traffic page")
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY changed)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY changed)
    // Empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    // The selected provider's snapshot: currentVisitors, capturedAt, and
    // todayVisitors and todayPageviews where reported.
    Q_PROPERTY(QVariantMap snapshot READ snapshotMap NOTIFY changed)
    // Whether that snapshot was captured today.
    Q_PROPERTY(bool isFresh READ isFresh NOTIFY changed)
    // Today's visitors (else the current ones) and page views, grouped as the locale writes them.
    Q_PROPERTY(QString visitorNumberText READ visitorNumberText NOTIFY changed)
    Q_PROPERTY(QString pageviewsNumberText READ pageviewsNumberText NOTIFY changed)
    Q_PROPERTY(QString siteIdentifier READ siteIdentifier NOTIFY changed)
    Q_PROPERTY(QString umamiHost READ umamiHost NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    using Providers = std::vector<std::unique_ptr<TrafficProvider>>;
    using Records = TrafficHistoryStore::Records;
    using Update
        = std::function<void(const QString&, const std::optional<TrafficSnapshot>&, const QList<DailyTraffic>&)>;

    static constexpr double loopInterval = 30;
    static constexpr double shownInterval = 60;
    static constexpr double hiddenInterval = 900;
    static constexpr int historyDays = 31;
    static constexpr int maximumKeyBytes = 16384;
    static constexpr const char* providerKey = "traffic.provider";
    static constexpr const char* plausibleSiteKey = "traffic.plausible.site";
    static constexpr const char* umamiWebsiteKey = "traffic.umami.website";
    static constexpr const char* umamiHostKey = "traffic.umami.host";

    struct Dependencies {
        Providers providers;
        // The keyring service of the keys, one account per provider identifier.
        KeychainQueue& keychain;
        UserDefaults& defaults;
        TrafficHistoryStore history;
        // Whether the computer has an Internet connection.
        std::function<bool()> online;
        SleepCountingTimer& loopTimer;
        std::function<QDateTime()> now;
    };

    explicit TrafficViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~TrafficViewModel() override;

    Update onUpdate;

    void start();
    void stop();
    // The shell runs the loop from launch to termination.
    void startMonitoring() override { start(); }
    void stopMonitoring() override { stop(); }
    bool isLooping() const { return isLooping_; }
    // One attempt at `at`, once the connection is known; `finished` runs once it ended or was skipped.
    void refresh(bool force, const QDateTime& at, std::function<void()> finished = {});
    Q_INVOKABLE void refreshNow(bool force) { refresh(force, now_()); }

    Q_INVOKABLE void select(const QString& identifier);
    // Saves the key, trimmed, for the selected provider: false with a message
    // when it is refused at once; otherwise keySaved follows once it is kept,
    // or the message when it is not.
    Q_INVOKABLE bool connectProvider(const QString& key);
    // Removes the selected provider's key and then its record.
    Q_INVOKABLE void disconnectProvider();
    Q_INVOKABLE void setSiteIdentifier(const QString& site);
    Q_INVOKABLE void setUmamiHost(const QString& host);
    // Both throw TrafficHistoryStore::RemovalFailure when the history file stays, and then change nothing.
    void clearHistory();
    void resetLocalState();

    const QString& selectedID() const { return selectedID_; }
    // Asked of the keychain at the first need, not at construction, and
    // false until it answers: the Secret Service may first have to start, or
    // not answer for the bus's 25 s.
    bool isConnected()
    {
        connection_.askOnce(selectedID_);
        return connection_.isConnected();
    }
    // Whether a keychain question of this model waits for its answer.
    bool isAskingKeychain() const { return connection_.isAskingKeychain(); }
    bool isLoading() const { return isLoading_; }
    bool isOffline() const { return isOffline_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText()
    {
        connection_.askOnce(selectedID_);
        return error_.value_or(QString());
    }
    const Records& records() const { return records_; }
    std::optional<TrafficRecord> record() const;
    bool hasRecord() const { return records_.contains(selectedID_); }
    QVariantMap snapshotMap() const;
    bool isFresh() const;
    QString visitorNumberText() const;
    QString pageviewsNumberText() const;
    QString siteIdentifier() const;
    QString umamiHost() const;
    bool isVisible() const { return isVisible_; }
    void setVisible(bool visible);

    // The message a failed refresh shows.
    static QString refreshFailureMessage(const ProviderFailure& failure);

Q_SIGNALS:
    void changed();
    void visibleChanged();
    void keySaved();

private:
    struct Attempt;

    TrafficProvider* provider(const QString& identifier) const;
    void announce(const QString& identifier, const std::optional<TrafficSnapshot>& snapshot = std::nullopt,
        const QList<DailyTraffic>& history = {});
    void loopTurn(quint64 loop);
    // `loop`: the loop run the attempt belongs to, none for the page's own.
    void attempt(bool force, const QDateTime& at, std::optional<quint64> loop, std::function<void()> finished);
    void fetch(bool force, const QDateTime& at, std::optional<quint64> loop, std::function<void()> finished);
    void fetchHistory(const std::shared_ptr<Attempt>& attempt, TrafficSnapshot snapshot);
    void finish(
        const std::shared_ptr<Attempt>& attempt, std::optional<TrafficRecord> record, std::optional<QString> failure);
    bool isCurrent(const Attempt& attempt) const;
    void changeRevision();

    Providers providers_;
    KeychainQueue& keychain_;
    UserDefaults& defaults_;
    TrafficHistoryStore history_;
    std::function<bool()> online_;
    SleepCountingTimer& loopTimer_;
    std::function<QDateTime()> now_;

    QString selectedID_;
    IntegrationKeyConnection connection_;
    bool isLoading_ = false;
    bool isOffline_ = false;
    std::optional<QString> error_;
    Records records_;
    bool isVisible_ = false;
    quint64 revision_ = 0;
    bool isLooping_ = false;
    // Raised by every stop, so that the answer of a stopped loop's attempt is dropped.
    quint64 loop_ = 0;
    QDateTime lastAttempt_;
    bool isBeingDestroyed_ = false;
};

} // namespace larkspire
