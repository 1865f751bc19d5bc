#pragma once

// The one object that knows which Bluetooth audio devices are connected:
// `connectedDevices` (at most one entry per device, tracked by the system's
// own identity of the device, so a device without a name or an address
// never flaps) and `lastConnectedDevice` (the device just added, or the
// list's last one after a battery refresh). Every assignment is published,
// repeats included.
//
// It starts once the system gives its first list of devices (never under UI
// tests, where only a switched-on poll tracks): a first scan, then the
// system's change reports (each checked half a second later) and a poll
// every 6 seconds while polling is on. Each new device is appended and
// announced, then the battery levels are collected afresh and put into the
// list, and the device's level is retried 0.4, 0.8 and 1.2 seconds apart
// until one is known. Devices still without a level send the accessory tool
// to run in the background, at most every 5 seconds; the profiler report is
// read through its cache, whose new reports classify the devices again.
// Main thread only.

#include "BluetoothAudioDevice.h"
#include "BluetoothBatteryCollection.h"
#include "BluetoothDeviceTypeDetector.h"
#include "BluetoothSystemProfilerCache.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"
#include "Platform/BluetoothPlatformServices.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <array>
#include <map>
#include <optional>

namespace larkspire {

class BluetoothService final : public QObject {
    Q_OBJECT
public:
    static constexpr double pollingInterval = 6;
    // How late or early a poll may run, so that the loop wakes once for it and other work due then.
    static constexpr double pollingTolerance = 5;
    static constexpr double changeCheckDelay = 0.5;
    static constexpr double pmsetRefreshCooldown = 5;
    static constexpr double systemProfilerMaxAge = 30;
    static constexpr std::array postConnectionBatteryRetryDelays {0.4, 0.8, 1.2};

    BluetoothService(
        BluetoothPlatformServices platform, Scheduler& scheduler, bool startsTracking, QObject* parent = nullptr);
    ~BluetoothService() override;

    Published<std::optional<BluetoothAudioDevice>> lastConnectedDevice {std::nullopt};
    Published<QList<BluetoothAudioDevice>> connectedDevices;

    // The periodic re-check on or off; on only once the system has given a list of devices.
    void setPollingEnabled(bool enabled);
    bool isPolling() const { return poll_.isPending(); }
    bool hasStarted() const { return hasStarted_; }

    // The device list's battery levels afresh from every source.
    void updateBatteryStatuses(bool force);
    void applyConnectedDeviceBatteryLevels(bool triggerPmsetFallback);
    const BluetoothBatteryCollection& batteryCollection() const { return collection_; }
    // Waits for the background runs; for tests.
    void waitForBackgroundWork();

private:
    void handleDevicesChanged();
    void runStartSequence();
    void checkInitialDevices();
    void startPollingForChanges();
    void checkForDeviceChanges();
    void checkForNewlyConnectedDevices();
    void updateConnectedDevices();
    void refreshChangedLevels();
    void batteryRefresh();

    QList<BluetoothDeviceRecord> connectedAudioDevices() const;
    BluetoothAudioDevice createBluetoothAudioDevice(const BluetoothDeviceRecord& record);
    std::optional<int> levelOf(const QString& address, const QString& name) const;
    std::optional<BluetoothPreferences> preferences() const;
    std::optional<QVariantMap> systemProfilerBluetoothDictionary();
    BluetoothDeviceTypeDetector::Records records(
        const std::optional<BluetoothPreferences>& preferences, const std::optional<QVariantMap>& report) const;
    void refreshDetectedDeviceTypes();

    void requestPmsetFallback();
    void handlePmsetFallbackResults(const QList<PmsetAccessoryBatteryEntry>& entries);
    void schedulePostConnectionBatteryRefreshes(const BluetoothAudioDevice& device);
    void scheduleRetry(QUuid id, std::size_t attempt);
    // The device is still listed without a level.
    bool awaitsLevel(QUuid id) const;
    void cancelPostConnectionBatteryRefresh(const BluetoothAudioDevice& device);

    BluetoothPlatformServices platform_;
    Scheduler& scheduler_;
    bool startsTracking_;
    bool hasStarted_ = false;
    BluetoothBatteryCollection collection_;
    QList<PmsetAccessoryBatteryEntry> lastPmsetEntries_;
    bool isPmsetRefreshInFlight_ = false;
    std::optional<double> lastPmsetRefresh_;
    DelayedTask poll_;
    DelayedTask changeCheck_;
    std::map<QUuid, DelayedTask> retries_;
    BluetoothSystemProfilerCache systemProfilerCache_;
    // Last, so that it is joined first.
    SerialQueue pmsetQueue_ {QStringLiteral("com.larkspire.bluetooth.pmset")};
};

} // namespace larkspire
