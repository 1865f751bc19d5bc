/*
 * Merges three sources, logind and two screen saver services, into one lock state. A report from
 * any of them is only a prompt: reportLockState() reads all three afresh and emits the combined
 * value. Session activity bypasses this and is forwarded from logind unchanged.
 */
#include "Platform/Linux/SessionLockMonitoringService.h"

namespace larkspire {

SessionLockMonitoringService::SessionLockMonitoringService(
    QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : LockScreenMonitoring(parent),
      logind_(std::move(systemBus)),
      freedesktopScreenSaver_(sessionBus, ScreenSaverActivityWatcher::freedesktop()),
      gnomeScreenSaver_(sessionBus, ScreenSaverActivityWatcher::gnome())
{
    connect(&logind_, &LogindSessionLockWatcher::lockStateReported, this, [this] { reportLockState(); });
    connect(&logind_, &LogindSessionLockWatcher::sessionActivityReported, this,
        &LockScreenMonitoring::sessionActiveChanged);
    for (ScreenSaverActivityWatcher* screenSaver : {&freedesktopScreenSaver_, &gnomeScreenSaver_}) {
        connect(screenSaver, &ScreenSaverActivityWatcher::activityReported, this, [this] { reportLockState(); });
    }
}

void SessionLockMonitoringService::startMonitoring()
{
    logind_.start();
    freedesktopScreenSaver_.start();
    gnomeScreenSaver_.start();
}

void SessionLockMonitoringService::stopMonitoring()
{
    logind_.stop();
    freedesktopScreenSaver_.stop();
    gnomeScreenSaver_.stop();
}

// When a screen saver ends while logind still says locked, the result stays true. The same value
// may be emitted several times in a row, so receivers must tolerate repeats.
void SessionLockMonitoringService::reportLockState()
{
    Q_EMIT lockStateChanged(logind_.isLocked() || freedesktopScreenSaver_.isActive() || gnomeScreenSaver_.isActive());
}

} // namespace larkspire
