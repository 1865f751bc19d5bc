#pragma once

// The screen's lock state on the Linux desktop: locked while logind counts our
// session locked or a screen saver service of the session bus is active.
// Desktops signal the lock in one of these ways or in several.

#include "Platform/Linux/LogindSessionLockWatcher.h"
#include "Platform/Linux/ScreenSaverActivityWatcher.h"
#include "Platform/LockScreenMonitoring.h"

#include <QDBusConnection>

namespace larkspire {

class SessionLockMonitoringService final : public LockScreenMonitoring {
    Q_OBJECT
public:
    SessionLockMonitoringService(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);

    void startMonitoring() override;
    void stopMonitoring() override;

private:
    void reportLockState();

    LogindSessionLockWatcher logind_;
    ScreenSaverActivityWatcher freedesktopScreenSaver_;
    ScreenSaverActivityWatcher gnomeScreenSaver_;
};

} // namespace larkspire
