/*
 * Keeps the selected analytics provider's figures up to date and reports outcomes to the page and
 * to onUpdate. Control runs from loopTurn or refresh through attempt, which checks the network, to
 * fetch, which checks key and interval, then to fetchHistory and finish, the one place where a
 * fetched record is stored. Two counters guard against late answers: revision_ changes with the
 * selection, key, site, host or history, loop_ with each stop, and finish compares both with the
 * values the attempt began with.
 */
#include "TrafficViewModel.h"

#include "TrafficAnswers.h"

#include "Core/Data/TextRules.h"
#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Platform/SleepCountingTimer.h"
#include "Platform/UserDefaults.h"

#include <QLocale>
#include <QPointer>
#include <QTimeZone>

namespace larkspire {

namespace {

const QString plausibleID = QStringLiteral("plausible");
const QString umamiID = QStringLiteral("umami");

const QString keyringMessage = QStringLiteral("Could not access the integration key in your keyring.");
const QString historyMessage = QStringLiteral("Could not read traffic history. The existing file has been preserved.");
const QString invalidKeyMessage = QStringLiteral("Enter a valid API key.");
const QString connectMessage = QStringLiteral("Could not save this connection. Check the key and local storage.");
const QString disconnectMessage = QStringLiteral("Could not finish removing the connection or its local history.");
const QString refreshMessage = QStringLiteral("Refresh failed. Your last successful data is unchanged.");

bool holdsLineBreak(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar character) { return isLineBreak(character); });
}

} // namespace

// What one fetch carries through its two requests. The identifier and revision are those at its
// start, so finish can tell whether the answer still fits. The provider is borrowed from
// providers_, which is emptied only in the destructor.
struct TrafficViewModel::Attempt {
    QString identifier;
    quint64 revision = 0;
    // The loop run that started it; none for the page's own refreshes.
    std::optional<quint64> loop;
    TrafficProvider* provider = nullptr;
    std::function<void()> finished;
};

TrafficViewModel::TrafficViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      providers_(std::move(dependencies.providers)),
      keychain_(dependencies.keychain),
      defaults_(dependencies.defaults),
      history_(std::move(dependencies.history)),
      online_(std::move(dependencies.online)),
      loopTimer_(dependencies.loopTimer),
      now_(std::move(dependencies.now)),
      connection_(keychain_, *this, [this] { Q_EMIT changed(); }, [this] { error_ = keyringMessage; })
{
    const QString stored = defaults_.stringValue(QLatin1String(providerKey), plausibleID);
    selectedID_ = provider(stored) ? stored : providers_.empty() ? plausibleID : providers_.front()->id();
    TrafficHistoryStore::Loaded loaded = history_.load();
    records_ = std::move(loaded.records);
    if (loaded.failed) {
        error_ = historyMessage;
    }
}

// The QPointer guards alone do not cover this: they turn null in the QObject destructor, which
// runs after this body, so callbacks fired by providers_.clear() also check isBeingDestroyed_. The
// timer is not owned and is cancelled because its callback holds this.
TrafficViewModel::~TrafficViewModel()
{
    // The providers' clients end their requests as they go; their answers must find nothing to change.
    isBeingDestroyed_ = true;
    loopTimer_.cancel();
    providers_.clear();
}

TrafficProvider* TrafficViewModel::provider(const QString& identifier) const
{
    const auto found = std::find_if(providers_.cbegin(), providers_.cend(),
        [&](const std::unique_ptr<TrafficProvider>& provider) { return provider->id() == identifier; });
    return found == providers_.cend() ? nullptr : found->get();
}

void TrafficViewModel::announce(
    const QString& identifier, const std::optional<TrafficSnapshot>& snapshot, const QList<DailyTraffic>& history)
{
    if (onUpdate) {
        onUpdate(identifier, snapshot, history);
    }
}

void TrafficViewModel::changeRevision()
{
    ++revision_;
}

void TrafficViewModel::start()
{
    if (isLooping_) {
        return;
    }
    isLooping_ = true;
    loopTurn(loop_);
}

