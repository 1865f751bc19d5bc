#pragma once

// The records another system keeps of its Bluetooth accessories, as raw
// bytes for the feature's own readers: the Bluetooth preferences domain (a
// property list holding "DeviceCache" and "CoreBluetoothCache"), the output
// of its power tool's accessory list ("pmset -g accps") and of its system
// profiler's Bluetooth report ("system_profiler SPBluetoothDataType -json").
// Each is absent where the system keeps no such record. The two tools may
// block: they are run off the main thread.

#include <QByteArray>

#include <optional>

namespace larkspire {

class BluetoothSystemRecords {
public:
    virtual ~BluetoothSystemRecords() = default;

    virtual std::optional<QByteArray> preferencesDomain() const = 0;
    // Standard output of a run that exited with status 0 within the time limit.
    virtual std::optional<QByteArray> accessoryBatteryToolOutput() const = 0;
    virtual std::optional<QByteArray> systemProfilerOutput() const = 0;

protected:
    BluetoothSystemRecords() = default;
    BluetoothSystemRecords(const BluetoothSystemRecords&) = default;
    BluetoothSystemRecords& operator=(const BluetoothSystemRecords&) = default;
};

} // namespace larkspire
