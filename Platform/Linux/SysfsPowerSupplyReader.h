#pragma once

// Reads the power state from the kernel's power-supply folder
// (/sys/class/power_supply) where UPower does not answer: external power is on
// while a mains, USB or wireless supply of the system is online; the level and
// the charging flag come from the first battery of the system, by folder name.
// Supplies of peripherals (scope "Device") count for neither. Without a
// battery the reading says there is none; without a readable folder there is
// no reading at all.

#include "Platform/PowerSourceReading.h"

#include <QString>

#include <optional>

namespace larkspire {

class SysfsPowerSupplyReader {
public:
    explicit SysfsPowerSupplyReader(QString root);

    static QString defaultRoot() { return QStringLiteral("/sys/class/power_supply"); }

    std::optional<PowerSourceReading> read() const;

private:
    QString root_;
};

} // namespace larkspire
