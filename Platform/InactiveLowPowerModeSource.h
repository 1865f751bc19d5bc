#pragma once

// A power-saving switch that is never on.

#include "Platform/LowPowerModeSource.h"

namespace larkspire {

class InactiveLowPowerModeSource final : public LowPowerModeSource {
    Q_OBJECT
public:
    using LowPowerModeSource::LowPowerModeSource;

    void start() override { }
    bool isLowPowerMode() const override { return false; }
};

} // namespace larkspire
