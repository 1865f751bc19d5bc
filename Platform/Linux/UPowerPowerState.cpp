/*
 * Merges UPower's property maps into a few remembered values and derives a power reading from them
 * on request. Both apply methods pass each property through one filter that stores it only if it
 * is present, of the exact type and different, so a partial map leaves the other values as they
 * were.
 */
#include "Platform/Linux/UPowerPowerState.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

template <typename T> bool take(const QVariantMap& properties, const QString& name, QMetaType::Type type, T& into)
{
    const auto found = properties.constFind(name);
    if (found == properties.cend() || found->typeId() != type) {
        return false;
    }
    const T value = found->value<T>();
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    if (value == into) {
        return false;
    }
    into = value;
    return true;
}

} // namespace

bool UPowerPowerState::applyManager(const QVariantMap& properties)
{
    return take(properties, QStringLiteral("OnBattery"), QMetaType::Bool, onBattery_);
}

bool UPowerPowerState::applyDevice(const QVariantMap& properties)
{
    // Each result is kept apart because joining the calls with || would skip the later properties
    // after the first change.
    const bool percentage = take(properties, QStringLiteral("Percentage"), QMetaType::Double, percentage_);
    const bool state = take(properties, QStringLiteral("State"), QMetaType::UInt, state_);
    const bool present = take(properties, QStringLiteral("IsPresent"), QMetaType::Bool, isPresent_);
    return percentage || state || present;
}

PowerSourceReading UPowerPowerState::reading() const
{
    if (!isPresent_) {
        return PowerSourceReading::withoutBattery(!onBattery_);
    }
    // 99.9 truncates to 99, and 100.4 to 100.
    const double level = std::clamp(std::trunc(percentage_), 0.0, 100.0);
    return {!onBattery_, static_cast<int>(level), state_ == chargingState};
}

} // namespace larkspire
