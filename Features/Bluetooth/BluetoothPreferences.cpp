/*
 * Answers battery questions from a decoded preferences dictionary. decode turns the bytes into one
 * map, and the lookups read its device cache through dictionary, which treats a value of another
 * type like a missing key. The address and name lookups share largestMatching and differ in the
 * test they pass it, while collectBatteryLevels files the levels into tables for later use.
 * Nothing here changes the map after decoding.
 */
#include "BluetoothPreferences.h"

#include "BluetoothBatteryValues.h"
#include "BluetoothIdentity.h"

#include "Core/Data/PropertyListDecoder.h"

namespace larkspire {

namespace {

// "Name" when it is text, else "DeviceName" when it is text.
std::optional<QString> entryName(const QVariantMap& entry)
{
    // A missing key gives an invalid QVariant, which fails the type test and moves on to the next
    // key. An empty text passes the test, so an empty "Name" is returned and "DeviceName" is not
    // tried.
    for (const char* key : {"Name", "DeviceName"}) {
        const QVariant value = entry.value(QLatin1String(key));
        if (value.typeId() == QMetaType::QString) {
            return value.toString();
        }
    }
    return std::nullopt;
}

// Several cache entries can match one device, so the result doesn't depend on their order: entries
// at 40 and 70 give 70. None means no cache, no match, or no match with a level.
template <typename Matches> std::optional<int> largestMatching(const std::optional<QVariantMap>& cache, Matches matches)
{
    if (!cache) {
        return std::nullopt;
    }
    std::optional<int> result;
    for (auto it = cache->cbegin(); it != cache->cend(); ++it) {
        if (it->typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const QVariantMap entry = it->toMap();
        if (!matches(it.key(), entry)) {
            continue;
        }
        if (const auto level = BluetoothBatteryValues::extractBatteryPercentage(entry)) {
            const int clamped = BluetoothBatteryValues::clampLevel(*level);
            // The first level found stands in for the missing result, so std::max then compares it
            // with itself.
            result = std::max(result.value_or(clamped), clamped);
        }
    }
    return result;
}

} // namespace

std::optional<BluetoothPreferences> BluetoothPreferences::decode(const QByteArray& bytes)
{
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(bytes);
    if (!decoded || decoded->typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return BluetoothPreferences(decoded->toMap());
}

std::optional<QVariantMap> BluetoothPreferences::dictionary(const QString& key) const
{
    const QVariant value = domain_.value(key);
    if (value.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return value.toMap();
}

BluetoothBatteryTables BluetoothPreferences::collectBatteryLevels() const
{
    BluetoothBatteryTables tables;
    const std::optional<QVariantMap> cache = deviceCache();
    if (!cache) {
        return tables;
    }
    for (auto it = cache->cbegin(); it != cache->cend(); ++it) {
        if (it->typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const QVariantMap entry = it->toMap();
        const auto level = BluetoothBatteryValues::extractBatteryPercentage(entry);
        if (!level) {
            continue;
        }
        const int clamped = BluetoothBatteryValues::clampLevel(*level);
        // One entry's level is filed under its cache key and also under the identifiers found
        // inside its payload, so a lookup can succeed with either form.
        BluetoothBatteryTables::raise(
            tables.addresses, BluetoothIdentity::normalizedIdentifierOfText(it.key()), clamped);
        for (const QString& identifier : BluetoothBatteryValues::identifiersFromDeviceCachePayload(entry)) {
            BluetoothBatteryTables::raise(tables.addresses, identifier, clamped);
        }
        if (const auto name = entryName(entry)) {
            BluetoothBatteryTables::raise(tables.names, BluetoothIdentity::normalizeProductName(*name), clamped);
        }
    }
    return tables;
}

std::optional<int> BluetoothPreferences::batteryLevelForAddress(const QString& address) const
{
    // An address that normalizes to nothing identifies no device, so it ends here before the cache
    // is scanned.
    const QString identifier = BluetoothIdentity::normalizedIdentifierOfText(address);
    if (identifier.isEmpty()) {
        return std::nullopt;
    }
    return largestMatching(deviceCache(), [&identifier](const QString& key, const QVariantMap& entry) {
        return BluetoothIdentity::matchesBluetoothIdentifier(identifier, key, entry);
    });
}

std::optional<int> BluetoothPreferences::batteryLevelForName(const QString& name) const
{
    if (name.isEmpty()) {
        return std::nullopt;
    }
    // Compares the whole name as written apart from case, without the product name normalization
    // that collectBatteryLevels applies to its name table.
    return largestMatching(deviceCache(), [&name](const QString&, const QVariantMap& entry) {
        const auto found = entryName(entry);
        return found && found->compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace larkspire
