#pragma once

// What the desktop can do for an overlay window beyond Qt's window flags:
// keeping it above other windows on every workspace, out of the taskbar and the
// pager, letting pointer input pass through everywhere except one region, and
// showing only what it draws where the desktop cannot show translucency.

#include <QRegion>
#include <QtGlobal>

#include <optional>

class QWindow;

namespace larkspire {

class OverlayWindowSystem {
public:
    virtual ~OverlayWindowSystem() = default;

    // Makes `window` an overlay: above other windows (fullscreen ones included
    // where the desktop allows), on every workspace, out of the taskbar and the
    // pager, never focused by the window manager. Call before it is first shown.
    virtual void prepareOverlay(QWindow& window) = 0;
    // Puts a shown overlay above every other window again (other windows raised
    // later may cover it).
    virtual void raise(QWindow& window) = 0;
    // Only `region` (logical window coordinates) takes pointer input; clicks and
    // the pointer pass through to the windows below everywhere else.
    virtual void setInputRegion(QWindow& window, const QRegion& region) = 0;
    // Where `window` draws (logical window coordinates; empty: nowhere). Without
    // a compositing manager the desktop shows only this part of the window, as
    // its transparent pixels would show black; with one the whole translucent
    // window shows, shadows included. Follows a manager starting or stopping.
    virtual void setDrawnRegion(QWindow& window, const QRegion& region) = 0;
    // Whether the X server is one a Wayland desktop runs for its X11 clients
    // (XWayland). Its desktop takes every click in an overlay's whole window,
    // whatever the input region, and reports nothing of the pointer or the
    // buttons over its own windows.
    virtual bool isNestedInWaylandDesktop() const = 0;

    // Keyboard focus for text typed into an overlay, which the window manager
    // never gives it by itself.
    using WindowId = quint64;
    // The window the desktop reports active; none when no window is.
    virtual std::optional<WindowId> activeWindow() const = 0;
    virtual bool windowExists(WindowId window) const = 0;
    // Asks the window manager to bring `window` to the front and focus it.
    virtual void activateWindow(WindowId window) = 0;
    virtual void takeKeyboardFocus(QWindow& window) = 0;
    // Lets the keyboard focus go without hiding or restacking the window.
    virtual void giveUpKeyboardFocus(QWindow& window) = 0;
};

} // namespace larkspire
