#pragma once

// A device registry that knows no accessory batteries.

#include "Platform/AccessoryBatteryRegistry.h"

namespace larkspire {

class InactiveAccessoryBatteryRegistry final : public AccessoryBatteryRegistry {
public:
    QList<AccessoryBatteryReading> read() const override { return {}; }
};

} // namespace larkspire
