/*
 * Turns the mirrored BlueZ objects into device records and an adapter state, computed afresh from
 * the mirror at each call. No copy is kept here, so the mirror's list, loss and object signals are
 * all passed on as the one devicesChanged, after which callers ask again. Property values are
 * checked for their type before use, and texts and lists are cut to fixed limits.
 */
#include "Platform/Linux/BlueZDeviceDirectory.h"

#include "Foundation/Logging.h"
#include "Foundation/PerceivedCharacters.h"

#include <QDBusMessage>

namespace larkspire {

LARKSPIRE_LOGGER(lcBlueZ, "larkspire.platform.bluetooth")

namespace {

const QString bluezService = QStringLiteral("org.bluez");
const QString bluezDeviceInterface = QStringLiteral("org.bluez.Device1");
const QString batteryInterface = QStringLiteral("org.bluez.Battery1");
const QString bluezAdapterInterface = QStringLiteral("org.bluez.Adapter1");

// Missing and empty texts both come back as no value, so callers can fall back with value_or.
std::optional<QString> bluezText(const QVariantMap& properties, const QString& name)
{
    QString text = boundedDBusText(properties, name, BlueZDeviceDirectory::maximumTextCharacters);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

bool flag(const QVariantMap& properties, const QString& name)
{
    // An absent property gives an invalid variant and so reads as false, as does a text such as
    // "true", which QVariant would otherwise convert.
    const QVariant value = properties.value(name);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

BlueZDeviceDirectory::BlueZDeviceDirectory(QDBusConnection systemBus, QObject* parent)
    : BluetoothDeviceDirectory(parent),
      mirror_(std::move(systemBus),
          {.name = bluezService,
              .root = QStringLiteral("/"),
              .callTimeoutMilliseconds = callTimeoutMilliseconds,
              // An interface a known object gains (its battery service, once read) joins it.
              .changesAddInterfaces = true})
{
    connect(&mirror_, &DBusObjectManagerMirror::listed, this, &BlueZDeviceDirectory::devicesChanged);
    connect(&mirror_, &DBusObjectManagerMirror::forgotten, this, &BlueZDeviceDirectory::devicesChanged);
    connect(&mirror_, &DBusObjectManagerMirror::objectChanged, this, &BlueZDeviceDirectory::devicesChanged);
    connect(&mirror_, &DBusObjectManagerMirror::listRefused, this, [](const QDBusMessage& reply) {
        // A message that is not a reply is an error from the bus or the service; a real reply that
        // was still refused had contents the mirror could not use.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qCInfo(lcBlueZ) << "BlueZ does not answer:" << reply.errorMessage();
        } else {
            qCWarning(lcBlueZ) << "BlueZ's objects came in another shape";
        }
    });
}

void BlueZDeviceDirectory::start()
{
    mirror_.start();
}

bool BlueZDeviceDirectory::isPoweredOn() const
{
    // With several adapters, one that is powered is enough.
    for (const DBusInterfaces& interfaces : mirror_.objects()) {
        if (interfaces.contains(bluezAdapterInterface)
            && flag(interfaces[bluezAdapterInterface], QStringLiteral("Powered"))) {
            return true;
        }
    }
    return false;
}

std::optional<QList<BluetoothDeviceRecord>> BlueZDeviceDirectory::pairedDevices() const
{
    // No list yet is told apart from a list without devices, which comes back empty.
    if (!mirror_.hasList()) {
        return std::nullopt;
    }
    QList<BluetoothDeviceRecord> devices;
    const DBusManagedObjects& objects = mirror_.objects();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (auto device = record(it.key(), it.value())) {
            devices.append(*device);
        }
    }
    return devices;
}

std::optional<BluetoothDeviceRecord> BlueZDeviceDirectory::record(const QString& path, const Interfaces& interfaces)
{
    const auto device = interfaces.constFind(bluezDeviceInterface);
    if (device == interfaces.cend()) {
        return std::nullopt;
    }
    const QVariantMap& properties = *device;
    BluetoothDeviceRecord made;
    made.identity = path;
    made.isConnected = flag(properties, QStringLiteral("Connected"));
    // A connected device is kept even when unpaired, and a paired one even when not connected;
    // only an object that is neither is dropped.
    if (!made.isConnected && !flag(properties, QStringLiteral("Paired"))) {
        return std::nullopt;
    }
    made.address = bluezText(properties, QStringLiteral("Address"));
    // BlueZ makes up an alias from the address for a device without a name.
    if (const auto name = bluezText(properties, QStringLiteral("Name"))) {
        // The alias wins over the name: name "Buds" with alias "Desk" gives "Desk", and without an
        // alias "Buds" stays. Without a name, the record's name is left unset.
        made.name = bluezText(properties, QStringLiteral("Alias")).value_or(*name);
    }
    const QVariant uuids = properties.value(QStringLiteral("UUIDs"));
    if (uuids.typeId() == QMetaType::QStringList) {
        // The list is cut before the loop, so a device announcing 500 services costs 128 rounds.
        // Lower case lets identifiers be compared as plain text.
        for (const QString& uuid : uuids.toStringList().mid(0, maximumServiceUUIDs)) {
            made.serviceUUIDs.append(PerceivedCharacters::prefix(uuid, maximumTextCharacters).toLower());
        }
    }
    const QVariant deviceClass = properties.value(QStringLiteral("Class"));
    if (deviceClass.typeId() == QMetaType::UInt) {
        made.classOfDevice = deviceClass.toUInt();
    }
    made.modalias = bluezText(properties, QStringLiteral("Modalias"));
    const auto battery = interfaces.constFind(batteryInterface);
    if (battery != interfaces.cend()) {
        const QVariant percentage = battery->value(QStringLiteral("Percentage"));
        // A D-Bus byte arrives as uchar; the conversion to int keeps it a number, so a byte of 87
        // becomes 87 percent.
        if (percentage.typeId() == QMetaType::UChar) {
            made.batteryPercentage = int(percentage.value<uchar>());
        }
    }
    return made;
}

} // namespace larkspire
