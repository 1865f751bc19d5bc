#pragma once

// Keeps notification windows off screen on X11: while hiding, each child of
// the root window that is mapped (MapNotify), or already was when hiding
// began, with the window type
// _NET_WM_WINDOW_TYPE_NOTIFICATION is moved to (32000, 32000), beyond every
// screen (positions are 16-bit), and moved there again whenever the server
// places it back (ConfigureNotify). The root's structure events come on a
// connection of our own, opened on the first hide. Without X11 it is
// unavailable.

#include "Platform/NotificationWindowHider.h"

#include <QObject>
#include <QSet>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace larkspire {

class X11NotificationWindowHider final : public QObject, public NotificationWindowHider {
    Q_OBJECT
public:
    static constexpr int offScreenPosition = 32000;

    explicit X11NotificationWindowHider(QObject* parent = nullptr);
    ~X11NotificationWindowHider() override;

    bool isAvailable() const override;
    void setHiding(bool hiding) override;

private:
    bool openConnection();
    void drainEvents();
    void hideMappedNotifications();
    void hideIfNotification(unsigned int window);
    void moveOffScreen(unsigned int window);
    unsigned int internAtom(const char* name) const;

    xcb_connection_t* connection_ = nullptr;
    unsigned int root_ = 0;
    unsigned int windowTypeAtom_ = 0;
    unsigned int notificationTypeAtom_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The notification windows seen mapped, until they are destroyed.
    QSet<unsigned int> notificationWindows_;
    bool isHiding_ = false;
};

} // namespace larkspire
