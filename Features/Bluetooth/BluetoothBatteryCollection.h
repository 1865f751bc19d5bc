#pragma once

// The battery levels of Bluetooth accessories, collected from every source
// the system has and merged into two tables, by normalised identifier and by
// normalised product name, keeping the highest level of each. The sources:
// the levels the devices report themselves (BlueZ's battery service), the
// device registry's accessory batteries, the other system's Bluetooth
// preferences and its profiler report, and the entries of the last
// accessory-tool run. Unforced collections run at most every 20 seconds; a
// collection replaces the tables. Main thread only.

#include "BluetoothBatteryTables.h"
#include "BluetoothPreferences.h"

#include "Platform/AccessoryBatteryRegistry.h"
#include "Platform/BluetoothDeviceRecord.h"

#include <QHash>
#include <QList>

#include <optional>

namespace larkspire {

class BluetoothBatteryCollection {
public:
    static constexpr double updateInterval = 20;

    explicit BluetoothBatteryCollection(const AccessoryBatteryRegistry& registry);

    // What a collection reads besides the registry.
    struct Inputs {
        QList<BluetoothDeviceRecord> devices;
        std::optional<BluetoothPreferences> preferences;
        std::optional<QVariantMap> systemProfilerReport;
        QList<PmsetAccessoryBatteryEntry> pmsetEntries;
    };

    // Whether an unforced collection runs now: none ran within the last 20 seconds.
    bool isDue(double now) const { return !lastUpdate_ || now - *lastUpdate_ >= updateInterval; }
    // Replaces the tables with what the sources give now.
    void update(double now, const Inputs& inputs);
    // The device registry's and the profiler's shares of a collection.
    static BluetoothBatteryTables registryLevels(const QList<AccessoryBatteryReading>& readings);
    static BluetoothBatteryTables deviceLevels(const QList<BluetoothDeviceRecord>& devices);
    static BluetoothBatteryTables systemProfilerLevels(const QVariantMap& report);

    std::optional<int> levelForAddress(const QString& address) const;
    std::optional<int> levelForName(const QString& name) const;

    // Adds names that the tables do not hold yet (levels of names held already are left);
    // true when a name was added.
    bool addPmsetEntries(const QList<PmsetAccessoryBatteryEntry>& entries);

    const BluetoothBatteryTables& tables() const { return tables_; }

private:
    const AccessoryBatteryRegistry& registry_;
    BluetoothBatteryTables tables_;
    // The address table as decimal texts, read when the address table lacks a key.
    QHash<QString, QString> batteryStatus_;
    std::optional<double> lastUpdate_;
};

} // namespace larkspire
