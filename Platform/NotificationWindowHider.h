#pragma once

// Keeps the desktop's own notification windows off screen while hiding is on:
// each one is moved away as it appears. Windows moved stay where they went.
//
// Implementations: X11NotificationWindowHider (windows of the type
// _NET_WM_WINDOW_TYPE_NOTIFICATION) and InactiveNotificationWindowHider
// (unavailable: hides nothing).

namespace larkspire {

class NotificationWindowHider {
public:
    virtual ~NotificationWindowHider() = default;
    // False where the window system lets no window be moved (no X11).
    virtual bool isAvailable() const = 0;
    virtual void setHiding(bool hiding) = 0;

protected:
    NotificationWindowHider() = default;
    NotificationWindowHider(const NotificationWindowHider&) = default;
    NotificationWindowHider& operator=(const NotificationWindowHider&) = default;
};

} // namespace larkspire
