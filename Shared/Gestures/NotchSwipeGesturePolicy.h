#pragma once

// Whether the notch's dismiss-and-restore gestures (mouse drag and trackpad
// swipe) are on at all: off over fullscreen while only live activities are
// hidden, and while content is displayed expanded only when that content
// allows them (an expanded view that scrolls or pages vertically needs the
// vertical travel itself).

namespace larkspire {

class NotchViewModel;

class NotchSwipeGesturePolicy {
public:
    NotchSwipeGesturePolicy() = delete;

    static bool isEnabled(const NotchViewModel& viewModel);
};

} // namespace larkspire
