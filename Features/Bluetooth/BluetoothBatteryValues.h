#pragma once

// Battery levels as the system's records write them: integers, fractions,
// "85%" texts, under many keys. An integer is a percentage, except 1, which
// the records use for a full battery; a floating-point number of at most 1 is
// a fraction of full, and so is a text of one, with or without its percent
// signs ("1%" and "0.5" read 100 and 50, "85%" reads 85). Values that are not
// finite or do not fit are no level.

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
