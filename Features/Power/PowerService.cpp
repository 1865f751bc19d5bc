/*
 * Copies platform readings into published properties and forwards them to a single change handler.
 * The constructor connects its slots before starting the sources, so a reading reported during
 * start() is not missed.
 */
#include "PowerService.h"

#include <algorithm>

namespace larkspire {

PowerService::PowerService(PowerPlatformServices platform, bool startMonitoring, QObject* parent)
    : QObject(parent), platform_(std::move(platform))
{
    // Leaves the sources unconnected and unstarted; updatePowerState() can still be called
    // directly.
    if (!startMonitoring) {
        return;
    }
    connect(platform_.powerSources.get(), &PowerSourceMonitor::readingReported, this, &PowerService::updatePowerState);
    // A power-source change also refreshes the power-saving mode.
    connect(platform_.powerSources.get(), &PowerSourceMonitor::readingReported, this,
        [this] { isLowPowerMode_.set(platform_.lowPowerMode->isLowPowerMode()); });
    connect(platform_.lowPowerMode.get(), &LowPowerModeSource::changed, this,
        [this] { isLowPowerMode_.set(platform_.lowPowerMode->isLowPowerMode()); });
    platform_.powerSources->start();
    platform_.lowPowerMode->start();
    // Sets the initial mode without waiting for a change signal.
    isLowPowerMode_.set(platform_.lowPowerMode->isLowPowerMode());
}

PowerService::~PowerService() = default;

void PowerService::updatePowerState(const PowerSourceReading& reading)
{
    onACPower_.set(reading.onACPower);
    // A reported 104 becomes 100, and -1 becomes 0.
    batteryLevel_.set(std::clamp(reading.batteryLevel, 0, 100));
    isCharging_.set(reading.isCharging);
    hasBattery_.set(reading.hasBattery);
    hasReading_ = true;
    // Runs last, so a handler that queries the service finds the whole reading in place and
    // hasReading() already true.
    if (handler_) {
        handler_(onACPower_.value(), batteryLevel_.value(), hasBattery_.value());
    }
}

} // namespace larkspire