void TrafficViewModel::stop()
{
    if (!isLooping_) {
        return;
    }
    isLooping_ = false;
    // A loop stopped and started again must not accept its old answers: a run started with 0
    // leaves loop_ at 1 when stopped, the next run carries 1, and an answer tagged 0 no longer
    // matches.
    ++loop_;
    loopTimer_.cancel();
}

void TrafficViewModel::loopTurn(quint64 loop)
{
    if (!isLooping_ || loop != loop_) {
        return;
    }
    // The timer is set again only once the attempt has ended or was skipped, so the turns of one
    // run do not overlap. With the page shown and a fetch taking 2 s, turns come at about 0, 32
    // and 62 s: the second is skipped, the third fetches.
    attempt(false, now_(), loop, [this, guard = QPointer(this), loop] {
        if (!guard || isBeingDestroyed_ || !isLooping_ || loop != loop_) {
            return;
        }
        loopTimer_.start(loopInterval, [this, loop] { loopTurn(loop); });
    });
}

// The page's own refreshes carry no loop number and stay current when the loop stops.
bool TrafficViewModel::isCurrent(const Attempt& attempt) const
{
    return !attempt.loop || (isLooping_ && *attempt.loop == loop_);
}

void TrafficViewModel::refresh(bool force, const QDateTime& at, std::function<void()> finished)
{
    attempt(force, at, std::nullopt, std::move(finished));
}

void TrafficViewModel::attempt(
    bool force, const QDateTime& at, std::optional<quint64> loop, std::function<void()> finished)
{
    const auto skip = [&] {
        if (finished) {
            finished();
        }
    };
    isOffline_ = online_ && !online_();
    Q_EMIT changed();
    if (isOffline_) {
        announce(selectedID_);
        return skip();
    }
    // The rest waits until it is known whether a key is kept, so fetch may run after this call has
    // returned and reads the selection anew.
    connection_.whenKnown(selectedID_, [this, force, at, loop, finished = std::move(finished)]() mutable {
        fetch(force, at, loop, std::move(finished));
    });
}

void TrafficViewModel::fetch(
    bool force, const QDateTime& at, std::optional<quint64> loop, std::function<void()> finished)
{
    const auto skip = [&] {
        if (finished) {
            finished();
        }
    };
    TrafficProvider* chosen = provider(selectedID_);
    if (!connection_.isConnected() || isLoading_ || !chosen) {
        return skip();
    }
    // An unset lastAttempt_ lifts the wait, which is why changes of provider, key or site reset
    // it. Otherwise 59 s after the last attempt is too early for a shown page and 60 s is enough.
    if (!force && lastAttempt_.isValid() && lastAttempt_.secsTo(at) < (isVisible_ ? shownInterval : hiddenInterval)) {
        return skip();
    }
    // Set before the answer comes, so a failed fetch also waits out the interval.
    lastAttempt_ = at;
    auto attempt = std::make_shared<Attempt>(Attempt {selectedID_, revision_, loop, chosen, std::move(finished)});
    isLoading_ = true;
    Q_EMIT changed();
    chosen->fetchSnapshot([this, guard = QPointer(this), attempt](ProviderResult<TrafficSnapshot> result) {
        if (!guard || isBeingDestroyed_) {
            return;
        }
        if (!result.hasValue()) {
            finish(attempt, std::nullopt, refreshFailureMessage(result.failure()));
            return;
        }
        fetchHistory(attempt, result.value());
    });
}

void TrafficViewModel::fetchHistory(const std::shared_ptr<Attempt>& attempt, TrafficSnapshot snapshot)
{
    attempt->provider->fetchHistory(
        historyDays, [this, guard = QPointer(this), attempt, snapshot](ProviderResult<QList<DailyTraffic>> result) {
            if (!guard || isBeingDestroyed_) {
                return;
            }
            if (!result.hasValue()) {
                finish(attempt, std::nullopt, refreshFailureMessage(result.failure()));
                return;
            }
            finish(attempt, TrafficRecord {snapshot, result.value()}, std::nullopt);
        });
}

