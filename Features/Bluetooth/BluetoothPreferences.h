#pragma once

// The Bluetooth preferences domain of another system, decoded from its
// property list (size and depth capped): its "DeviceCache" of paired devices
// and its "CoreBluetoothCache", each a dictionary of dictionaries. Read only.

#include "BluetoothBatteryTables.h"

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace larkspire {

class BluetoothPreferences {
public:
    // None when the bytes are no property list, or not a dictionary.
    static std::optional<BluetoothPreferences> decode(const QByteArray& bytes);

    // None when the domain has no such dictionary.
    std::optional<QVariantMap> deviceCache() const { return dictionary(QStringLiteral("DeviceCache")); }
    std::optional<QVariantMap> coreBluetoothCache() const { return dictionary(QStringLiteral("CoreBluetoothCache")); }

    // Every entry's level under its key, its identifiers and its name.
    BluetoothBatteryTables collectBatteryLevels() const;
    // The largest level of the entries that match the address, or that carry the name (ignoring case).
    std::optional<int> batteryLevelForAddress(const QString& address) const;
    std::optional<int> batteryLevelForName(const QString& name) const;

private:
    explicit BluetoothPreferences(QVariantMap domain) : domain_(std::move(domain)) { }
    std::optional<QVariantMap> dictionary(const QString& key) const;

    QVariantMap domain_;
};

} // namespace larkspire
