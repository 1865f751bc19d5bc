#pragma once

// Whether the notch's dismiss-and-restore gestures (mouse drag and trackpad
// swipe) are on at all: off over fullscreen while only live activities are
// hidden, off while the file tray is expanded, and while the home pages are
// expanded only when they page sideways (a vertical pager needs the vertical
// travel itself).

namespace larkspire {

class NotchViewModel;

class NotchSwipeGesturePolicy {
public:
    NotchSwipeGesturePolicy() = delete;

    static bool isEnabled(const NotchViewModel& viewModel, bool homePagesScrollVertically);
};

} // namespace larkspire
