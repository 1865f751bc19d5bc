/*
 * Runs the refresh cycle of the selected payments account and keeps the records behind the page. A
 * refresh checks that the machine is online, waits until the key's presence is known, then fetches
 * the snapshot and after it the history. The pair is validated and persisted before it replaces
 * the record in memory and is announced. Two counters guard late answers: revision_ moves on when
 * the account, key or history changes, so an older outcome is dropped, and refreshSerial_ tells
 * which refresh may end the loading state.
 */
#include "RevenueViewModel.h"

#include "CurrencyCatalogue.h"
#include "DodoRevenueProvider.h"

#include "Core/Data/TextRules.h"
#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

#include <algorithm>

namespace larkspire {

namespace {

const QString selectionKey = QStringLiteral("revenue.provider");
const QString liveID = QStringLiteral("dodo.live");
// Compared with the UTF-8 size, not the number of characters: 16384 ASCII letters pass, 8193
// two-byte letters (16386 bytes) do not.
constexpr qsizetype longestKeyBytes = 16384;

const QString refreshFailedText = QStringLiteral("Refresh failed. Your last successful data is unchanged.");
const QString keyringText = QStringLiteral("Could not access the integration key in your keyring.");
const QString unreadableHistoryText
    = QStringLiteral("Could not read revenue history. The existing file has been preserved.");
const QString invalidKeyText = QStringLiteral("Enter a valid API key.");
const QString unsavedText = QStringLiteral("Could not save this connection. Check the key and local storage.");
const QString unfinishedRemovalText = QStringLiteral("Could not finish removing the connection or its local history.");

// Only a ProviderError has a text of its own; any other kind of failure, which a failed persist
// may also hand in, reads as the general refresh message.
QString messageFor(const ProviderFailure& failure)
{
    if (const auto* error = std::get_if<ProviderError>(&failure)) {
        return providerErrorMessage(*error);
    }
    return refreshFailedText;
}

} // namespace

RevenueViewModel::RevenueViewModel(Dependencies dependencies)
    : providers_(std::move(dependencies.providers)),
      keychain_(dependencies.keychain),
      defaults_(dependencies.defaults),
      store_(dependencies.dataStore, dependencies.historyFile),
      online_(std::move(dependencies.online)),
      scheduler_(dependencies.scheduler),
      calendar_(std::move(dependencies.calendar)),
      connection_(keychain_, *this, [this] { Q_EMIT changed(); }, [this] { error_ = keyringText; })
{
    // Made here and not in the initialiser list because they need calendar_ and keychain_. The
    // live account is pushed first, so it is the front() that the fallback below and
    // resetLocalState() return to.
    if (providers_.empty()) {
        for (const bool testMode : {false, true}) {
            const QString id = testMode ? QStringLiteral("dodo.test") : liveID;
            providers_.push_back(std::make_unique<DodoRevenueProvider>(DodoRevenueProvider::Options {
                .testMode = testMode,
                .calendar = calendar_,
                .now = {},
                .credential = keychainCredential(keychain_, id),
                .host = {},
            }));
        }
    }
    selectedID_ = defaults_.value(selectionKey).toString();
    if (selectedID_.isEmpty()) {
        selectedID_ = liveID;
    }
    // A stored choice may name an account that no provider serves. The replacement is used for
    // this run but not written back to the defaults.
    if (!provider(selectedID_)) {
        selectedID_ = providers_.empty() ? liveID : providers_.front()->id();
    }
    RevenueRecordStore::Loaded loaded = store_.load(scheduler_.wallNow());
    records_ = std::move(loaded.records);
    if (loaded.failed) {
        error_ = unreadableHistoryText;
    }
}

RevenueViewModel::~RevenueViewModel() = default;

// Null for an unknown id. The pointer stays good as long as the model, since providers_ does not
// change after construction.
RevenueProvider* RevenueViewModel::provider(const QString& id) const
{
    const auto found = std::find_if(
        providers_.cbegin(), providers_.cend(), [&id](const auto& candidate) { return candidate->id() == id; });
    return found == providers_.cend() ? nullptr : found->get();
}

// Points into records_, so it must not be kept across a refresh, a disconnection or a clearing,
// which alter or replace that container.
const RevenueRecord* RevenueViewModel::record() const
{
    const auto found = records_.constFind(selectedID_);
    return found == records_.cend() ? nullptr : &found.value();
}

QDateTime RevenueViewModel::capturedAt() const
{
    const RevenueRecord* shown = record();
    return shown ? shown->snapshot.capturedAt : QDateTime();
}

QStringList RevenueViewModel::todayAmounts() const
{
    QStringList amounts;
    if (const RevenueRecord* shown = record()) {
        // first() needs a length within the list, hence the minimum: 5 currencies give 3 amounts,
        // 2 give 2, none gives an empty list.
        for (const DailyRevenue& entry :
            shown->snapshot.today.first(std::min(shownCurrencies, shown->snapshot.today.size()))) {
            amounts.append(CurrencyCatalogue::formatted(entry.amount, entry.currency));
        }
    }
    return amounts;
}

void RevenueViewModel::setVisible(bool visible)
{
    // Starts no refresh itself; the next loop pass applies the other interval. With the last
    // attempt 100 s ago, showing the page makes that pass fetch (100 >= 60), while hidden it would
    // not.
    if (visible != isVisible_) {
        isVisible_ = visible;
        Q_EMIT changed();
    }
}

void RevenueViewModel::announce(const std::optional<RevenueSnapshot>& snapshot, const QList<DailyRevenue>& history)
{
    if (onUpdate) {
        onUpdate(snapshot, history);
    }
}

void RevenueViewModel::start()
{
    if (isLoopRunning_) {
        return;
    }
    isLoopRunning_ = true;
    loopPass();
}

// Clearing the flag matters as much as the cancel: while a refresh is on its way there is no wait
// to cancel, and its callback in loopPass() sees the flag and schedules nothing.
void RevenueViewModel::stop()
{
    isLoopRunning_ = false;
    loopWait_.cancel();
}

// The next wait is scheduled when the refresh ends, not when it starts, so a slow fetch delays the
// following pass instead of overlapping it.
void RevenueViewModel::loopPass()
{
    refresh(false, scheduler_.wallNow(), [weak = QPointer(this)] {
        RevenueViewModel* model = weak.data();
        if (model == nullptr || !model->isLoopRunning_) {
            return;
        }
        model->loopWait_ = model->scheduler_.schedule(loopSeconds, [weak] {
            if (RevenueViewModel* next = weak.data()) {
                next->loopPass();
            }
        });
    });
}

void RevenueViewModel::refreshNow(bool force)
{
    refresh(force, scheduler_.wallNow());
}

void RevenueViewModel::refresh(bool force, const QDateTime& at, std::function<void()> finished)
{
    // Without an online_ function the machine counts as online. An offline pass leaves
    // lastAttempt_ alone and so uses up no interval.
    isOffline_ = online_ && !online_();
    if (isOffline_) {
        Q_EMIT changed();
        announce(std::nullopt, {});
        if (finished) {
            finished();
        }
        return;
    }
    // `at` stays the time of the request, even when the keychain answers much later.
    connection_.whenKnown(selectedID_,
        [this, force, at, finished = std::move(finished)]() mutable { attempt(force, at, std::move(finished)); });
}

void RevenueViewModel::attempt(bool force, const QDateTime& at, std::function<void()> finished)
{
    // Refers to `finished` itself, so it may be called only before that is moved into `done`
    // below.
    auto end = [&finished] {
        if (finished) {
            finished();
        }
    };
    RevenueProvider* source = provider(selectedID_);
    // `force` skips only the interval further down; a refresh already loading or a missing key
    // stops a forced one too.
    if (!connection_.isConnected() || isLoading_ || !source) {
        Q_EMIT changed();
        end();
        return;
    }
    if (!force && lastAttempt_) {
        const double interval = isVisible_ ? visibleRefreshSeconds : hiddenRefreshSeconds;
        if (double(lastAttempt_->msecsTo(at)) / 1000.0 < interval) {
            Q_EMIT changed();
            end();
            return;
        }
    }
    // Set before the fetch, so a failed attempt also waits out the interval. The values captured
    // next tie the outcome to the account and revision it was started for.
    lastAttempt_ = at;
    const qint64 token = revision_;
    const qint64 serial = ++refreshSerial_;
    const QString id = selectedID_;
    isLoading_ = true;
    Q_EMIT changed();

    QPointer<RevenueViewModel> weak(this);
    auto done = std::make_shared<std::function<void()>>(std::move(finished));
    source->fetchSnapshot([weak, source, token, serial, id, done](ProviderResult<RevenueSnapshot> snapshot) {
        auto finish = [done] {
            if (*done) {
                (*done)();
            }
        };
        // The providers go with the model, so `source` must not be used once it is gone.
        RevenueViewModel* owner = weak.data();
        if (owner == nullptr) {
            return;
        }
        if (!snapshot.hasValue()) {
            owner->fail(token, snapshot.failure());
            owner->endLoading(serial);
            finish();
            return;
        }
        source->fetchHistory(historyDays,
            [weak, token, serial, id, snapshot = snapshot.value(), finish](
                ProviderResult<QList<DailyRevenue>> history) {
                RevenueViewModel* live = weak.data();
                if (live == nullptr) {
                    return;
                }
                RevenueViewModel& model = *live;
                // Something changed meanwhile: the result is dropped without a message, and only
                // the loading state ends.
                if (model.revision_ != token) {
                    model.endLoading(serial);
                    finish();
                    return;
                }
                if (!history.hasValue()) {
                    model.fail(token, history.failure());
                    model.endLoading(serial);
                    finish();
                    return;
                }
                const RevenueRecord record {snapshot, history.value()};
                // Checked against the present time, since `at` is older than both answers.
                if (!record.isValid(id, model.scheduler_.wallNow())) {
                    model.fail(token, ProviderError::invalidResponse);
                    model.endLoading(serial);
                    finish();
                    return;
                }
                // Persisting a copy first keeps memory from running ahead of the store: if the
                // write fails, records_ still holds the last good data.
                RevenueRecords updated = model.records_;
                updated.insert(id, record);
                if (const auto failure = model.store_.persist(updated)) {
                    model.fail(token, *failure);
                    model.endLoading(serial);
                    finish();
                    return;
                }
                model.records_ = std::move(updated);
                model.error_.reset();
                model.endLoading(serial);
                model.announce(record.snapshot, record.history);
                finish();
            });
    });
}

// Leaves isLoading_ and records_ as they are; callers follow it with endLoading().
void RevenueViewModel::fail(qint64 token, const ProviderFailure& failure)
{
    if (revision_ != token) {
        return;
    }
    error_ = messageFor(failure);
    Q_EMIT changed();
    announce(std::nullopt, {});
}

// resetLocalState() can clear the loading while refresh 4 is on its way. If refresh 5 then starts,
// the end of 4 does not match and the loading state stays for 5. The signal goes out either way,
// as it also tells of new records.
void RevenueViewModel::endLoading(qint64 serial)
{
    if (serial == refreshSerial_ && isLoading_) {
        isLoading_ = false;
    }
    Q_EMIT changed();
}

void RevenueViewModel::select(const QString& id)
{
    if (id == selectedID_ || !provider(id)) {
        return;
    }
    // Drops the outcome of a refresh for the former account; resetting lastAttempt_ below frees
    // the new one from its interval.
    ++revision_;
    selectedID_ = id;
    defaults_.setValue(selectionKey, id);
    lastAttempt_.reset();
    error_.reset();
    connection_.askForNewAccount(selectedID_);
    Q_EMIT changed();
    announce(std::nullopt, {});
}

bool RevenueViewModel::connectKey(const QString& typed)
{
    const QString key = typed.trimmed();
    if (key.isEmpty() || key.toUtf8().size() > longestKeyBytes || std::any_of(key.cbegin(), key.cend(), isLineBreak)) {
        error_ = invalidKeyText;
        Q_EMIT changed();
        return false;
    }
    // The record fetched with the former key goes before the new key is saved. persist() returns a
    // failure, so a value below means nothing was written and the key is not handed on.
    RevenueRecords remaining = records_;
    remaining.remove(selectedID_);
    if (store_.persist(remaining)) {
        error_ = unsavedText;
        Q_EMIT changed();
        return false;
    }
    records_ = std::move(remaining);
    Q_EMIT changed();
    keychain_.saveTyped(key, selectedID_, this,
        connection_.answered<std::optional<KeychainFailure>>([this](const std::optional<KeychainFailure>& failure) {
            if (failure) {
                error_ = unsavedText;
                return;
            }
            ++revision_;
            connection_.ask(selectedID_);
            lastAttempt_.reset();
            error_.reset();
            announce(std::nullopt, {});
            Q_EMIT keySaved();
        }));
    return true;
}

void RevenueViewModel::disconnectAccount()
{
    // The selection may change before the keychain answers, so the account is fixed here and the
    // connection is settled only if it is still the selected one.
    const QString id = selectedID_;
    keychain_.remove(id, this,
        connection_.answered<std::optional<KeychainFailure>>([this, id](const std::optional<KeychainFailure>& failure) {
            if (failure) {
                error_ = unfinishedRemovalText;
                return;
            }
            ++revision_;
            if (id == selectedID_) {
                connection_.settle(false);
            }
            records_.remove(id);
            announce(std::nullopt, {});
            if (store_.persist(records_)) {
                error_ = unfinishedRemovalText;
            } else {
                error_.reset();
            }
        }));
}

void RevenueViewModel::clearHistoryInMemory()
{
    ++revision_;
    records_.clear();
    error_.reset();
    Q_EMIT changed();
    announce(std::nullopt, {});
}

bool RevenueViewModel::clearHistory()
{
    // The file goes first: if it stays, memory is left untouched.
    if (!store_.removeFile()) {
        return false;
    }
    clearHistoryInMemory();
    return true;
}

bool RevenueViewModel::resetLocalState()
{
    // The loop stays stopped even when the file cannot be deleted; the selection is then kept.
    // Otherwise the revision raised by clearHistory() drops a refresh on its way, so the loading
    // state can be cleared at once.
    stop();
    if (!clearHistory()) {
        return false;
    }
    selectedID_ = providers_.empty() ? liveID : providers_.front()->id();
    isLoading_ = false;
    isOffline_ = false;
    lastAttempt_.reset();
    connection_.settle(false);
    return true;
}

} // namespace larkspire
