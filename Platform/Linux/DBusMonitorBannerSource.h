#pragma once

// Banners on Linux: the notification server is the owner of
// org.freedesktop.Notifications on the session bus (a new owner is a server
// launched, no owner a server gone). Capturing uses a libdbus connection of
// its own that becomes a monitor (org.freedesktop.DBus.Monitoring.BecomeMonitor)
// of the Notify calls; a refusal is the failure to attach. The bus drops a
// monitor that sends anything, so its filter takes every message and answers
// none (QtDBus would answer calls). A Notify sent to the name or to the
// server's own address is a banner; each text argument is cut at 128 KiB
// before it is read. The connection is made, set up and read on a thread of
// its own, so attaching never waits on the bus. When the bus ends a capture
// (the bus went away, or it dropped the monitor), the server is reported gone,
// and, once it still answers, there again after a growing wait.

#include "Foundation/RetryBackoff.h"
#include "Platform/NotificationBannerSource.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <memory>

namespace larkspire {

class BannerMonitorConnection;

class DBusMonitorBannerSource final : public NotificationBannerSource {
    Q_OBJECT
public:
    static constexpr qsizetype maximumArgumentBytes = 128 * 1024;

    // `busAddress`: the address of `sessionBus`, for the monitor's own connection.
    DBusMonitorBannerSource(QDBusConnection sessionBus, QString busAddress, QObject* parent = nullptr);
    ~DBusMonitorBannerSource() override;

    std::optional<NotificationServer> notificationServer() override;
    void attach(const NotificationServer& server, std::function<void(const PostedBanner&)> onBanner,
        std::function<void(bool)> onAttached) override;
    void detach() override;

private:
    // Follows the server's name from the first question on, so that nothing is asked of the bus before.
    void followServer();
    void monitorDropped();

    QDBusConnection bus_;
    QString busAddress_;
    QDBusServiceWatcher watcher_;
    bool isFollowingServer_ = false;
    std::unique_ptr<BannerMonitorConnection> monitor_;
    // Counts attaches and detaches, so that the end of a capture since replaced counts for nothing.
    quint64 attachments_ = 0;
    QTimer reannounce_;
    RetryBackoff reannounces_;
    // A capture the bus ended is being taken up again.
    bool isRecovering_ = false;
};

} // namespace larkspire
