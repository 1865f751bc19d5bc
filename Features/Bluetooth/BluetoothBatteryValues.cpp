/*
 * Reads battery levels out of loosely typed records. Both extract functions try a fixed list of
 * keys, pass each value through convertToBatteryPercentage and take the largest; they turn to a
 * wider search only when no listed key gave a number. Their results are not clamped, so a text of
 * "250%" comes back as 250, and a caller that needs 0 to 100 applies clampLevel.
 */
#include "BluetoothBatteryValues.h"

#include "BluetoothIdentity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire::BluetoothBatteryValues {

namespace {

std::optional<qint64> fromFloating(double value)
{
    // NaN compares false with both bounds below, so without this check it would reach the cast,
    // whose result would be undefined.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Scaling comes before truncation: 0.856 becomes 85.6 and then 85, while 1.5 is over the limit
    // for fractions and gives 1. Negative numbers are scaled too, so -0.5 gives -50.
    const double percent = std::trunc(value <= 1.0 ? value * 100.0 : value);
    // Within what a 64-bit integer holds exactly.
    if (percent < -9.2e18 || percent > 9.2e18) {
        return std::nullopt;
    }
    return static_cast<qint64>(percent);
}

// The records write a full battery as the fraction 1 as often as the percentage 100.
qint64 fromInteger(qint64 value)
{
    return value == 1 ? 100 : value;
}

std::optional<qint64> largest(const std::vector<qint64>& values)
{
    // For an empty range max_element returns the end iterator, which must not be dereferenced.
    if (values.empty()) {
        return std::nullopt;
    }
    return *std::max_element(values.begin(), values.end());
}

} // namespace

std::optional<qint64> convertToBatteryPercentage(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return fromInteger(value.toLongLong());
    // Property lists give their integers as unsigned long.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const qulonglong unsignedValue = value.toULongLong();
        // Larger values do not fit the signed type, and the cast below would turn them negative.
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return fromInteger(qint64(unsignedValue));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromFloating(value.toDouble());
    // Texts follow the floating-point rules even when they hold a whole number. "85 %" loses its
    // sign, then its space, and reads 85; an empty text fails to parse and is no level.
    case QMetaType::QString: {
        QString text = value.toString();
        text.remove(u'%');
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        return ok ? fromFloating(number) : std::nullopt;
    }
    // Booleans end here, so a flag that is true is not taken for a full battery.
    default:
        return std::nullopt;
    }
}

std::optional<qint64> extractBatteryPercentage(const QVariantMap& entry)
{
    std::vector<qint64> values;
    for (const char* key : {"BatteryPercent", "BatteryPercentCase", "BatteryPercentLeft", "BatteryPercentRight",
             "BatteryPercentSingle", "BatteryPercentCombined", "BatteryPercentMain", "device_batteryLevelLeft",
             "device_batteryLevelRight", "device_batteryLevelMain", "Left Battery Level", "Right Battery Level"}) {
        const auto found = entry.constFind(QLatin1String(key));
        if (found == entry.cend()) {
            continue;
        }
        if (const auto level = convertToBatteryPercentage(*found)) {
            values.push_back(*level);
        }
    }
    const QVariant services = entry.value(QStringLiteral("Services"));
    if (values.empty() && services.typeId() == QMetaType::QVariantList) {
        for (const QVariant& service : services.toList()) {
            // toMap gives an empty map for a value it cannot convert, so this lookup may run ahead
            // of the type check; the percentages are then invalid and the service is skipped.
            const QVariant percentages = service.toMap().value(QStringLiteral("BatteryPercentages"));
            if (service.typeId() != QMetaType::QVariantMap || percentages.typeId() != QMetaType::QVariantMap) {
                continue;
            }
            for (const QVariant& value : percentages.toMap()) {
                if (const auto level = convertToBatteryPercentage(value)) {
                    values.push_back(*level);
                }
            }
        }
    }
    return largest(values);
}

std::optional<qint64> extractSystemProfilerBatteryPercentage(const QVariantMap& properties)
{
    std::vector<qint64> values;
    for (const char* key :
        {"device_batteryLevelCase", "device_batteryLevelLeft", "device_batteryLevelRight", "device_batteryLevelMain",
            "device_batteryLevel", "device_batteryLevelCombined", "device_batteryPercentCombined", "Left Battery Level",
            "Right Battery Level", "Battery Level", "BatteryPercent"}) {
        const auto found = properties.constFind(QLatin1String(key));
        if (found == properties.cend()) {
            continue;
        }
        if (const auto level = convertToBatteryPercentage(*found)) {
            values.push_back(*level);
        }
    }
    if (values.empty()) {
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            // The match ignores case and takes in keys that hold no level; a text such as "Good"
            // does not convert and adds nothing.
            if (!it.key().toLower().contains(u"battery")) {
                continue;
            }
            if (const auto level = convertToBatteryPercentage(it.value())) {
                values.push_back(*level);
            }
        }
    }
    // Negative levels are dropped only after the wider search was decided on. A listed key holding
    // -1 therefore keeps that search from running, and if it was the only value the result is no
    // level.
    std::erase_if(values, [](qint64 level) { return level < 0; });
    return largest(values);
}

QStringList identifiersFromDeviceCachePayload(const QVariantMap& entry)
{
    QStringList identifiers;
    for (const char* key : {"DeviceAddress", "Address", "BD_ADDR", "SerialNumber"}) {
        const auto found = BluetoothIdentity::normalizeBluetoothIdentifier(entry.value(QLatin1String(key)));
        // Compared after normalising, so one address written in two styles that normalise alike is
        // listed once, at the place of the first key that held it.
        if (found && !identifiers.contains(*found)) {
            identifiers.append(*found);
        }
    }
    return identifiers;
}

int clampLevel(qint64 level)
{
    // The clamp works on 64 bits, before the narrowing: 4294967346 becomes 100, where narrowing
    // first would leave 50.
    return static_cast<int>(std::clamp<qint64>(level, 0, 100));
}

} // namespace larkspire::BluetoothBatteryValues
