#pragma once

// The battery levels the kernel publishes for accessories in its
// power-supply folder: supplies of scope "Device" with a capacity, such as the
// HID batteries of Bluetooth mice and keyboards ("hid-<address>-battery"),
// known by the address in their folder name and by their model name.

#include "Platform/AccessoryBatteryRegistry.h"

#include <QString>

namespace larkspire {

class SysfsAccessoryBatteries final : public AccessoryBatteryRegistry {
public:
    explicit SysfsAccessoryBatteries(QString root);

    QList<AccessoryBatteryReading> read() const override;

private:
    QString root_;
};

} // namespace larkspire
