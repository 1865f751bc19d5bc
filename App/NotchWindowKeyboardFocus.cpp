#include "App/NotchWindowKeyboardFocus.h"

#include "App/AppDelegate.h"
#include "App/OverlayPanelWindow.h"

#include <QGuiApplication>

namespace larkspire {

bool NotchWindowKeyboardFocus::take()
{
    AppDelegate* delegate = AppDelegate::current();
    OverlayPanelWindow* window = delegate != nullptr ? delegate->window() : nullptr;
    if (window == nullptr) {
        return false;
    }
    delegate->container().overlayWindowSystem().takeKeyboardFocus(*window);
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
