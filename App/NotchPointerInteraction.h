#pragma once

// The notch window's pointer interaction, assembled: the hover-and-press host
// over the view model and the notch settings, the swipe listener, and the
// window input that feeds both from the window's events. Whether the pointer
// is still over the notch is judged from the polled position only while the
// window has not heard it leave. Created with the
// notch window and destroyed before it, so no delayed pointer action outlives
// the window.

#include "App/NotchWindowPointerPresence.h"
#include "Shared/Gestures/NotchViewModelPointerHost.h"
#include "Shared/Gestures/NotchViewModelSwipeListener.h"
#include "Shared/Gestures/NotchWindowPointerInput.h"

#include <QRectF>
#include <QWindow>

#include <functional>
#include <optional>

namespace larkspire {

class MotionPreferences;
class NotchViewModel;
class NotchSettingsProviding;
class NotificationCenter;
class Scheduler;

class NotchPointerInteraction {
public:
    struct Dependencies {
        QWindow& window;
        NotchViewModel& viewModel;
        const NotchSettingsProviding& settings;
        Scheduler& scheduler;
        NotificationCenter& notifications;
        const MotionPreferences& motion;
        std::function<std::optional<QRectF>()> activeNotchScreenRect;
        // Whether a window point lies on the view beside the notch.
        std::function<bool(QPointF)> isOverAccessory = {};
        // The notch's context menu is open.
        std::function<bool()> isMenuOpen = {};
        // Under XWayland the polled pointer position stays on the notch once the
        // pointer has gone on to a Wayland window: there the window's own crossing
        // events say whether it left. Under X11 the polled position is the
        // server's own, while a busy program may hear a crossing of its resized
        // window that the pointer never made.
        bool judgesPointerByCrossings = false;
    };

    explicit NotchPointerInteraction(Dependencies dependencies);

    const NotchWindowPointerInput& input() const { return input_; }
    const NotchWindowPointerPresence& presence() const { return presence_; }

private:
    // Before the host, which asks it.
    NotchWindowPointerPresence presence_;
    NotchViewModelPointerHost host_;
    NotchViewModelSwipeListener swipeListener_;
    NotchWindowPointerInput input_;
};

} // namespace larkspire
