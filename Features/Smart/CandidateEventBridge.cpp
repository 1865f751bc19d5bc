/*
 * Holds at most one candidate event per module and keeps the notch showing the one the priority
 * engine picks. Changes to the candidates lead to presentWinner, which prunes, sets the next
 * wake-up, asks for the winner and sends it to the notch. The notch's model comes back through a
 * subscription, and only then does a candidate count as shown and its display limit start to run.
 * An expanded notch can put off both a new presentation and a time-out; collapsing it starts
 * another pass.
 */
#include "CandidateEventBridge.h"

#include "SmartCandidateNotchContent.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Data/LocalDataStoreError.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsStoreBase.h"

#include <QPointer>

#include <algorithm>

namespace larkspire {
namespace {

// Null for empty content and for content of another kind, which callers read as "not ours".
const SmartCandidateNotchContent* smartContent(const NotchContentPointer& content)
{
    return dynamic_cast<const SmartCandidateNotchContent*>(content.get());
}

bool isPast(const std::optional<QDateTime>& moment, const QDateTime& now)
{
    return moment && *moment <= now;
}

} // namespace

CandidateEventBridge::CandidateEventBridge(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      notchViewModel_(dependencies.notchViewModel),
      priorityEngine_(dependencies.priorityEngine),
      scheduler_(dependencies.scheduler),
      notifications_(dependencies.notifications),
      localDataStore_(dependencies.localDataStore)
{
    Published<NotchModel>& models = notchViewModel_.notchModelPublisher();
    subscriptions_.add(
        models.subscribe(this, [this](const NotchModel& model) { recordIfDisplayed(model.liveActivityContent); }));
    // The remembered state starts empty, so the first model counts as a change. Later models reach
    // handleCollapse only when expansion turned off, not on each update of a collapsed notch.
    subscriptions_.add(
        models.subscribe(this, [this, expanded = std::optional<bool>()](const NotchModel& model) mutable {
            if (expanded == model.isLiveActivityExpanded) {
                return;
            }
            expanded = model.isLiveActivityExpanded;
            if (!model.isLiveActivityExpanded) {
                handleCollapse();
            }
        }));
}

CandidateEventBridge::~CandidateEventBridge() = default;

// Identifies what is displayed rather than the single event, so the same content sent again under
// a new id keeps its time-out history.
QString CandidateEventBridge::contentKey(const CandidateEvent& event)
{
    return event.contentHash.value_or(event.canonicalID());
}

void CandidateEventBridge::handleCollapse()
{
    if (!isPresentationDeferred_ && !isTimeoutDeferred_) {
        return;
    }
    // Cleared before the pass is queued, because that pass may set them again.
    isPresentationDeferred_ = false;
    isTimeoutDeferred_ = false;
    queuePresentation();
}

// Waits for the next turn, so the notch is not sent a new state while it is still announcing its
// model.
void CandidateEventBridge::queuePresentation()
{
    scheduler_.post([weak = QPointer(this)] {
        if (weak) {
            weak->presentWinner(weak->now());
        }
    });
}

void CandidateEventBridge::observeDisplayLimitChanges(SettingsStoreBase& settings)
{
    // The change is announced before it is written; the pass reads it on the next turn.
    connect(&settings, &SettingsStoreBase::objectWillChange, this, &CandidateEventBridge::queuePresentation);
}

// Replaces the module's earlier candidate and presents the result. A candidate that cannot be
// ranked is ignored and leaves the earlier one in place.
void CandidateEventBridge::submit(const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>& actions)
{
    if (!PriorityEngine::isRankable(candidate)) {
        return;
    }
    const QString key = contentKey(candidate);
    const auto timedOut = timedOutContent_.constFind(candidate.module);
    if (timedOut != timedOutContent_.cend()) {
        // Content that used up its display limit stays away while the module repeats it; different
        // content lifts the block.
        if (*timedOut == key) {
            return;
        }
        timedOutContent_.erase(timedOut);
    }
    const auto earlier = candidates_.constFind(candidate.module);
    if (earlier != candidates_.cend()) {
        supplementalActions_.remove(earlier->id);
        // Unchanged content keeps its first-shown moment. With a 10 s limit, content shown at 0 s
        // and sent again at 6 s still ends at 10 s, not at 16 s.
        if (contentKey(*earlier) != key) {
            firstShown_.remove(contentKey(*earlier));
        }
    }
    candidates_.insert(candidate.module, candidate);
    if (actions) {
        supplementalActions_.insert(candidate.id, *actions);
    }
    presentWinner(now());
}

void CandidateEventBridge::forget(const CandidateEvent& candidate)
{
    candidates_.remove(candidate.module);
    supplementalActions_.remove(candidate.id);
    firstShown_.remove(contentKey(candidate));
}

void CandidateEventBridge::remove(ModuleID module)
{
    // An explicit removal also lifts the time-out block, even with no candidate present, so the
    // same content may be submitted again.
    timedOutContent_.remove(module);
    const auto found = candidates_.constFind(module);
    if (found == candidates_.cend()) {
        return;
    }
    forget(*found);
    presentWinner(now());
}

void CandidateEventBridge::remove(const QUuid& eventID)
{
    for (const CandidateEvent& candidate : std::as_const(candidates_)) {
        if (candidate.id == eventID) {
            remove(candidate.module);
            return;
        }
    }
}

void CandidateEventBridge::removeAll()
{
    candidates_.clear();
    supplementalActions_.clear();
    recordedEventIDs_.clear();
    firstShown_.clear();
    timedOutContent_.clear();
    isTimeoutDeferred_ = false;
    expiryTask_.cancel();
    priorityEngine_.forgetShownRecords();
    notchViewModel_.send(NotchState::hideLiveActivity(SmartCandidateNotchContent::contentID()));
}

void CandidateEventBridge::updatePreferenceWeights(PriorityEngine::PreferenceWeights weights)
{
    priorityEngine_.setUserPreferenceWeights(std::move(weights));
    presentWinner(now());
}

// A missing callback, no value, zero and a negative value all mean no limit.
std::optional<double> CandidateEventBridge::positiveLimit(const ModuleID& module) const
{
    const std::optional<double> limit = displayLimit ? displayLimit(module) : std::nullopt;
    return limit && *limit > 0 ? limit : std::nullopt;
}

// None until the content has been on screen, so waiting behind another candidate uses up no
// display time.
std::optional<QDateTime> CandidateEventBridge::timeOut(const CandidateEvent& candidate) const
{
    const std::optional<double> limit = positiveLimit(candidate.module);
    const auto shown = firstShown_.constFind(contentKey(candidate));
    if (!limit || shown == firstShown_.cend()) {
        return std::nullopt;
    }
    // The cap keeps the conversion in range: 1e12 s is 1e15 ms, which fits in 64 bits, while a
    // larger or infinite limit might not. A limit of 2.5 s adds 2500 ms.
    return shown->addMSecs(static_cast<qint64>(std::min(*limit, 1e12) * 1000));
}

bool CandidateEventBridge::isOpenOnScreen(const CandidateEvent& candidate) const
{
    const NotchModel& model = notchViewModel_.notchModel();
    const SmartCandidateNotchContent* shown = smartContent(model.liveActivityContent);
    return model.isLiveActivityExpanded && shown && shown->event().id == candidate.id;
}

// Drops candidates past their own deadline, even if open on screen, and then those past their
// display limit. Only the latter are remembered as timed out. Both loops walk copies because
// forget changes candidates_.
void CandidateEventBridge::pruneExpired(const QDateTime& now)
{
    const QList<CandidateEvent> snapshot = candidates_.values();
    for (const CandidateEvent& candidate : snapshot) {
        if (isPast(candidate.expiresAt, now)) {
            forget(candidate);
        }
    }
    for (const CandidateEvent& candidate : candidates_.values()) {
        if (!isPast(timeOut(candidate), now)) {
            continue;
        }
        if (isOpenOnScreen(candidate)) {
            // The user has it open, so it stays until the notch collapses and handleCollapse
            // starts the pass that removes it.
            isTimeoutDeferred_ = true;
            continue;
        }
        forget(candidate);
        timedOutContent_.insert(candidate.module, contentKey(candidate));
    }
}

// Keeps a single task for the earliest end among all candidates. With a deadline in 60 s and a
// display limit ending in 8 s, it wakes after 8 s.
void CandidateEventBridge::scheduleExpiry(const QDateTime& now)
{
    expiryTask_.cancel();
    std::optional<QDateTime> earliest;
    for (const CandidateEvent& candidate : std::as_const(candidates_)) {
        const std::optional<QDateTime> limitEnd = timeOut(candidate);
        std::optional<QDateTime> deadline = candidate.expiresAt;
        // A timed-out candidate kept open on screen wakes the task only by its own deadline.
        if (limitEnd && !(isOpenOnScreen(candidate) && *limitEnd <= now)) {
            deadline = deadline ? std::min(*deadline, *limitEnd) : *limitEnd;
        }
        if (deadline && (!earliest || *deadline < *earliest)) {
            earliest = deadline;
        }
    }
    if (!earliest) {
        return;
    }
    // A past deadline gives 0. One beyond longestWait wakes the task early, and that pass simply
    // schedules the rest.
    const double delay = std::clamp(static_cast<double>(now.msecsTo(*earliest)) / 1000.0, 0.0, longestWait);
    expiryTask_ = scheduler_.schedule(delay, [weak = QPointer(this)] {
        if (weak) {
            weak->presentWinner(weak->now());
        }
    });
}

std::optional<CandidateEvent> CandidateEventBridge::currentWinner(const QDateTime& now) const
{
    // The candidate open on screen is named to the engine and stays eligible after its limit has
    // passed.
    std::optional<QUuid> kept;
    for (const CandidateEvent& candidate : candidates_) {
        if (isOpenOnScreen(candidate)) {
            kept = candidate.id;
            break;
        }
    }
    QList<CandidateEvent> eligible;
    for (const CandidateEvent& candidate : candidates_) {
        if (!isPast(timeOut(candidate), now) || candidate.id == kept) {
            eligible.append(candidate);
        }
    }
    return priorityEngine_.activeCandidate(eligible, now, kept);
}

QList<CandidateAction> CandidateEventBridge::shownActions(const CandidateEvent& event) const
{
    // A supplied list replaces the event's own action, even when that list is empty.
    const auto supplemental = supplementalActions_.constFind(event.id);
    if (supplemental != supplementalActions_.cend()) {
        return *supplemental;
    }
    return event.action ? QList<CandidateAction> {*event.action} : QList<CandidateAction> {};
}

void CandidateEventBridge::presentWinner(const QDateTime& now)
{
    // Pruning comes first, so the wake-up and the choice of winner rest on the candidates that
    // remain.
    pruneExpired(now);
    scheduleExpiry(now);
    const std::optional<CandidateEvent> winner = currentWinner(now);
    if (!winner) {
        notchViewModel_.send(NotchState::hideLiveActivity(SmartCandidateNotchContent::contentID()));
        return;
    }
    const NotchModel& model = notchViewModel_.notchModel();
    const SmartCandidateNotchContent* shown = smartContent(model.liveActivityContent);
    const QList<CandidateAction> actions = shownActions(*winner);
    // Sending only when the id, actions, title or detail differ keeps repeated passes from
    // rebuilding content already on screen.
    if (shown && shown->event().id == winner->id && shown->actions() == actions && shown->event().title == winner->title
        && shown->event().detail == winner->detail) {
        return;
    }
    // Other content the user has expanded is not replaced unless the winner is critical. The flag
    // makes the next collapse present it.
    if (winner->overrideClass != OverrideClass::critical && model.isLiveActivityExpanded && !shown) {
        isPresentationDeferred_ = true;
        return;
    }
    // The notch may hold the content longer than the bridge lives, so its callbacks keep a weak
    // pointer and their own copy of the event.
    const QPointer<CandidateEventBridge> weak(this);
    const CandidateEvent event = *winner;
    SmartCandidateNotchContent::Callbacks callbacks {
        .onAction =
            [weak, event](const CandidateAction& action) {
                CandidateEventBridge* bridge = weak.data();
                if (bridge && bridge->onAction) {
                    bridge->onAction(event, action);
                }
            },
        .onDismiss =
            [weak, id = event.id] {
                if (weak) {
                    weak->remove(id);
                }
            },
        .notifications = notifications_,
    };
    const bool showsHome = isHomeAvailable && isHomeAvailable();
    notchViewModel_.send(NotchState::showLiveActivity(
        std::make_shared<SmartCandidateNotchContent>(event, actions, std::move(callbacks), showsHome)));
}

// Runs for every model the notch publishes, so each event id is recorded once. Content whose event
// is no longer a candidate is ignored.
void CandidateEventBridge::recordIfDisplayed(const NotchContentPointer& content)
{
    const SmartCandidateNotchContent* shown = smartContent(content);
    if (!shown) {
        return;
    }
    const CandidateEvent& event = shown->event();
    const bool isCandidate = std::any_of(candidates_.cbegin(), candidates_.cend(),
        [&event](const CandidateEvent& candidate) { return candidate.id == event.id; });
    if (!isCandidate || recordedEventIDs_.contains(event.id)) {
        return;
    }
    recordedEventIDs_.insert(event.id);
    const QDateTime at = now();
    const QString key = contentKey(event);
    if (!firstShown_.contains(key)) {
        firstShown_.insert(key, at);
        if (displayLimit && displayLimit(event.module)) {
            // The pass that sent this content set its wake-up before the content had a first-shown
            // moment, so its limit was not counted then and has to be scheduled now.
            scheduleExpiry(at);
        }
    }
    priorityEngine_.recordShown(event, at);
    if (localDataStore_) {
        try {
            localDataStore_->recordShownEvent(event, at);
        } catch (const LocalDataStoreError&) {
            // The history is best effort: the candidate still counts as recorded.
        }
    }
}

} // namespace larkspire
