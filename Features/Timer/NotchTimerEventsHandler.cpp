/*
 * Decides whether the Clock timer's item stands in the notch. Timer events go straight to
 * handleTimer, which reads the settings and view models anew and sends a hide, a show or nothing.
 * A change of frontmost application either hides the item directly or passes through handleTimer
 * as an update. The snapshot subscription drives a self-renewing poll that compares the frontmost
 * application with lastFrontmost_ and ends when the snapshot goes.
 */
#include "NotchTimerEventsHandler.h"

#include "ClockAppOpener.h"
#include "LocalTimerViewModel.h"
#include "TimerNotchContent.h"
#include "TimerViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Platform/ActiveApplicationSource.h"

#include <QPointer>

namespace larkspire {

namespace {

std::optional<QString> frontmostApplicationID(ActiveApplicationSource& source)
{
    // Empty both when no application is active and when the active one carries no ID.
    const std::optional<ActiveApplication> active = source.activeApplication();
    return active ? active->applicationId : std::nullopt;
}

} // namespace

NotchTimerEventsHandler::NotchTimerEventsHandler(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    // Settles the item for the present state, because the poll started below reacts only to later
    // changes of the frontmost application.
    handleFrontmostApplicationChange();
    subscriptions_.add(dependencies_.timerViewModel.snapshot.subscribe(this,
        [this](const std::optional<ClockTimerSnapshot>& shown) { followFrontmostApplication(shown.has_value()); }));
}

NotchTimerEventsHandler::~NotchTimerEventsHandler() = default;

bool NotchTimerEventsHandler::isClockAppFrontmost() const
{
    return frontmostApplicationID(dependencies_.activeApplications) == ClockAppOpener::clockApplicationID();
}

bool NotchTimerEventsHandler::isLocalTimerInUse() const
{
    // Any state but stopped counts, so a paused local timer still holds the Clock item back.
    return dependencies_.localTimerViewModel.state.value() != LocalTimerState::stopped;
}

void NotchTimerEventsHandler::handleTimer(TimerEvent event)
{
    NotchViewModel& notch = dependencies_.notchViewModel;
    // Handled ahead of the other checks, so a stop hides the item even while the local timer is in
    // use or the switch is off.
    if (event == TimerEvent::stopped) {
        notch.send(NotchState::hideLiveActivity(TimerNotchContent::clockContentID()));
        return;
    }
    if (isLocalTimerInUse()) {
        return;
    }
    SettingsViewModel& settings = dependencies_.settingsViewModel;
    if (!settings.mediaAndFiles().isTimerLiveActivityEnabled.value()) {
        notch.send(NotchState::hideLiveActivity(TimerNotchContent::clockContentID()));
        return;
    }
    if (!dependencies_.timerViewModel.snapshot.value()) {
        return;
    }
    if (settings.application().isCloseAtFocusLiveActivityEnabled.value() && isClockAppFrontmost()) {
        notch.send(NotchState::hideLiveActivity(TimerNotchContent::clockContentID()));
        return;
    }
    // Started and updated take the same path: each sends newly made content under the same content
    // ID.
    notch.send(NotchState::showLiveActivity(std::make_shared<TimerNotchContent>(TimerNotchContent::clockContentID(),
        TimerSource::system(dependencies_.timerViewModel), settings.defaults(), &settings,
        dependencies_.openClockApp)));
}

void NotchTimerEventsHandler::handleFrontmostApplicationChange()
{
    SettingsViewModel& settings = dependencies_.settingsViewModel;
    if (!settings.mediaAndFiles().isTimerLiveActivityEnabled.value() || !dependencies_.timerViewModel.snapshot.value()
        || isLocalTimerInUse()) {
        return;
    }
    if (settings.application().isCloseAtFocusLiveActivityEnabled.value() && isClockAppFrontmost()) {
        dependencies_.notchViewModel.send(NotchState::hideLiveActivity(TimerNotchContent::clockContentID()));
        return;
    }
    handleTimer(TimerEvent::updated);
}

void NotchTimerEventsHandler::followFrontmostApplication(bool hasSnapshot)
{
    if (!hasSnapshot) {
        frontmostPoll_.cancel();
        return;
    }
    // Every snapshot change lands here. A poll already pending keeps its due time and its
    // baseline, so frequent updates can't keep pushing the check back.
    if (!frontmostPoll_.isPending()) {
        lastFrontmost_ = frontmostApplicationID(dependencies_.activeApplications);
        scheduleFrontmostPoll();
    }
}

void NotchTimerEventsHandler::scheduleFrontmostPoll()
{
    // Each schedule covers a single check. The weak pointer turns a task that outlives the handler
    // into a no-op.
    frontmostPoll_ = dependencies_.scheduler.schedule(frontmostApplicationInterval, [weak = QPointer(this)] {
        if (weak) {
            weak->pollFrontmostApplication();
        }
    });
}

void NotchTimerEventsHandler::pollFrontmostApplication()
{
    const std::optional<QString> frontmost = frontmostApplicationID(dependencies_.activeApplications);
    if (frontmost != lastFrontmost_) {
        lastFrontmost_ = frontmost;
        handleFrontmostApplicationChange();
    }
    // Renews the poll only while a snapshot exists; a later snapshot starts it again through
    // followFrontmostApplication.
    if (dependencies_.timerViewModel.snapshot.value()) {
        scheduleFrontmostPoll();
    }
}

} // namespace larkspire
