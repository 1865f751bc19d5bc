/*
 * Turns changes of the manager's three values into on and off events. A change only schedules
 * decide(), which then reads all three together, so an identifier and a name that arrive one after
 * the other count as one change. The last announced state and mode decide whether anything is
 * published.
 */
#include "FocusService.h"

#include "DoNotDisturbManager.h"

namespace larkspire {

FocusService::FocusService(DoNotDisturbManager& manager, Scheduler& scheduler)
    : manager_(manager), scheduler_(scheduler)
{
}

void FocusService::start()
{
    // A second start would add the subscriptions again.
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    manager_.startMonitoring();
    constexpr SubscribeOptions changesOnly {.dropFirst = true};
    subscriptions_.add(manager_.active.subscribe(nullptr, [this](const bool&) { stateChanged(); }, changesOnly));
    subscriptions_.add(
        manager_.modeIdentifier.subscribe(nullptr, [this](const QString&) { stateChanged(); }, changesOnly));
    subscriptions_.add(manager_.modeName.subscribe(nullptr, [this](const QString&) { stateChanged(); }, changesOnly));
}

void FocusService::stop()
{
    isStarted_ = false;
    pendingFallback_.cancel();
    debounce_.cancel();
    manager_.stopMonitoring();
    subscriptions_.clear();
    // Forgotten, so that a restart while Focus stays on announces it again.
    lastActiveState_.reset();
    lastModeType_.reset();
}

void FocusService::stateChanged()
{
    debounce_ = scheduler_.schedule(debounceInterval, [this] { decide(); });
}

void FocusService::decide()
{
    const bool isActive = manager_.active.value();
    const QString identifier = manager_.modeIdentifier.value();
    const QString name = manager_.modeName.value();
    const FocusModeType mode = FocusModes::resolve(identifier, name);
    // Active without identity: a mode already announced stands, otherwise the grace period starts.
    if (isActive && identifier.isEmpty() && name.isEmpty()) {
        if (lastActiveState_ != true) {
            schedulePendingFallback();
        }
        return;
    }
    pendingFallback_.cancel();
    if (isActive) {
        emitFocusOn(mode);
        return;
    }
    // Off is published only after an on. A Focus without identity that ends after 0.3 s has its
    // fallback cancelled here and is never announced.
    if (lastActiveState_ == true) {
        lastActiveState_ = false;
        lastModeType_ = mode;
        publish(FocusEvent::off(mode));
    }
}

void FocusService::emitFocusOn(FocusModeType mode)
{
    if (lastActiveState_ == true && lastModeType_ == mode) {
        return;
    }
    lastActiveState_ = true;
    lastModeType_ = mode;
    publish(FocusEvent::on(mode));
}

void FocusService::publish(const FocusEvent& event)
{
    if (onEvent) {
        onEvent(event);
    }
}

void FocusService::schedulePendingFallback()
{
    // A running wait is kept, so further changes without identity don't push the deadline back.
    if (pendingFallback_.isPending()) {
        return;
    }
    pendingFallback_ = scheduler_.schedule(metadataGracePeriod, [this] {
        // Focus may have ended within the last 50 ms, before decide() could cancel this task.
        if (manager_.active.value()) {
            emitFocusOn(FocusModeType::doNotDisturb);
        }
    });
}

} // namespace larkspire
