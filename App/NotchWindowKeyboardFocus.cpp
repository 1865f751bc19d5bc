#include "App/NotchWindowKeyboardFocus.h"

#include "App/AppDelegate.h"
#include "App/OverlayPanelWindow.h"
#include "Platform/OverlayWindowSystem.h"

#include <QGuiApplication>

namespace larkspire {

bool NotchWindowKeyboardFocus::take()
{
    AppDelegate* delegate = AppDelegate::current();
    OverlayPanelWindow* window = delegate != nullptr ? delegate->window() : nullptr;
    if (window == nullptr) {
        return false;
    }
    OverlayWindowSystem& overlays = delegate->container().overlayWindowSystem();
    // A Wayland desktop gives the keyboard only to the windows it focuses
    // itself, never to an X11 overlay, whatever the X server is told.
    if (overlays.isNestedInWaylandDesktop()) {
        return false;
    }
    overlays.takeKeyboardFocus(*window);
    return true;
}

void NotchWindowKeyboardFocus::release()
{
    AppDelegate* delegate = AppDelegate::current();
    OverlayPanelWindow* window = delegate != nullptr ? delegate->window() : nullptr;
    if (window != nullptr && QGuiApplication::focusWindow() == window) {
        delegate->container().overlayWindowSystem().giveUpKeyboardFocus(*window);
    }
}

bool NotchWindowKeyboardFocus::isActive() const
{
    return QGuiApplication::focusWindow() != nullptr;
}

} // namespace larkspire
