#pragma once

// Battery levels keyed by normalised identifier (addresses, serial numbers)
// and by normalised product name. A merge never lowers a value: a device
// known to several sources, or with several cells, keeps the highest level.

#include <QHash>
#include <QList>
#include <QString>

namespace larkspire {

struct PmsetAccessoryBatteryEntry {
    QString normalizedName;
    // As the tool printed it.
    qint64 level = 0;

    bool operator==(const PmsetAccessoryBatteryEntry&) const = default;
};

struct BluetoothBatteryTables {
    QHash<QString, int> addresses;
    QHash<QString, int> names;

    // Keeps the larger of the stored and the new value; empty keys are skipped.
    static void raise(QHash<QString, int>& table, const QString& key, int level);
    static void mergeBatteryLevels(QHash<QString, int>& into, const QHash<QString, int>& from);
    // Levels clamped to 0...100; gives back the entries whose name was new to the table.
    static QList<PmsetAccessoryBatteryEntry> mergePmsetEntries(
        const QList<PmsetAccessoryBatteryEntry>& entries, QHash<QString, int>& names);

    void merge(const BluetoothBatteryTables& other);
};

} // namespace larkspire
