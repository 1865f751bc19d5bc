/*
 * Answers the platform's Bluetooth interfaces from public fields that a test sets. Each call reads
 * the field as it is at that moment, so an edit is seen at the next read, but listeners hear of it
 * only when the test calls change(). FakeBluetoothPlatform builds the fakes, passes the directory
 * and the registry on to the service and keeps plain pointers to them, valid for as long as their
 * new owner lives.
 */
#pragma once

// A Bluetooth system a test describes: the adapter's power, the paired
// devices and the records of another system, each changed at will.

#include "Platform/AccessoryBatteryRegistry.h"
#include "Platform/BluetoothDeviceDirectory.h"
#include "Platform/BluetoothPlatformServices.h"
#include "Platform/BluetoothSystemRecords.h"

namespace larkspire::testing {

class FakeBluetoothDeviceDirectory final : public BluetoothDeviceDirectory {
    Q_OBJECT
public:
    void start() override { isStarted = true; }
    bool isPoweredOn() const override { return poweredOn; }
    // An empty list means no paired devices; nullopt means there is no list at all.
    std::optional<QList<BluetoothDeviceRecord>> pairedDevices() const override { return devices; }
    void change() { Q_EMIT devicesChanged(); }

    bool isStarted = false;
    bool poweredOn = true;
    std::optional<QList<BluetoothDeviceRecord>> devices = QList<BluetoothDeviceRecord> {};
};

class FakeAccessoryBatteryRegistry final : public AccessoryBatteryRegistry {
public:
    QList<AccessoryBatteryReading> read() const override { return readings; }
    QList<AccessoryBatteryReading> readings;
};

// The outputs start as nullopt, so a source says nothing until a test gives it a text.
class FakeBluetoothSystemRecords final : public BluetoothSystemRecords {
public:
    std::optional<QByteArray> preferencesDomain() const override { return preferences; }
    std::optional<QByteArray> accessoryBatteryToolOutput() const override { return pmset; }
    std::optional<QByteArray> systemProfilerOutput() const override { return profiler; }

    std::optional<QByteArray> preferences;
    std::optional<QByteArray> pmset;
    std::optional<QByteArray> profiler;
};

// Hands out its fakes once; the test keeps pointers to them.
struct FakeBluetoothPlatform {
    FakeBluetoothDeviceDirectory* directory = nullptr;
    FakeAccessoryBatteryRegistry* registry = nullptr;
    // Shared, not handed over, so the test can still set the outputs after make().
    std::shared_ptr<FakeBluetoothSystemRecords> records = std::make_shared<FakeBluetoothSystemRecords>();
    // What the directory lists when it is made.
    std::optional<QList<BluetoothDeviceRecord>> initialDevices = QList<BluetoothDeviceRecord> {};

    // Has to run before directory or registry is used. A second call points both at new fakes,
    // while the records stay the same object.
    BluetoothPlatformServices make()
    {
        auto madeDirectory = std::make_unique<FakeBluetoothDeviceDirectory>();
        madeDirectory->devices = initialDevices;
        auto madeRegistry = std::make_unique<FakeAccessoryBatteryRegistry>();
        // Taken before the move below, which leaves the unique pointers empty.
        directory = madeDirectory.get();
        registry = madeRegistry.get();
        return {std::move(madeDirectory), std::move(madeRegistry), records};
    }
};

// A connected audio device (it offers the audio sink service).
inline BluetoothDeviceRecord headset(const QString& identity, std::optional<QString> name,
    std::optional<QString> address, std::optional<int> battery = std::nullopt)
{
    BluetoothDeviceRecord record;
    record.identity = identity;
    record.name = std::move(name);
    record.address = std::move(address);
    record.isConnected = true;
    // This service marks the record as an audio device; a test that needs another kind clears the
    // list.
    record.serviceUUIDs = {QStringLiteral("0000110b-0000-1000-8000-00805f9b34fb")};
    record.batteryPercentage = battery;
    return record;
}

} // namespace larkspire::testing
