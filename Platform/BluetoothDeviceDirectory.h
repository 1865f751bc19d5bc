#pragma once

// The system's Bluetooth devices: whether the adapter is on, and the paired
// devices with their connection state, kept current after start();
// devicesChanged() reports every change the system announces (a device
// connecting or leaving, a battery level, the adapter's power). Main thread only.

#include "Platform/BluetoothDeviceRecord.h"

#include <QList>
#include <QObject>

#include <optional>

namespace larkspire {

class BluetoothDeviceDirectory : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    // True while an adapter is present and powered.
    virtual bool isPoweredOn() const = 0;
    // The paired devices, in the system's order; none while the system gives no list.
    virtual std::optional<QList<BluetoothDeviceRecord>> pairedDevices() const = 0;

Q_SIGNALS:
    void devicesChanged();
};

} // namespace larkspire
