/*
 * Connects notifications, candidate actions and the walk-through to the notch. The constructor
 * applies the priority weights and sets up the subscriptions; features then fill in handlers, and
 * a request or action without one is dropped with no error. Notification requests are posted to
 * the scheduler and end in perform, which checks for onboarding when it runs, not when the request
 * came in. A separate path watches the live activity and brings the walk-through back if its
 * content disappears before it is completed.
 */
#include "Core/Events/NotchEventCoordinator.h"

#include "Core/Notch/NotchViewModel.h"

#include <algorithm>

namespace larkspire {

namespace {

// Joins module and action into one hash key, so two modules can register the same action id, such
// as "show_file_tray", without a clash.
QString actionKey(ModuleID module, const QString& actionID)
{
    return rawValue(module) + u'/' + actionID;
}

} // namespace

NotchEventCoordinator::NotchEventCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      notchViewModel_(dependencies.notchViewModel),
      scheduler_(dependencies.scheduler),
      notifications_(dependencies.notifications),
      onboarding_(dependencies.onboarding),
      contentPriority_(std::move(dependencies.contentPriority)),
      priorityEngine_(dependencies.priorityEngine),
      candidates_(dependencies.candidates),
      isHomePageLiveActivityEnabled_(std::move(dependencies.isHomePageLiveActivityEnabled)),
      showSettingsWindow_(std::move(dependencies.showSettingsWindow)),
      isDraggingFile_(std::move(dependencies.isDraggingFile))
{
    applyPriorityPreferences();
    subscriptions_.add(notifications_.observe(QStringLiteral("Larkspire.notchContentPrioritiesDidChange"), this,
        [this](const Notification&) { applyPriorityPreferences(); }));
    installHomePageHoverPolicy();
    observeRequest(QStringLiteral("LarkspireCustomizeHome"), Request::customizeHome);
    observeRequest(QStringLiteral("LarkspireOpenHome"), Request::openHome);
    observeRequest(QStringLiteral("LarkspireOpenFileShelf"), Request::openFileShelf);
    observeRequest(QStringLiteral("LarkspireIdleHover"), Request::idleHover);
    observeOnboardingDismissal();
    registerCandidateAction(
        ModuleID::storage, QStringLiteral("show_file_tray"), [this] { perform(Request::openFileShelf); });
}

// The pointer that brings a file along is aiming for a drop, not for the home pages.
void NotchEventCoordinator::installHomePageHoverPolicy()
{
    notchViewModel_.setHomePageHoverPolicy([guard = QPointer(this)](const NotchContentProtocol& content) {
        // The policy is handed to the view model and may be asked after the coordinator is gone; a
        // null guard then answers no.
        const NotchEventCoordinator* self = guard.data();
        return self != nullptr && !self->isOnboardingActive() && !self->isDraggingFile()
            && self->isHomePageLiveActivityOn() && content.opensHomePagesOnHover();
    });
}

void NotchEventCoordinator::observeRequest(const QString& name, Request request)
{
    subscriptions_.add(notifications_.observe(name, this, [this, request](const Notification&) {
        // Acted on later, never inside the poster's call.
        scheduler_.post(weakly(this, [this, request] { perform(request); }));
    }));
}

void NotchEventCoordinator::setRequestHandler(Request request, std::function<void()> handler)
{
    requestHandlers_.insert(static_cast<int>(request), std::move(handler));
}

void NotchEventCoordinator::perform(Request request)
{
    if (isOnboardingActive()) {
        return;
    }
    // Taken as a copy, so the handler stays alive while it runs even if it replaces itself through
    // setRequestHandler.
    const auto handler = requestHandlers_.value(static_cast<int>(request));
    if (handler) {
        handler();
    }
}

void NotchEventCoordinator::setHomePageHandler(std::function<void(HomePages)> handler)
{
    homePageHandler_ = std::move(handler);
}

void NotchEventCoordinator::showHomePage(HomePages page)
{
    if (!isOnboardingActive() && homePageHandler_) {
        homePageHandler_(page);
    }
}

void NotchEventCoordinator::setInternetReachability(InternetReachability reachability)
{
    internetReachability_ = std::move(reachability);
}

bool NotchEventCoordinator::requestInternetAccess()
{
    // With no reachability check installed the answer is yes, so pages are not blocked when
    // nothing can tell.
    if (!internetReachability_.isReachable || internetReachability_.isReachable()) {
        return true;
    }
    if (!isOnboardingActive() && internetReachability_.showNoInternetNotice) {
        internetReachability_.showNoInternetNotice();
    }
    return false;
}

bool NotchEventCoordinator::isHomePageLiveActivityOn() const
{
    return isHomePageLiveActivityEnabled_ && isHomePageLiveActivityEnabled_();
}

bool NotchEventCoordinator::isDraggingFile() const
{
    return isDraggingFile_ && isDraggingFile_();
}

bool NotchEventCoordinator::canShowHomePages() const
{
    // Looks for a handler that can be called, so that openLarkspire falls through to the settings
    // window rather than performing a request nobody answers.
    return isHomePageLiveActivityOn() && requestHandlers_.value(static_cast<int>(Request::showHomePages));
}

void NotchEventCoordinator::openLarkspire()
{
    const NotchContentPointer shown = notchViewModel_.displayedNotchModel().presentedContent();
    // Comes before the onboarding check because perform makes that check itself. A locked notch
    // goes on to the cases below.
    if (!notchViewModel_.isLocked() && shown && shown->opensHomePagesWhenNotchOpens() && isHomePageLiveActivityOn()) {
        perform(Request::openHome);
        return;
    }
    if (isOnboardingActive()) {
        return;
    }
    if (notchViewModel_.displayedNotchModel().presentedContent()) {
        // Content that cannot expand ends the call here: neither the home pages nor the settings
        // window opens in its place.
        if (notchViewModel_.canExpandActiveLiveActivity()) {
            notchViewModel_.performActiveLiveActivityExpansion();
        }
    } else if (canShowHomePages()) {
        perform(Request::showHomePages);
    } else if (showSettingsWindow_) {
        showSettingsWindow_();
    }
}

void NotchEventCoordinator::toggleLarkspireFromShortcut()
{
    const NotchModel model = notchViewModel_.notchModel();
    const NotchContentPointer& content = model.presentedContent();
    if (model.isLiveActivityExpanded && content && content->isExpandable()) {
        // Closing goes through the engine's outside-click path rather than a collapse of its own.
        notchViewModel_.engine().handleOutsideClick();
        return;
    }
    openLarkspire();
}

void NotchEventCoordinator::registerCandidateAction(
    ModuleID module, const QString& actionID, std::function<void()> action)
{
    registerCandidateAction(module, actionID, [action = std::move(action)](const CandidateEvent&) { action(); });
}

void NotchEventCoordinator::registerCandidateAction(
    ModuleID module, const QString& actionID, std::function<void(const CandidateEvent&)> action)
{
    // Registering the same pair again replaces the earlier action.
    candidateActions_.insert(actionKey(module, actionID), std::move(action));
}

void NotchEventCoordinator::handleCandidateAction(const QString& actionID, const CandidateEvent& candidate)
{
    const auto action = candidateActions_.value(actionKey(candidate.module, actionID));
    if (action) {
        action(candidate);
    }
}

void NotchEventCoordinator::showActivitiesDeferredByOnboarding()
{
    for (auto& route : deferred_) {
        if (route.pending) {
            // Cleared before the replay, so an event deferred while it runs sets the flag afresh
            // instead of being wiped. Three events during onboarding still give one replay.
            route.pending = false;
            if (route.replay) {
                route.replay();
            }
        }
    }
}

void NotchEventCoordinator::checkFirstLaunch()
{
    onboarding_.checkFirstLaunch(weakly(this, [this] { onboarding_.presentResumedStep(); }));
}

void NotchEventCoordinator::observeOnboardingDismissal()
{
    subscriptions_.add(notchViewModel_.notchModelPublisher().subscribe(this, [this](const NotchModel& model) {
        const std::optional<QString> id
            = model.liveActivityContent ? std::optional(model.liveActivityContent->id()) : std::nullopt;
        // The outer optional tells "no model seen yet" from "seen, with no live activity". The
        // first model therefore passes even when it has no live activity, and later models with
        // the same id do not restart the wait.
        if (lastLiveActivityID_.has_value() && *lastLiveActivityID_ == id) {
            return;
        }
        lastLiveActivityID_ = id;
        // Judged only once the live activity has stayed the same for a moment.
        onboardingRepresentation_ = scheduler_.schedule(
            onboardingRepresentationDelay, weakly(this, [this, id] { representOnboardingIfVanished(id); }));
    }));
}

void NotchEventCoordinator::representOnboardingIfVanished(const std::optional<QString>& liveActivityID)
{
    // There is nothing to bring back unless a step was shown in this session and the walk-through
    // is unfinished.
    if (!onboarding_.hasPresentedOnboardingThisSession() || onboarding_.hasSeenOnboarding()) {
        return;
    }
    if (liveActivityID && onboarding_.isOnboardingContentID(*liveActivityID)) {
        return;
    }
    onboarding_.presentResumedStep();
}

// Priority 10 is neutral: 10 gives 0, 15 gives 0.5, 5 gives -0.5, and 30 would give 2 but is held
// at 1. Dividing by 10.0 keeps the fraction that integer division would lose.
double NotchEventCoordinator::preferenceWeight(int priority)
{
    return std::clamp((priority - 10) / 10.0, -1.0, 1.0);
}

void NotchEventCoordinator::applyPriorityPreferences()
{
    if (!priorityEngine_ || !contentPriority_) {
        return;
    }
    using Key = NotchContentPriority::Key;
    priorityEngine_->setUserPreferenceWeights({
        {ModuleID::timer, preferenceWeight(contentPriority_(Key::timer))},
        {ModuleID::calendar, preferenceWeight(contentPriority_(Key::calendar))},
        {ModuleID::storage, preferenceWeight(contentPriority_(Key::trayActive))},
    });
    // The winner on show was picked under the old weights, so it is asked for again. The sink may
    // be absent even when the engine is there.
    if (candidates_) {
        candidates_->presentWinner(scheduler_.wallNow());
    }
}

} // namespace larkspire
