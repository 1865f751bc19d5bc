/*
 * Gathers levels from up to five sources into a local set of tables and then moves it into place,
 * so lookups read the last collection plus the names added since by addPmsetEntries. The static
 * helpers turn one source's records into tables, normalising keys with the same functions the
 * lookups use; a change to one side alone would make lookups miss. Merging keeps the higher level,
 * so the order of the sources does not change a level.
 */
#include "BluetoothBatteryCollection.h"

#include "BluetoothBatteryValues.h"
#include "BluetoothIdentity.h"

namespace larkspire {

BluetoothBatteryCollection::BluetoothBatteryCollection(const AccessoryBatteryRegistry& registry) : registry_(registry)
{
}

// Files a reading under each of its identifiers and names, so a device is found by whichever the
// caller holds. Two readings of 40 and 75 that share a name leave 75 under it.
BluetoothBatteryTables BluetoothBatteryCollection::registryLevels(const QList<AccessoryBatteryReading>& readings)
{
    BluetoothBatteryTables tables;
    for (const AccessoryBatteryReading& reading : readings) {
        const int level = BluetoothBatteryValues::clampLevel(reading.level);
        for (const QString& identifier : reading.identifiers) {
            BluetoothBatteryTables::raise(
                tables.addresses, BluetoothIdentity::normalizedIdentifierOfText(identifier), level);
        }
        for (const QString& name : reading.names) {
            BluetoothBatteryTables::raise(tables.names, BluetoothIdentity::normalizeProductName(name), level);
        }
    }
    return tables;
}

BluetoothBatteryTables BluetoothBatteryCollection::deviceLevels(const QList<BluetoothDeviceRecord>& devices)
{
    QList<AccessoryBatteryReading> readings;
    for (const BluetoothDeviceRecord& device : devices) {
        // A record without a percentage is left out rather than counted as 0, which would read as
        // an empty battery.
        if (!device.batteryPercentage) {
            continue;
        }
        AccessoryBatteryReading reading;
        reading.level = *device.batteryPercentage;
        if (device.address) {
            reading.identifiers.append(*device.address);
        }
        if (device.name) {
            reading.names.append(*device.name);
        }
        readings.append(reading);
    }
    // Going through the registry path gives device records the same clamping and key rules.
    return registryLevels(readings);
}

BluetoothBatteryTables BluetoothBatteryCollection::systemProfilerLevels(const QVariantMap& report)
{
    BluetoothBatteryTables tables;
    const QVariant connected = report.value(QStringLiteral("device_connected"));
    if (connected.typeId() != QMetaType::QVariantList) {
        return tables;
    }
    const QVariantList elements = connected.toList();
    // This first pass checks types before any level is recorded, so one malformed element or
    // device entry discards the whole report instead of leaving half of it in the tables.
    for (const QVariant& element : elements) {
        if (element.typeId() != QMetaType::QVariantMap) {
            return {};
        }
        const QVariantMap devices = element.toMap();
        for (const QVariant& properties : devices) {
            if (properties.typeId() != QMetaType::QVariantMap) {
                return {};
            }
        }
    }
    for (const QVariant& element : elements) {
        const QVariantMap devices = element.toMap();
        for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
            const QVariantMap properties = it->toMap();
            const auto level = BluetoothBatteryValues::extractSystemProfilerBatteryPercentage(properties);
            if (!level) {
                continue;
            }
            const int clamped = BluetoothBatteryValues::clampLevel(*level);
            // The map's key serves as the device's name, while its addresses are looked for among
            // the properties.
            BluetoothBatteryTables::raise(tables.names, BluetoothIdentity::normalizeProductName(it.key()), clamped);
            for (const QString& candidate : BluetoothIdentity::profilerAddressCandidates(properties)) {
                BluetoothBatteryTables::raise(
                    tables.addresses, BluetoothIdentity::normalizedIdentifierOfText(candidate), clamped);
            }
        }
    }
    return tables;
}

void BluetoothBatteryCollection::update(double now, const Inputs& inputs)
{
    BluetoothBatteryTables collected = deviceLevels(inputs.devices);
    collected.merge(registryLevels(registry_.read()));
    if (inputs.preferences) {
        collected.merge(inputs.preferences->collectBatteryLevels());
    }
    if (inputs.systemProfilerReport) {
        collected.merge(systemProfilerLevels(*inputs.systemProfilerReport));
    }
    // These entries carry a name but no address, so they can only add to the name table.
    BluetoothBatteryTables::mergePmsetEntries(inputs.pmsetEntries, collected.names);
    // The text copy is rebuilt from collected, so this has to come before collected is moved from.
    batteryStatus_.clear();
    for (auto it = collected.addresses.cbegin(); it != collected.addresses.cend(); ++it) {
        batteryStatus_.insert(it.key(), QString::number(BluetoothBatteryValues::clampLevel(it.value())));
    }
    tables_ = std::move(collected);
    // Set even when the sources gave nothing, so an empty collection also holds back the next
    // unforced one for the full interval.
    lastUpdate_ = now;
}

std::optional<int> BluetoothBatteryCollection::levelForAddress(const QString& address) const
{
    const QString key = BluetoothIdentity::normalizedIdentifierOfText(address);
    // raise keeps empty keys out of the address table, so an address that normalises to nothing
    // cannot have a level.
    if (key.isEmpty()) {
        return std::nullopt;
    }
    if (const auto found = tables_.addresses.constFind(key); found != tables_.addresses.cend()) {
        return BluetoothBatteryValues::clampLevel(*found);
    }
    if (const auto text = batteryStatus_.constFind(key); text != batteryStatus_.cend()) {
        bool ok = false;
        const qint64 level = text->toLongLong(&ok);
        // toLongLong gives 0 for a text it cannot parse; without this check that would pass for an
        // empty battery.
        if (ok) {
            return BluetoothBatteryValues::clampLevel(level);
        }
    }
    return std::nullopt;
}

std::optional<int> BluetoothBatteryCollection::levelForName(const QString& name) const
{
    const QString key = BluetoothIdentity::normalizeProductName(name.trimmed());
    if (key.isEmpty()) {
        return std::nullopt;
    }
    const auto found = tables_.names.constFind(key);
    if (found == tables_.names.cend()) {
        return std::nullopt;
    }
    return BluetoothBatteryValues::clampLevel(*found);
}

// The merge runs on a copy, so when no entry brings a new name the stored table stays untouched.
// lastUpdate_ is not changed, so adding names does not put off the next collection.
bool BluetoothBatteryCollection::addPmsetEntries(const QList<PmsetAccessoryBatteryEntry>& entries)
{
    QHash<QString, int> names = tables_.names;
    if (BluetoothBatteryTables::mergePmsetEntries(entries, names).isEmpty()) {
        return false;
    }
    tables_.names = std::move(names);
    return true;
}

} // namespace larkspire