// Ends a fetch, whatever its result. An outdated answer still clears isLoading_ and runs finished,
// where the loop sets its timer, but it changes neither records nor error and announces nothing.
void TrafficViewModel::finish(
    const std::shared_ptr<Attempt>& attempt, std::optional<TrafficRecord> record, std::optional<QString> failure)
{
    isLoading_ = false;
    const bool isCancelled = !isCurrent(*attempt);
    if (!isCancelled && revision_ == attempt->revision) {
        if (record && !record->isValid(now_())) {
            failure = providerErrorMessage(ProviderError::invalidResponse);
        }
        if (!failure) {
            // Works on a copy: records_ is replaced only after the store succeeded, so a refused
            // or failed write leaves the last good figures on the page.
            Records stored = records_;
            stored.insert(attempt->identifier, *record);
            switch (history_.store(stored)) {
            case TrafficHistoryStore::StoreOutcome::stored:
                records_ = std::move(stored);
                error_.reset();
                announce(attempt->identifier, record->snapshot, record->history);
                break;
            case TrafficHistoryStore::StoreOutcome::refused:
                failure = providerErrorMessage(ProviderError::invalidResponse);
                break;
            case TrafficHistoryStore::StoreOutcome::failed:
                failure = refreshMessage;
                break;
            }
        }
        if (failure) {
            error_ = failure;
            // Announcing without a snapshot takes back the suggestion, although the record stays.
            announce(attempt->identifier);
        }
    }
    Q_EMIT changed();
    if (attempt->finished) {
        attempt->finished();
    }
}

QString TrafficViewModel::refreshFailureMessage(const ProviderFailure& failure)
{
    return std::holds_alternative<ProviderError>(failure) ? providerErrorMessage(std::get<ProviderError>(failure))
                                                          : refreshMessage;
}

void TrafficViewModel::select(const QString& identifier)
{
    if (identifier == selectedID_ || !provider(identifier)) {
        return;
    }
    // Makes the former provider's answer outdated. Clearing lastAttempt_ below lets the new
    // provider fetch without waiting out the former one's interval.
    changeRevision();
    selectedID_ = identifier;
    defaults_.setValue(QLatin1String(providerKey), identifier);
    lastAttempt_ = QDateTime();
    error_.reset();
    connection_.askForNewAccount(selectedID_);
    Q_EMIT changed();
    announce(identifier);
}

bool TrafficViewModel::connectProvider(const QString& key)
{
    const QString trimmed = TrafficEntries::trimmed(key);
    // The limit counts UTF-8 bytes, not characters: 10,000 letters é make 20,000 bytes and are
    // refused, while 16,384 ASCII letters pass.
    if (trimmed.isEmpty() || trimmed.toUtf8().size() > maximumKeyBytes || holdsLineBreak(trimmed)) {
        error_ = invalidKeyMessage;
        Q_EMIT changed();
        return false;
    }
    // A new key starts the provider's history afresh, also when the key is then refused.
    Records remaining = records_;
    remaining.remove(selectedID_);
    // The file is written first, so when that fails the records in memory and the kept key are
    // untouched.
    if (history_.store(remaining) != TrafficHistoryStore::StoreOutcome::stored) {
        error_ = connectMessage;
        Q_EMIT changed();
        return false;
    }
    records_ = std::move(remaining);
    Q_EMIT changed();
    keychain_.saveTyped(trimmed, selectedID_, this,
        connection_.answered<std::optional<KeychainFailure>>([this](const std::optional<KeychainFailure>& failure) {
            if (failure) {
                error_ = connectMessage;
                return;
            }
            changeRevision();
            connection_.ask(selectedID_);
            lastAttempt_ = QDateTime();
            error_.reset();
            announce(selectedID_);
            Q_EMIT keySaved();
        }));
    return true;
}

void TrafficViewModel::disconnectProvider()
{
    // Taken now, since the selection may change before the keychain answers.
    const QString identifier = selectedID_;
    keychain_.remove(identifier, this,
        connection_.answered<std::optional<KeychainFailure>>(
            [this, identifier](const std::optional<KeychainFailure>& failure) {
                if (failure) {
                    error_ = disconnectMessage;
                    return;
                }
                changeRevision();
                if (identifier == selectedID_) {
                    connection_.settle(false);
                }
                // The key is gone by now, so the record leaves memory even if the file cannot be
                // rewritten; the message then tells of it.
                records_.remove(identifier);
                announce(identifier);
                if (history_.store(records_) == TrafficHistoryStore::StoreOutcome::stored) {
                    error_.reset();
                } else {
                    error_ = disconnectMessage;
                }
            }));
}

