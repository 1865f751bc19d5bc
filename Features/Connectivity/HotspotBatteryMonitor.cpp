/*
 * Carries the battery level from the session's callback to the main thread. receiveDevices picks a
 * level and queues it to this object's thread, where the level is published and the callback is
 * called. Both sides share the atomic browsing flag, which is checked when a report arrives and
 * again when the queued step runs.
 */
#include "HotspotBatteryMonitor.h"

#include <QMetaObject>
#include <QPointer>

namespace larkspire {

HotspotBatteryMonitor::HotspotBatteryMonitor(RemoteHotspotSession* session, QObject* parent)
    : QObject(parent), session_(session)
{
    if (session_) {
        session_->setDevicesHandler([this](const QList<std::optional<int>>& devices) { receiveDevices(devices); });
    }
}

HotspotBatteryMonitor::~HotspotBatteryMonitor()
{
    // Stopping comes first: with the flag down, a report that arrives before the handler is
    // removed is dropped.
    setBrowsing(false);
    if (session_) {
        session_->setDevicesHandler({});
    }
}

void HotspotBatteryMonitor::setBrowsing(bool browsing)
{
    // exchange stores the new state and returns the old one in a single step, so a repeated
    // request does not reach the session. Without a session the flag stays false.
    if (!session_ || isBrowsing_.exchange(browsing) == browsing) {
        return;
    }
    if (browsing) {
        session_->startBrowsing();
    } else {
        session_->stopBrowsing();
    }
}

void HotspotBatteryMonitor::resetBatteryLevel()
{
    // Goes through the same queue as the levels, so a level queued earlier is set first and then
    // cleared.
    QMetaObject::invokeMethod(this, [this] { currentBatteryLevel.set(std::nullopt); }, Qt::QueuedConnection);
}

std::optional<int> HotspotBatteryMonitor::firstUsableLevel(const QList<std::optional<int>>& devices)
{
    for (const std::optional<int>& level : devices) {
        // A level of 0 counts as not given: none, 0, 55, 80 yields 55.
        if (level && *level >= 1) {
            return level;
        }
    }
    return std::nullopt;
}

void HotspotBatteryMonitor::receiveDevices(const QList<std::optional<int>>& devices)
{
    if (!isBrowsing_.load()) {
        return;
    }
    const std::optional<int> level = firstUsableLevel(devices);
    // A report without a usable level leaves the last published one in place.
    if (!level) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, value = *level] {
            // A report already on its way when browsing stopped publishes nothing.
            if (!isBrowsing_.load()) {
                return;
            }
            currentBatteryLevel.set(value);
            if (onBatteryLevelChange) {
                onBatteryLevelChange(value);
            }
        },
        Qt::QueuedConnection);
}

} // namespace larkspire
