#pragma once

// Turns each lock event into the notch's lock flag and the lock activity:
// `started` sets the flag and shows "lockScreen" in the chosen style (or hides
// it, with the switch off); `stopped` clears the flag and hides it. Main
// thread only.

#include "Core/LockScreen/LockScreenEvent.h"

namespace larkspire {

class LockScreenFeatureSettingsStore;
class LockScreenManager;
class NotchViewModel;

class NotchLockScreenEventsHandler {
public:
    NotchLockScreenEventsHandler(
        NotchViewModel& notchViewModel, LockScreenManager& manager, LockScreenFeatureSettingsStore& settings);

    void handleLockScreenEvent(LockScreenEvent event);
    // The lock activity again, in the current style, where it is the one shown.
    void refreshShownStyle();

private:
    void show();

    NotchViewModel& notchViewModel_;
    LockScreenManager& manager_;
    LockScreenFeatureSettingsStore& settings_;
};

} // namespace larkspire