QString TrafficViewModel::siteIdentifier() const
{
    return defaults_.stringValue(QLatin1String(selectedID_ == umamiID ? umamiWebsiteKey : plausibleSiteKey), QString());
}

QString TrafficViewModel::umamiHost() const
{
    return defaults_.stringValue(QLatin1String(umamiHostKey), QString());
}

void TrafficViewModel::setSiteIdentifier(const QString& site)
{
    const char* key = selectedID_ == plausibleID ? plausibleSiteKey
        : selectedID_ == umamiID                 ? umamiWebsiteKey
                                                 : nullptr;
    if (!key) {
        return;
    }
    defaults_.setValue(QLatin1String(key), TrafficEntries::trimmed(site));
    // An answer for the former site must not be stored as the new one's, and the next refresh need
    // not wait.
    changeRevision();
    lastAttempt_ = QDateTime();
    Q_EMIT changed();
}

void TrafficViewModel::setUmamiHost(const QString& host)
{
    defaults_.setValue(QLatin1String(umamiHostKey), TrafficEntries::trimmed(host));
    changeRevision();
    lastAttempt_ = QDateTime();
    Q_EMIT changed();
}

void TrafficViewModel::clearHistory()
{
    history_.removeFile();
    // Without this a fetch under way would put its record back into the history just cleared.
    changeRevision();
    records_.clear();
    error_.reset();
    Q_EMIT changed();
    announce(selectedID_);
}

void TrafficViewModel::resetLocalState()
{
    stop();
    clearHistory();
    // clearHistory has already announced the former selection; the first provider is selected only
    // now, and the stored setting is not written here.
    selectedID_ = providers_.empty() ? plausibleID : providers_.front()->id();
    isLoading_ = false;
    isOffline_ = false;
    lastAttempt_ = QDateTime();
    connection_.settle(false);
}

std::optional<TrafficRecord> TrafficViewModel::record() const
{
    const auto found = records_.constFind(selectedID_);
    return found == records_.cend() ? std::nullopt : std::optional(*found);
}

QVariantMap TrafficViewModel::snapshotMap() const
{
    const std::optional<TrafficRecord> shown = record();
    if (!shown) {
        return {};
    }
    const TrafficSnapshot& snapshot = shown->snapshot;
    QVariantMap map {{QStringLiteral("currentVisitors"), snapshot.currentVisitors},
        {QStringLiteral("capturedAt"), snapshot.capturedAt}};
    // Counts the provider did not report are left out, not set to 0, so the page can tell the two
    // apart.
    if (snapshot.todayVisitors) {
        map.insert(QStringLiteral("todayVisitors"), *snapshot.todayVisitors);
    }
    if (snapshot.todayPageviews) {
        map.insert(QStringLiteral("todayPageviews"), *snapshot.todayPageviews);
    }
    return map;
}

bool TrafficViewModel::isFresh() const
{
    const std::optional<TrafficRecord> shown = record();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Both times are compared as dates in the system's zone. A capture at 23:30 UTC seen at 00:10
    // UTC is fresh in UTC+2, where they read 01:30 and 02:10 of the same day, but not in UTC.
    return shown && shown->snapshot.capturedAt.toTimeZone(zone).date() == now_().toTimeZone(zone).date();
}

QString TrafficViewModel::visitorNumberText() const
{
    const std::optional<TrafficRecord> shown = record();
    // The current visitors stand in only when today's count is absent; a reported 0 shows as 0.
    return shown ? QLocale::system().toString(shown->snapshot.todayVisitors.value_or(shown->snapshot.currentVisitors))
                 : QString();
}

QString TrafficViewModel::pageviewsNumberText() const
{
    const std::optional<TrafficRecord> shown = record();
    return shown && shown->snapshot.todayPageviews ? QLocale::system().toString(*shown->snapshot.todayPageviews)
                                                   : QString();
}

void TrafficViewModel::setVisible(bool visible)
{
    if (visible == isVisible_) {
        return;
    }
    // Decides which interval fetch applies from the next attempt on; nothing here starts a
    // refresh.
    isVisible_ = visible;
    Q_EMIT visibleChanged();
}

} // namespace larkspire
