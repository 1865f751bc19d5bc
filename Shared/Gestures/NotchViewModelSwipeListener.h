#pragma once

// Hands the dismiss-and-restore gestures to the notch view model: a swipe up
// dismisses the shown content, a swipe down restores the content dismissed
// last (while the screen is locked it only ends the stretch), and the stretch
// feedback follows the gesture.

#include "Shared/Gestures/SwipeGestureListener.h"

namespace larkspire {

class NotchViewModel;

class NotchViewModelSwipeListener final : public SwipeGestureListener {
public:
    explicit NotchViewModelSwipeListener(NotchViewModel& viewModel) : viewModel_(viewModel) { }

    void swipeStretchChanged(SwipeInteraction interaction, double progress) override;
    void swipeStretchReset() override;
    void swipeUp() override;
    void swipeDown() override;

private:
    NotchViewModel& viewModel_;
};

} // namespace larkspire
