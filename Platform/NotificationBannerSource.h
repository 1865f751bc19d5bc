#pragma once

// The notification banners other programs send to the desktop's notification
// server, seen on their way without taking part: the program that shows them
// is not disturbed, and nothing is answered.
//
// Implementations: DBusMonitorBannerSource (Linux: a monitor of the session
// bus's Notify calls) and InactiveNotificationBannerSource (no server, no banners).

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

struct PostedBanner {
    // The sender's name for itself; may be empty.
    QString appName;
    QString summary;
    // May hold markup.
    QString body;
    // The desktop-file id the sender names for itself; empty when it names none.
    QString desktopEntry;
    // The notification's own icon as sent (a theme icon name, a path or a file URL); empty when it gives none.
    QString icon;
};

struct NotificationServer {
    // The server's own address on the bus.
    QString uniqueName;
    qint64 processId = 0;
};

class NotificationBannerSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The program that shows the desktop's notifications now; none while none runs.
    virtual std::optional<NotificationServer> notificationServer() = 0;
    // Starts seeing the banners sent to `server`, each handed to `onBanner` on
    // the main thread. `onAttached` tells, on the main thread, whether capture
    // began: false, with the reason logged, when the bus refuses. A source that
    // knows at once may answer before attach returns. Ends any earlier capture first.
    virtual void attach(const NotificationServer& server, std::function<void(const PostedBanner&)> onBanner,
        std::function<void(bool attached)> onAttached)
        = 0;
    virtual void detach() = 0;

Q_SIGNALS:
    // A program took over the notifications (`isRunning`), or the one that had them left.
    void notificationServerChanged(bool isRunning);
};

} // namespace larkspire
