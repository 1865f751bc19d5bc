#pragma once

// Finds a window that holds a whole screen above an overlay without anyone
// announcing it: another client's override-redirect window, mapped and
// covering the screen, which is how X screen lockers draw (i3lock, xsecurelock,
// slock, xscreensaver). Raising an overlay above one would show the notch over
// the lock screen, so the stacking guard leaves such a window on top.

#include <QList>
#include <QRect>

struct _XDisplay;

namespace larkspire {

class X11ScreenCover {
public:
    using WindowId = unsigned long;

    // Whether one of the windows above `overlay` in `stack` (the root window's
    // children, bottom to top) covers `screen` (device pixels) as a locker
    // does; windows in `own` are this program's and never count.
    static bool isAbove(_XDisplay* display, const QList<WindowId>& stack, WindowId overlay, const QRect& screen,
        const QList<WindowId>& own);
};

} // namespace larkspire
