#pragma once

// Decides when what plays shows in the notch: the now-playing view model's
// events, the notch's expansion and the active application become show and
// hide commands for the live activity "nowPlaying". A paused track is hidden
// after the pause delay (1 to 5 s) while the pause timer is on; a hide that
// falls while the expanded player is open waits for the notch to collapse;
// with close-at-focus on, the activity is hidden while the playing
// application's window is active (its desktop id, else its process id). While
// something plays the active application is asked every frontmostPollInterval.
// Every setting is read when it is used. Main thread only.

#include "NowPlayingEvent.h"

#include "Foundation/Scheduler.h"
#include "Platform/ActiveApplicationSource.h"

#include <QObject>

#include <optional>

namespace larkspire {

class NotchViewModel;
class NowPlayingNotchPresentation;
class NowPlayingViewModel;
class SettingsViewModel;

class NotchMediaEventsHandler final : public QObject {
    Q_OBJECT
public:
    static constexpr double frontmostPollInterval = 1.0;

    // The activity shows the players over `presentation`, of whose view model it follows the events.
    NotchMediaEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings,
        NowPlayingNotchPresentation& presentation, Scheduler& scheduler, ActiveApplicationSource& activeApplications,
        QObject* parent = nullptr);

    void handleNowPlaying(const NowPlayingEvent& event);
    void handleExpansionChange(bool isExpanded);
    void syncNowPlayingPlaybackState();
    void showNowPlayingLiveActivity();
    void cancelDeferredNowPlayingHide();
    void handleFrontmostApplicationChange(const std::optional<ActiveApplication>& application);

    bool isNowPlayingHiddenForPauseTimer = false;
    // True while a session lasts: the active application is asked every frontmostPollInterval.
    bool isFollowingActiveApplication() const { return frontmostPoll_.isPending(); }

private:
    enum class DeferredHide { stopped, pauseTimer };

    bool isLiveActivityEnabled() const;
    bool isPauseTimerEnabled() const;
    bool isCloseAtFocusEnabled() const;
    bool isExpandedNowPlayingVisible() const;
    bool isPlayingApplication(const std::optional<ActiveApplication>& application) const;
    void hide();
    void hideNowPlayingForPauseTimer();
    void scheduleNowPlayingPauseHide();
    void pollFrontmostApplication();

    NotchViewModel& notchViewModel_;
    SettingsViewModel& settings_;
    NowPlayingNotchPresentation& presentation_;
    NowPlayingViewModel& nowPlaying_;
    Scheduler& scheduler_;
    ActiveApplicationSource& activeApplications_;
    std::optional<DeferredHide> deferredHide_;
    DelayedTask pauseHide_;
    DelayedTask frontmostPoll_;
    std::optional<std::optional<ActiveApplication>> lastFrontmost_;
};

} // namespace larkspire
