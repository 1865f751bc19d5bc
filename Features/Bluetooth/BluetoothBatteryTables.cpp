/*
 * Builds its merging on one rule, that the higher level wins, so merging the same tables twice or
 * in another order ends in the same levels.
 */
#include "BluetoothBatteryTables.h"

#include "BluetoothBatteryValues.h"

namespace larkspire {

void BluetoothBatteryTables::raise(QHash<QString, int>& table, const QString& key, int level)
{
    if (key.isEmpty()) {
        return;
    }
    const auto found = table.find(key);
    // A missing key takes any level, 0 included, so a known empty battery stays distinct from an
    // unknown one.
    if (found == table.end()) {
        table.insert(key, level);
    } else if (*found < level) {
        *found = level;
    }
}

void BluetoothBatteryTables::mergeBatteryLevels(QHash<QString, int>& into, const QHash<QString, int>& from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        raise(into, it.key(), it.value());
    }
}

QList<PmsetAccessoryBatteryEntry> BluetoothBatteryTables::mergePmsetEntries(
    const QList<PmsetAccessoryBatteryEntry>& entries, QHash<QString, int>& names)
{
    QList<PmsetAccessoryBatteryEntry> added;
    for (const PmsetAccessoryBatteryEntry& entry : entries) {
        const int level = BluetoothBatteryValues::clampLevel(entry.level);
        const auto found = names.find(entry.normalizedName);
        if (found == names.end()) {
            names.insert(entry.normalizedName, level);
            // The entry is given back with its level as printed, not clamped. A later entry of the
            // same name in this call finds the inserted one and can at most raise it.
            added.append(entry);
        } else if (*found < level) {
            *found = level;
        }
    }
    return added;
}

void BluetoothBatteryTables::merge(const BluetoothBatteryTables& other)
{
    mergeBatteryLevels(addresses, other.addresses);
    mergeBatteryLevels(names, other.names);
}

} // namespace larkspire
