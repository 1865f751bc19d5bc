#pragma once

// Where the features' Smart suggestions meet the notch. It keeps at most one
// candidate per module, asks the priority engine for the winner on every
// change, expiry or display-limit change, and shows it as "smart.candidate".
//
// A candidate leaves when its module submits another, when it is removed or
// dismissed, when its deadline passes, or when its module's display limit
// runs out after its content was first shown (then that content is refused
// until its module submits something else). A non-critical winner waits
// while the expanded notch shows other content, and a candidate whose limit
// runs out while it is open expanded stays until the notch collapses. The
// first display of each candidate is recorded in the priority engine and in
// the local event history. The winner already shown is sent again only when
// its actions, title or detail changed; that re-show records nothing new and
// keeps its first-shown time. Main thread only.

#include "Core/Events/CandidateSink.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Smart/PriorityEngine.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

namespace larkspire {

class LocalDataStore;
class NotchViewModel;
class NotificationCenter;
class SettingsStoreBase;

class CandidateEventBridge final : public QObject, public CandidateSink {
    Q_OBJECT
public:
    struct Dependencies {
        NotchViewModel& notchViewModel;
        PriorityEngine& priorityEngine;
        Scheduler& scheduler;
        // Where the content's home button posts; none: it does nothing.
        NotificationCenter* notifications = nullptr;
        // The shown-event history; none when the local database did not open.
        LocalDataStore* localDataStore = nullptr;
    };

    // A wake-up never waits longer than this: a deadline further ahead is met by the next wake-up.
    static constexpr double longestWait = 86400;

    explicit CandidateEventBridge(Dependencies dependencies, QObject* parent = nullptr);
    ~CandidateEventBridge() override;

    void submit(
        const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>& actions = std::nullopt) override;
    void remove(ModuleID module) override;
    void remove(const QUuid& eventID);
    void removeAll();
    void presentWinner(const QDateTime& now) override;
    void updatePreferenceWeights(PriorityEngine::PreferenceWeights weights);
    // Each change of these settings runs a presentation pass on the next turn,
    // so a changed display limit takes effect at once.
    void observeDisplayLimitChanges(SettingsStoreBase& settings);
    std::optional<CandidateEvent> currentWinner(const QDateTime& now) const;

    // The user's choice on the shown candidate.
    std::function<void(const CandidateEvent&, const CandidateAction&)> onAction;
    // Seconds a module's candidate may stay once its content was first shown; none, zero or less: no limit.
    std::function<std::optional<double>(const ModuleID&)> displayLimit
        = [](const ModuleID&) { return std::optional<double>(); };
    std::function<bool()> isHomeAvailable = [] { return false; };

    const QHash<ModuleID, CandidateEvent>& candidates() const { return candidates_; }
    bool isPresentationDeferred() const { return isPresentationDeferred_; }
    bool isTimeoutDeferred() const { return isTimeoutDeferred_; }

    // The canonical key of a candidate's content: its content hash, else its id.
    static QString contentKey(const CandidateEvent& event);

private:
    void pruneExpired(const QDateTime& now);
    void scheduleExpiry(const QDateTime& now);
    bool isOpenOnScreen(const CandidateEvent& candidate) const;
    void recordIfDisplayed(const NotchContentPointer& content);
    void handleCollapse();
    void queuePresentation();
    std::optional<double> positiveLimit(const ModuleID& module) const;
    // The moment the module's display limit runs out for the candidate; none without a limit or a first display.
    std::optional<QDateTime> timeOut(const CandidateEvent& candidate) const;
    QList<CandidateAction> shownActions(const CandidateEvent& event) const;
    void forget(const CandidateEvent& candidate);
    QDateTime now() const { return scheduler_.wallNow(); }

    NotchViewModel& notchViewModel_;
    PriorityEngine& priorityEngine_;
    Scheduler& scheduler_;
    NotificationCenter* notifications_;
    LocalDataStore* localDataStore_;

    QHash<ModuleID, CandidateEvent> candidates_;
    QHash<QUuid, QList<CandidateAction>> supplementalActions_;
    QSet<QUuid> recordedEventIDs_;
    DelayedTask expiryTask_;
    bool isPresentationDeferred_ = false;
    QHash<QString, QDateTime> firstShown_;
    QHash<ModuleID, QString> timedOutContent_;
    bool isTimeoutDeferred_ = false;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
