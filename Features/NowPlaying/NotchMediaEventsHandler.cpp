/*
 * Decides when the now-playing live activity is shown in the notch and when it is hidden. Playback
 * events, the end of an expansion, the pause timer and a poll of the frontmost application all
 * lead to the same show and hide steps, mostly through syncNowPlayingPlaybackState. An expanded
 * activity is not hidden by a stop or the pause timer: the reason is kept in deferredHide_ and
 * settled when handleExpansionChange reports the collapse. isNowPlayingHiddenForPauseTimer
 * remembers that the timer hid a paused session, so it is not timed again.
 */
#include "NotchMediaEventsHandler.h"

#include "NowPlayingNotchContent.h"
#include "NowPlayingNotchPresentation.h"
#include "NowPlayingViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QPointer>

#include <algorithm>

namespace larkspire {

// The presentation must already have a view model, as it is dereferenced here, and all the
// references must outlive this object.
NotchMediaEventsHandler::NotchMediaEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings,
    NowPlayingNotchPresentation& presentation, Scheduler& scheduler, ActiveApplicationSource& activeApplications,
    QObject* parent)
    : QObject(parent),
      notchViewModel_(notchViewModel),
      settings_(settings),
      presentation_(presentation),
      nowPlaying_(*presentation.viewModel()),
      scheduler_(scheduler),
      activeApplications_(activeApplications)
{
    connect(&nowPlaying_, &NowPlayingViewModel::snapshotChanged, this, [this] {
        // Acts only when session and poll disagree: a session without a poll starts one, a poll
        // without a session is cancelled. Other snapshot changes leave the running poll alone.
        if (nowPlaying_.hasActiveSession() != frontmostPoll_.isPending()) {
            pollFrontmostApplication();
        }
    });
    pollFrontmostApplication();
}

bool NotchMediaEventsHandler::isLiveActivityEnabled() const
{
    return settings_.mediaAndFiles().isNowPlayingLiveActivityEnabled.value();
}

bool NotchMediaEventsHandler::isPauseTimerEnabled() const
{
    return settings_.mediaAndFiles().isNowPlayingPauseHideTimerEnabled.value();
}

bool NotchMediaEventsHandler::isCloseAtFocusEnabled() const
{
    return settings_.application().isCloseAtFocusLiveActivityEnabled.value();
}

bool NotchMediaEventsHandler::isExpandedNowPlayingVisible() const
{
    const NotchModel& model = notchViewModel_.notchModel();
    return model.liveActivityContent && model.liveActivityContent->id() == NowPlayingNotchContent::contentID()
        && model.isLiveActivityExpanded;
}

bool NotchMediaEventsHandler::isPlayingApplication(const std::optional<ActiveApplication>& application) const
{
    const std::optional<NowPlayingSnapshot>& snapshot = nowPlaying_.snapshot.value();
    if (!application || !snapshot || !snapshot->playbackSource) {
        return false;
    }
    const NowPlayingPlaybackSource& source = *snapshot->playbackSource;
    const std::optional<QString> identifier = source.preferredBundleIdentifier();
    if (identifier && application->applicationId && *identifier == *application->applicationId) {
        return true;
    }
    // Used when the identifiers are missing or differ. The process id has to be above 0, so a
    // source without one matches no application.
    return source.processIdentifier.value_or(0) > 0 && source.processIdentifier == application->processId;
}

void NotchMediaEventsHandler::hide()
{
    notchViewModel_.send(NotchState::hideLiveActivity(NowPlayingNotchContent::contentID()));
}

void NotchMediaEventsHandler::cancelDeferredNowPlayingHide()
{
    deferredHide_.reset();
    pauseHide_.cancel();
}

void NotchMediaEventsHandler::handleNowPlaying(const NowPlayingEvent& event)
{
    switch (event.kind) {
    case NowPlayingEvent::Kind::started:
        cancelDeferredNowPlayingHide();
        isNowPlayingHiddenForPauseTimer = false;
        if (isLiveActivityEnabled()) {
            showNowPlayingLiveActivity();
            // A session that starts paused is shown first, and this call then starts its pause
            // timer.
            syncNowPlayingPlaybackState();
        }
        return;
    case NowPlayingEvent::Kind::stopped:
        pauseHide_.cancel();
        isNowPlayingHiddenForPauseTimer = false;
        if (isExpandedNowPlayingVisible()) {
            // The view the user has open stays; handleExpansionChange hides it after the collapse
            // unless a session is active again.
            deferredHide_ = DeferredHide::stopped;
        } else {
            deferredHide_.reset();
            hide();
        }
        return;
    case NowPlayingEvent::Kind::playbackStateChanged:
        if (!isLiveActivityEnabled()) {
            cancelDeferredNowPlayingHide();
        } else if (event.isPlaying) {
            cancelDeferredNowPlayingHide();
            isNowPlayingHiddenForPauseTimer = false;
            showNowPlayingLiveActivity();
        } else {
            syncNowPlayingPlaybackState();
        }
        return;
    }
}

