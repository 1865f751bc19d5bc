#pragma once

// The windows the lock screen would put above the system's lock shield: the
// notch overlay (1000 × 1000 points at the top centre of a screen) and the
// full-screen media panel below it. The lock-screen window managers decide;
// the host carries out each decision on the window system. No window is ever
// made the key window: above a lock screen that would take the keystrokes of
// the password. Main thread only.

#include <QRectF>

#include <optional>

namespace larkspire {

class LockScreenWindowHost {
public:
    enum class Window { notchOverlay, mediaPanel };

    virtual ~LockScreenWindowHost() = default;

    // The frame of the screen the lock-screen windows stand on (desktop
    // coordinates): the built-in display when one is connected, else the
    // primary screen; none without a screen or where nothing can stand above
    // the lock screen.
    virtual std::optional<QRectF> lockScreenFrame() const = 0;

    virtual bool hasWindow(Window window) const = 0;
    virtual bool isWindowVisible(Window window) const = 0;
    // Makes the window when there is none, gives it `frame` when it has
    // another, builds its content anew, moves it into its window space the
    // first time and orders it front.
    virtual void present(Window window, const QRectF& frame) = 0;
    // Gives a visible window `frame` and fresh content.
    virtual void reframe(Window window, const QRectF& frame) = 0;
    virtual void orderOut(Window window) = 0;
    // Orders the window out and lets go of it; the next presentation makes a new one.
    virtual void release(Window window) = 0;

protected:
    LockScreenWindowHost() = default;
    LockScreenWindowHost(const LockScreenWindowHost&) = default;
    LockScreenWindowHost& operator=(const LockScreenWindowHost&) = default;
};

} // namespace larkspire
