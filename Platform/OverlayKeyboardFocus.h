#pragma once

// The keyboard for the notch window, which the window manager never focuses by
// itself: a panel that is driven from the keyboard takes it while it shows.

namespace larkspire {

class OverlayKeyboardFocus {
public:
    virtual ~OverlayKeyboardFocus() = default;
    // False when there is no window to take it, or the desktop will not give it.
    virtual bool take() = 0;
    // Lets the keyboard go without hiding or restacking the window.
    virtual void release() = 0;
    // Whether one of this program's windows has the keyboard now.
    virtual bool isActive() const = 0;

protected:
    OverlayKeyboardFocus() = default;
    OverlayKeyboardFocus(const OverlayKeyboardFocus&) = default;
    OverlayKeyboardFocus& operator=(const OverlayKeyboardFocus&) = default;
};

} // namespace larkspire