// Brings the activity in line with settings and playback. Playing, or paused with the pause timer
// off, shows it; paused with the timer on starts the countdown anew, unless the timer has already
// hidden it.
void NotchMediaEventsHandler::syncNowPlayingPlaybackState()
{
    if (!isLiveActivityEnabled()) {
        cancelDeferredNowPlayingHide();
        return;
    }
    if (!nowPlaying_.hasActiveSession()) {
        cancelDeferredNowPlayingHide();
        isNowPlayingHiddenForPauseTimer = false;
        return;
    }
    if (nowPlaying_.isPlaying() || !isPauseTimerEnabled()) {
        cancelDeferredNowPlayingHide();
        isNowPlayingHiddenForPauseTimer = false;
        showNowPlayingLiveActivity();
        return;
    }
    if (!isNowPlayingHiddenForPauseTimer) {
        scheduleNowPlayingPauseHide();
    }
}

void NotchMediaEventsHandler::showNowPlayingLiveActivity()
{
    if (!nowPlaying_.hasActiveSession()) {
        return;
    }
    // While the player itself is in front the activity is withheld; the frontmost poll calls for
    // it again when another application takes over.
    if (isCloseAtFocusEnabled() && isPlayingApplication(activeApplications_.activeApplication())) {
        return;
    }
    notchViewModel_.send(
        NotchState::showLiveActivity(std::make_shared<NowPlayingNotchContent>(presentation_, settings_.defaults())));
}

void NotchMediaEventsHandler::handleExpansionChange(bool isExpanded)
{
    if (!deferredHide_ || isExpanded) {
        return;
    }
    const DeferredHide reason = *deferredHide_;
    deferredHide_.reset();
    // The session may have come back during the expansion, so it is checked again before hiding.
    if (reason == DeferredHide::stopped) {
        if (!nowPlaying_.hasActiveSession()) {
            hide();
        }
        return;
    }
    // Settings and playback may have changed since the timer ran out, so the hide is carried out
    // only if the timer is still enabled and playback is still paused.
    if (!isPauseTimerEnabled()) {
        isNowPlayingHiddenForPauseTimer = false;
        showNowPlayingLiveActivity();
    } else if (nowPlaying_.isPlaying()) {
        isNowPlayingHiddenForPauseTimer = false;
    } else {
        hideNowPlayingForPauseTimer();
    }
}

void NotchMediaEventsHandler::scheduleNowPlayingPauseHide()
{
    pauseHide_.cancel();
    // Kept within 1 to 5 s: a stored 0 waits 1 s and a stored 30 waits 5 s.
    const double delay = double(std::clamp<qint64>(settings_.mediaAndFiles().nowPlayingPauseHideDelay.value(), 1, 5));
    pauseHide_ = scheduler_.schedule(delay, [weak = QPointer(this)] {
        NotchMediaEventsHandler* handler = weak.data();
        // Checked when the timer fires, since the setting, the session or playback may have
        // changed during the wait.
        if (!handler || !handler->isPauseTimerEnabled() || !handler->nowPlaying_.hasActiveSession()
            || handler->nowPlaying_.isPlaying()) {
            return;
        }
        if (handler->isExpandedNowPlayingVisible()) {
            handler->deferredHide_ = DeferredHide::pauseTimer;
        } else {
            handler->hideNowPlayingForPauseTimer();
        }
    });
}

void NotchMediaEventsHandler::hideNowPlayingForPauseTimer()
{
    pauseHide_.cancel();
    deferredHide_.reset();
    // Keeps later syncs from starting the countdown again. Playback, a new or ended session, or a
    // sync with the timer turned off clears it.
    isNowPlayingHiddenForPauseTimer = true;
    hide();
}

void NotchMediaEventsHandler::pollFrontmostApplication()
{
    // Nothing is asked while nothing plays: the program stays at rest.
    if (!nowPlaying_.hasActiveSession()) {
        frontmostPoll_.cancel();
        return;
    }
    std::optional<ActiveApplication> current = activeApplications_.activeApplication();
    // The outer optional is empty until the first poll, so that one is handled as a change even if
    // no application is active.
    if (!lastFrontmost_ || *lastFrontmost_ != current) {
        lastFrontmost_ = current;
        handleFrontmostApplicationChange(current);
    }
    // Each poll schedules the next one, so the chain ends by itself once the session is over.
    frontmostPoll_ = scheduler_.schedule(frontmostPollInterval, [weak = QPointer(this)] {
        if (weak) {
            weak->pollFrontmostApplication();
        }
    });
}

void NotchMediaEventsHandler::handleFrontmostApplicationChange(const std::optional<ActiveApplication>& application)
{
    const std::optional<NowPlayingSnapshot>& snapshot = nowPlaying_.snapshot.value();
    if (!isLiveActivityEnabled() || !snapshot || !snapshot->playbackSource) {
        return;
    }
    if (isCloseAtFocusEnabled() && isPlayingApplication(application)) {
        // The pause flag is not set here, so this hide is not taken for one by the timer and the
        // activity can return when the player leaves the front.
        deferredHide_.reset();
        pauseHide_.cancel();
        hide();
        return;
    }
    syncNowPlayingPlaybackState();
}

} // namespace larkspire
