/*
 * Turns the power-supply folders under a root into battery readings for accessories. read() scans
 * afresh on each call, keeps supplies of scope "Device" with a numeric capacity, and gathers what
 * identifies each one from its folder name and attribute files.
 */
#include "Platform/Linux/SysfsAccessoryBatteries.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace larkspire {

namespace {

constexpr qint64 accessoryAttributeLimit = 128;

// A file that cannot be opened gives the same empty string as an empty one, so callers treat both
// as a missing attribute. Trimming removes the line end, without which the comparison with
// "Device" would fail.
QString accessoryAttribute(const QDir& supply, const char* name)
{
    QFile file(supply.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.read(accessoryAttributeLimit)).trimmed();
}

} // namespace

SysfsAccessoryBatteries::SysfsAccessoryBatteries(QString root) : root_(std::move(root))
{
}

QList<AccessoryBatteryReading> SysfsAccessoryBatteries::read() const
{
    // Matches six pairs of hex digits joined by colons and captures the address alone.
    static const QRegularExpression hidName(QStringLiteral("^hid-([0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5})-battery$"));
    QList<AccessoryBatteryReading> readings;
    const QDir root(root_);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir supply(root.filePath(name));
        if (accessoryAttribute(supply, "scope") != u"Device") {
            continue;
        }
        bool ok = false;
        const int level = accessoryAttribute(supply, "capacity").toInt(&ok);
        // An empty string is no number either, so a supply without a capacity is left out and not
        // reported as 0.
        if (!ok) {
            continue;
        }
        AccessoryBatteryReading reading;
        reading.level = level;
        if (const QRegularExpressionMatch match = hidName.match(name); match.hasMatch()) {
            reading.identifiers.append(match.captured(1));
        }
        if (const QString serial = accessoryAttribute(supply, "serial_number"); !serial.isEmpty()) {
            reading.identifiers.append(serial);
        }
        if (const QString model = accessoryAttribute(supply, "model_name"); !model.isEmpty()) {
            reading.names.append(model);
        }
        // A level with neither an identifier nor a name could not be matched to an accessory.
        if (!reading.identifiers.isEmpty() || !reading.names.isEmpty()) {
            readings.append(reading);
        }
    }
    return readings;
}

} // namespace larkspire
