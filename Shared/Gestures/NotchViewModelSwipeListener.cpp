/*
 * Each gesture event becomes a direct call on the view model or its engine; only a reference is
 * kept, so the view model must outlive this listener.
 */
#include "Shared/Gestures/NotchViewModelSwipeListener.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

void NotchViewModelSwipeListener::swipeStretchChanged(SwipeInteraction interaction, double progress)
{
    viewModel_.updateSwipeStretch(interaction, progress);
}

void NotchViewModelSwipeListener::swipeStretchReset()
{
    viewModel_.resetSwipeStretch();
}

void NotchViewModelSwipeListener::swipeUp()
{
    viewModel_.dismissActiveContent();
}

void NotchViewModelSwipeListener::swipeDown()
{
    // Returning here keeps the engine from restoring anything.
    if (viewModel_.isLocked()) {
        viewModel_.resetSwipeStretch();
        return;
    }
    viewModel_.engine().restoreDismissedContent();
}

} // namespace larkspire
