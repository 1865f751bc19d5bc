/*
 * Turns a folder of small text attributes into one power reading. Each read() walks the supply
 * folders afresh in name order and keeps no state but the root path. Attributes pass through one
 * text helper, which the number and level helpers build on, so a missing file simply becomes a
 * missing value. External power is gathered over the whole walk and joined to the battery only at
 * the end.
 */
#include "Platform/Linux/SysfsPowerSupplyReader.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// Attribute files hold one short line; anything longer is not what the kernel writes.
constexpr qint64 supplyAttributeLimit = 64;

QString supplyAttribute(const QDir& supply, const char* name)
{
    QFile file(supply.filePath(QLatin1String(name)));
    // An attribute that cannot be opened reads as empty text, which parses as no number and
    // matches no type.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.read(supplyAttributeLimit)).trimmed();
}

std::optional<qint64> number(const QDir& supply, const char* name)
{
    bool ok = false;
    const qint64 value = supplyAttribute(supply, name).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// capacity, else energy or charge now over full.
std::optional<int> level(const QDir& supply)
{
    if (const auto capacity = number(supply, "capacity")) {
        // The clamp keeps a capacity of 104 at 100, so the level stays a percentage.
        return static_cast<int>(std::clamp<qint64>(*capacity, 0, 100));
    }
    for (const auto& [now, full] : {std::pair {"energy_now", "energy_full"}, std::pair {"charge_now", "charge_full"}}) {
        const auto current = number(supply, now);
        const auto maximum = number(supply, full);
        // Both files of a pair must parse, and a full value below 1 is refused, which also rules
        // out dividing by zero.
        if (current && maximum && *maximum >= 1) {
            // Rounds down: 2999 of 4000 is 74.975 and gives 74, so 100 means really full.
            const double percent = std::trunc(double(*current) / double(*maximum) * 100.0);
            return static_cast<int>(std::clamp(percent, 0.0, 100.0));
        }
    }
    return std::nullopt;
}

} // namespace

SysfsPowerSupplyReader::SysfsPowerSupplyReader(QString root) : root_(std::move(root))
{
}

std::optional<PowerSourceReading> SysfsPowerSupplyReader::read() const
{
    const QDir root(root_);
    if (!root.exists() || !root.isReadable()) {
        return std::nullopt;
    }
    bool externalPower = false;
    std::optional<PowerSourceReading> battery;
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QDir supply(root.filePath(name));
        if (supplyAttribute(supply, "scope") == u"Device") {
            continue;
        }
        const QString type = supplyAttribute(supply, "type");
        if (type == u"Mains" || type == u"USB" || type == u"Wireless") {
            // A missing or unparsable "online" compares unequal to 1 and counts as offline.
            externalPower = externalPower || number(supply, "online") == 1;
        } else if (type == u"Battery" && !battery && number(supply, "present").value_or(1) != 0) {
            // A battery without a level leaves `battery` empty, so the next one by name gets its
            // turn.
            if (const auto charge = level(supply)) {
                battery = PowerSourceReading {false, *charge, supplyAttribute(supply, "status") == u"Charging"};
            }
        }
    }
    if (!battery) {
        return PowerSourceReading::withoutBattery(externalPower);
    }
    // Set after the loop because a supply such as "USB" sorts after "BAT0".
    battery->onACPower = externalPower;
    return battery;
}

} // namespace larkspire
