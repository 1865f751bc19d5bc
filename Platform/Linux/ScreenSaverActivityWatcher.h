#pragma once

// Follows whether a screen saver service of the session bus is active (for
// GNOME's, whether its lock screen is up): GetActive when watching starts, then
// its ActiveChanged signal. Asking never starts the service, and the service
// leaving the bus counts as inactive.

#include "Platform/Linux/SignalOrderedReadings.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

#include <cstdint>

namespace larkspire {

class ScreenSaverActivityWatcher final : public QObject {
    Q_OBJECT
public:
    struct Service {
        QString name;
        QString path;
        QString interface;
    };
    // The desktop-neutral interface (KDE, Xfce, Cinnamon and others).
    static Service freedesktop();
    static Service gnome();

    ScreenSaverActivityWatcher(QDBusConnection sessionBus, Service service, QObject* parent = nullptr);
    ~ScreenSaverActivityWatcher() override;

    void start();
    void stop();
    bool isActive() const { return isActive_; }

Q_SIGNALS:
    // The state as read at start and after every change the service announces.
    void activityReported();

private Q_SLOTS:
    void handleActiveChanged(bool isActive);

private:
    void readActive();
    void report(bool isActive);
    bool connectActiveChanged(bool connect);

    QDBusConnection bus_;
    Service service_;
    QDBusServiceWatcher ownerWatcher_;
    std::uint64_t generation_ = 0;
    SignalOrderedReadings readings_;
    bool isStarted_ = false;
    bool isActive_ = false;
};

} // namespace larkspire
