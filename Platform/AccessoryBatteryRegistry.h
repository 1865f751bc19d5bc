#pragma once

// Battery levels the system's device registry publishes for accessories,
// each with the identifiers (addresses, serial numbers) and names it is known
// by. Read afresh on each call; quick enough for the main thread.

#include <QList>
#include <QStringList>

namespace larkspire {

struct AccessoryBatteryReading {
    QStringList identifiers;
    QStringList names;
    // As published; the caller clamps it.
    int level = 0;

    bool operator==(const AccessoryBatteryReading&) const = default;
};

class AccessoryBatteryRegistry {
public:
    virtual ~AccessoryBatteryRegistry() = default;
    virtual QList<AccessoryBatteryReading> read() const = 0;

protected:
    AccessoryBatteryRegistry() = default;
    AccessoryBatteryRegistry(const AccessoryBatteryRegistry&) = default;
    AccessoryBatteryRegistry& operator=(const AccessoryBatteryRegistry&) = default;
};

} // namespace larkspire
