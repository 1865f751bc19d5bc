#pragma once

// No records of another system: Linux keeps neither the preferences domain
// nor the two tools, so every record is absent.

#include "Platform/BluetoothSystemRecords.h"

namespace larkspire {

class InactiveBluetoothSystemRecords final : public BluetoothSystemRecords {
public:
    std::optional<QByteArray> preferencesDomain() const override { return std::nullopt; }
    std::optional<QByteArray> accessoryBatteryToolOutput() const override { return std::nullopt; }
    std::optional<QByteArray> systemProfilerOutput() const override { return std::nullopt; }
};

} // namespace larkspire
