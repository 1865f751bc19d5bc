#pragma once

// The revenue integration from the user's side, behind the revenue home
// page: which payments account is selected (live or test mode), whether its
// read-only key is in the keyring, the last good capture and 31-day history
// per account, and the loading, offline and error state. A 30-second loop
// refreshes while the account is connected and online (after 60 s while the
// page is shown, 900 s otherwise); a change of account, key or history drops
// the outcome of a refresh still on its way. Every new capture, or the loss
// of one, goes to onUpdate. The keychain is asked on its queue's thread and
// its answers handled on the main thread, which never waits for it. Main
// thread.

#include "CalendarDays.h"
#include "IntegrationKeyConnection.h"
#include "RevenueProvider.h"
#include "RevenueRecordStore.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace larkspire {

class KeychainQueue;
class UserDefaults;

class RevenueViewModel final : public QObject, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The revenue page is handed its model")
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY changed)
    Q_PROPERTY(bool isTestMode READ isTestMode NOTIFY changed)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    Q_PROPERTY(QDateTime capturedAt READ capturedAt NOTIFY changed)
    Q_PROPERTY(QStringList todayAmounts READ todayAmounts NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible NOTIFY changed)
public:
    using Update = std::function<void(const std::optional<RevenueSnapshot>&, const QList<DailyRevenue>&)>;

    static constexpr double loopSeconds = 30;
    static constexpr double visibleRefreshSeconds = 60;
    static constexpr double hiddenRefreshSeconds = 900;
    static constexpr int historyDays = 31;
    static constexpr qsizetype shownCurrencies = 3;

    struct Dependencies {
        // Empty: the live and the test account of Dodo Payments.
        std::vector<std::unique_ptr<RevenueProvider>> providers;
        // The integrations' keychain service, which the default providers also ask.
        KeychainQueue& keychain;
        UserDefaults& defaults;
        LocalDataStore* dataStore = nullptr;
        // Empty: the default history file.
        QString historyFile;
        std::function<bool()> online;
        Scheduler& scheduler;
        CalendarDays calendar;
    };

    explicit RevenueViewModel(Dependencies dependencies);
    ~RevenueViewModel() override;

    Update onUpdate;

    QString selectedID() const { return selectedID_; }
    bool isTestMode() const { return selectedID_.endsWith(QStringLiteral(".test")); }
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
    QString errorText()
    {
        connection_.askOnce(selectedID_);
        return error_.value_or(QString());
    }
    const std::optional<QString>& error() const { return error_; }
    const RevenueRecords& records() const { return records_; }
    const RevenueRecord* record() const;
    bool hasRecord() const { return record() != nullptr; }
    QDateTime capturedAt() const;
    // The first three of today's totals, formatted in the user's locale.
    QStringList todayAmounts() const;
    bool isVisible() const { return isVisible_; }
    void setVisible(bool visible);

    // Begins the refresh loop unless it runs; stop() ends it.
    void start();
    void stop();
    void startMonitoring() override { start(); }
    void stopMonitoring() override { stop(); }
    // At most one snapshot and one history fetch, once the connection is
    // known; `finished` runs when it ends, whatever happened.
    void refresh(bool force, const QDateTime& at, std::function<void()> finished = {});
    Q_INVOKABLE void refreshNow(bool force);
    Q_INVOKABLE void select(const QString& id);
    // Saves the key as typed (trimmed) for the selected account: false with a
    // message when it is refused at once; otherwise keySaved follows once it is
    // kept, or the message when it is not.
    Q_INVOKABLE bool connectKey(const QString& key);
    // Removes the selected account's key and then its history.
    Q_INVOKABLE void disconnectAccount();
    // Forgets every record and deletes the history file; false when the file stays.
    bool clearHistory();
    // Stops the loop, clears the history and returns to the first account.
    bool resetLocalState();

Q_SIGNALS:
    void changed();
    void keySaved();

private:
    RevenueProvider* provider(const QString& id) const;
    void attempt(bool force, const QDateTime& at, std::function<void()> finished);
    void announce(const std::optional<RevenueSnapshot>& snapshot, const QList<DailyRevenue>& history);
    void clearHistoryInMemory();
    void loopPass();
    void fail(qint64 token, const ProviderFailure& failure);
    void endLoading(qint64 serial);

    std::vector<std::unique_ptr<RevenueProvider>> providers_;
    KeychainQueue& keychain_;
    UserDefaults& defaults_;
    RevenueRecordStore store_;
    std::function<bool()> online_;
    Scheduler& scheduler_;
    CalendarDays calendar_;

    QString selectedID_;
    IntegrationKeyConnection connection_;
    bool isLoading_ = false;
    bool isOffline_ = false;
    std::optional<QString> error_;
    RevenueRecords records_;
    bool isVisible_ = false;
    qint64 revision_ = 0;
    // Numbers the refreshes, so that only the one in flight ends the loading.
    qint64 refreshSerial_ = 0;
    std::optional<QDateTime> lastAttempt_;
    bool isLoopRunning_ = false;
    DelayedTask loopWait_;
};

} // namespace larkspire
