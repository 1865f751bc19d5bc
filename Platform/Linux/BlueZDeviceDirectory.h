#pragma once

// The Bluetooth devices through BlueZ on the system bus: the objects of its
// object manager (GetManagedObjects), followed through InterfacesAdded,
// InterfacesRemoved and PropertiesChanged from BlueZ's own name. A device is
// listed while it is paired or connected, by object path; its battery level
// is its Battery1 Percentage; the adapter is on while an Adapter1 is Powered.
// Where BlueZ does not run there is no list, and nothing is retried until its
// name appears on the bus. Values of the wrong type are left out.

#include "Platform/BluetoothDeviceDirectory.h"
#include "Platform/Linux/DBusObjectManagerMirror.h"

namespace larkspire {

class BlueZDeviceDirectory final : public BluetoothDeviceDirectory {
    Q_OBJECT
public:
    static constexpr int callTimeoutMilliseconds = 5000;
    // Each text of a device is cut to this many characters, and its service list to this many entries.
    static constexpr int maximumTextCharacters = 256;
    static constexpr int maximumServiceUUIDs = 128;

    // The interfaces of one object and their properties.
    using Interfaces = DBusInterfaces;

    explicit BlueZDeviceDirectory(QDBusConnection systemBus, QObject* parent = nullptr);

    void start() override;
    bool isPoweredOn() const override;
    std::optional<QList<BluetoothDeviceRecord>> pairedDevices() const override;

    // The record of a device object; none when it is neither paired nor connected.
    static std::optional<BluetoothDeviceRecord> record(const QString& path, const Interfaces& interfaces);

private:
    DBusObjectManagerMirror mirror_;
};

} // namespace larkspire
