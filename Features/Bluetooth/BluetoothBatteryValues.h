#pragma once

// Battery levels as the system's records write them: integers, fractions,
// "85%" texts, under many keys. Integers and texts with a percent sign are
// percentages (an accessory at 1 % reads 1, not full); a floating-point
// number of at most 1, or a text of one without a percent sign, is a fraction
// of full. Values that are not finite or do not fit are no level.

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace larkspire::BluetoothBatteryValues {

std::optional<qint64> convertToBatteryPercentage(const QVariant& value);
// The largest level of a preferences device-cache entry (negative ones too);
// its services' "BatteryPercentages" only when no battery key holds one.
std::optional<qint64> extractBatteryPercentage(const QVariantMap& entry);
// The largest non-negative level of a profiler device; any key with
// "battery" in it only when no battery key holds one.
std::optional<qint64> extractSystemProfilerBatteryPercentage(const QVariantMap& properties);
// The normalised identifiers of a preferences device-cache entry, each once.
QStringList identifiersFromDeviceCachePayload(const QVariantMap& entry);
// 0...100.
int clampLevel(qint64 level);

} // namespace larkspire::BluetoothBatteryValues
