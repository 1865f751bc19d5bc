/*
 * Decides from the view model's current state alone; the hidden test comes first, so it wins over
 * what expanded content allows.
 */
#include "Shared/Gestures/NotchSwipeGesturePolicy.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

bool NotchSwipeGesturePolicy::isEnabled(const NotchViewModel& viewModel)
{
    if (viewModel.isActivityPresentationHidden() && !viewModel.isLocked()
        && viewModel.notchModel().temporaryNotificationContent == nullptr) {
        return false;
    }
    if (!viewModel.isDisplayingExpandedLiveActivity()) {
        return true;
    }
    const NotchContentPointer content = viewModel.displayedContent();
    // Expanded with no content to ask counts as allowed.
    return !content || content->allowsSwipeGesturesWhileExpanded();
}

} // namespace larkspire
