#include "Shared/Gestures/NotchSwipeGesturePolicy.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

bool NotchSwipeGesturePolicy::isEnabled(const NotchViewModel& viewModel, bool homePagesScrollVertically)
{
    if (viewModel.isActivityPresentationHidden() && !viewModel.isLocked()
        && viewModel.notchModel().temporaryNotificationContent == nullptr) {
        return false;
    }
    if (!viewModel.isDisplayingExpandedLiveActivity()) {
        return true;
    }
    const QString id = viewModel.displayedContentID();
    if (id == QLatin1String("tray.active")) {
        return false;
    }
    if (id == QLatin1String("home.active")) {
        return !homePagesScrollVertically;
    }
    return true;
}

} // namespace larkspire
