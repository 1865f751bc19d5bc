/*
 * Translates lock events into calls on the notch view model, always setting the lock flag before
 * sending the activity change. Showing builds a new content object from the current style setting,
 * and a style refresh reuses that same path.
 */
#include "NotchLockScreenEventsHandler.h"

#include "LockScreenFeatureSettingsStore.h"
#include "LockScreenNotchContent.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

NotchLockScreenEventsHandler::NotchLockScreenEventsHandler(
    NotchViewModel& notchViewModel, LockScreenManager& manager, LockScreenFeatureSettingsStore& settings)
    : notchViewModel_(notchViewModel), manager_(manager), settings_(settings)
{
}

void NotchLockScreenEventsHandler::handleLockScreenEvent(LockScreenEvent event)
{
    if (event == LockScreenEvent::stopped) {
        notchViewModel_.setLocked(false);
        notchViewModel_.send(NotchState::hideLiveActivity(LockScreenNotchContent::contentID()));
        return;
    }
    // The flag follows the lock itself, so it is set even when the activity is switched off.
    notchViewModel_.setLocked(true);
    if (!settings_.isLockScreenLiveActivityEnabled.value()) {
        notchViewModel_.send(NotchState::hideLiveActivity(LockScreenNotchContent::contentID()));
        return;
    }
    show();
}

void NotchLockScreenEventsHandler::refreshShownStyle()
{
    const NotchContentPointer& shown = notchViewModel_.notchModel().liveActivityContent;
    // The content keeps the style it was built with, so a new style needs a new object. The id
    // test prevents a refresh from bringing up the activity when another one, or none, is shown.
    if (shown && shown->id() == LockScreenNotchContent::contentID()) {
        show();
    }
}

void NotchLockScreenEventsHandler::show()
{
    notchViewModel_.send(NotchState::showLiveActivity(std::make_shared<LockScreenNotchContent>(
        LockScreenNotchContent::contentID(), manager_, settings_.lockScreenStyle.value())));
}

} // namespace larkspire
