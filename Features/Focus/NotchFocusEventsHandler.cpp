/*
 * Translates Focus events into commands for the notch, following the settings at the moment of the
 * event. The remembered mode links the two paths: showing a mode sets it, the end of Focus clears
 * it, and the auto-hide form consults it so as not to announce the same mode twice.
 */
#include "NotchFocusEventsHandler.h"

#include "FocusNotchContent.h"

#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Platform/DoNotDisturbSource.h"

#include <QPointer>

namespace larkspire {

NotchFocusEventsHandler::NotchFocusEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings,
    FocusModePresenter& presenter, DoNotDisturbSource& desktop)
    : notchViewModel_(notchViewModel), settings_(settings), presenter_(presenter), desktop_(desktop)
{
}

void NotchFocusEventsHandler::handleFocus(const FocusEvent& event)
{
    if (event.kind == FocusEvent::Kind::off) {
        handleFocusOff(event.mode);
    } else {
        handleFocusOn(event.mode);
    }
}

double NotchFocusEventsHandler::scaled(qint64 seconds) const
{
    // With a scale of 1.5, a setting of 4 seconds gives 6.0.
    return static_cast<double>(seconds) * settings_.temporaryActivityDurationScale();
}

void NotchFocusEventsHandler::handleFocusOff(FocusModeType mode)
{
    // Cleared first, so the same mode is announced again the next time it comes on.
    lastShownFocusMode_.reset();
    const NotchContentPointer& notice = notchViewModel_.notchModel().temporaryNotificationContent;
    // The id check leaves notices of other features alone.
    if (notice && notice->id() == FocusNotchContent::onID()) {
        // The auto-hide form of "focus.on" goes at once.
        notchViewModel_.engine().hideTemporaryNotification();
    }
    // Sent whatever the current settings are, because auto-hide may have been switched since the
    // activity was shown.
    notchViewModel_.send(NotchState::hideLiveActivity(FocusNotchContent::onID()));
    const ConnectivitySettingsStore& connectivity = settings_.connectivity();
    // Comes after the clean-up, so switching this notice off never leaves "focus.on" standing.
    if (!connectivity.isFocusOffTemporaryActivityEnabled.value()) {
        return;
    }
    // The link opens the desktop's notification settings where it has them, else there is none.
    std::function<void()> link;
    if (desktop_.canOpenNotificationSettings()) {
        // The notice can be pressed after the desktop source is gone; the link then does nothing.
        link = [desktop = QPointer(&desktop_)] {
            if (DoNotDisturbSource* source = desktop.data()) {
                source->openNotificationSettings();
            }
        };
    }
    notchViewModel_.send(NotchState::showTemporaryNotification(
        std::make_shared<FocusOffNotchContent>(settings_, mode, presenter_, std::move(link)),
        scaled(connectivity.focusOffTemporaryActivityDuration.value())));
}

void NotchFocusEventsHandler::handleFocusOn(FocusModeType mode)
{
    const ConnectivitySettingsStore& connectivity = settings_.connectivity();
    // Returns without touching the remembered mode, as nothing was shown.
    if (!connectivity.isFocusLiveActivityEnabled.value()) {
        return;
    }
    auto item = std::make_shared<FocusOnNotchContent>(settings_, mode, presenter_);
    if (!connectivity.isFocusOnAutoHideEnabled.value()) {
        // Remembered here too, so that turning auto-hide on later does not announce a mode already
        // on display. This form is sent even for a repeated mode.
        lastShownFocusMode_ = mode;
        notchViewModel_.send(NotchState::showLiveActivity(std::move(item)));
        return;
    }
    if (lastShownFocusMode_ == mode) {
        return;
    }
    lastShownFocusMode_ = mode;
    notchViewModel_.send(NotchState::showTemporaryNotification(
        std::move(item), scaled(connectivity.focusOnTemporaryActivityDuration.value())));
}

} // namespace larkspire
