#include "Platform/Linux/BlueZDeviceDirectory.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusAsyncCall.h"
#include "Platform/Linux/DBusManagedObjects.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace larkspire {

LARKSPIRE_LOGGER(lcBlueZ, "larkspire.platform.bluetooth")

namespace {

const QString bluezService = QStringLiteral("org.bluez");
const QString objectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString bluezPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString bluezDeviceInterface = QStringLiteral("org.bluez.Device1");
const QString batteryInterface = QStringLiteral("org.bluez.Battery1");
const QString bluezAdapterInterface = QStringLiteral("org.bluez.Adapter1");

std::optional<QString> bluezText(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty()) {
        return std::nullopt;
    }
    return value.toString();
}

bool flag(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

BlueZDeviceDirectory::BlueZDeviceDirectory(QDBusConnection systemBus, QObject* parent)
    : BluetoothDeviceDirectory(parent), bus_(std::move(systemBus))
{
}

void BlueZDeviceDirectory::start()
{
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(bluezService);
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &BlueZDeviceDirectory::readObjects);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &BlueZDeviceDirectory::forget);
    bus_.connect(bluezService, QStringLiteral("/"), objectManager, QStringLiteral("InterfacesAdded"), this,
        SLOT(handleInterfacesAdded(QDBusMessage)));
    bus_.connect(bluezService, QStringLiteral("/"), objectManager, QStringLiteral("InterfacesRemoved"), this,
        SLOT(handleInterfacesRemoved(QDBusMessage)));
    bus_.connect(bluezService, QString(), bluezPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(handlePropertiesChanged(QDBusMessage)));
    readObjects();
}

void BlueZDeviceDirectory::readObjects()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        bluezService, QStringLiteral("/"), objectManager, QStringLiteral("GetManagedObjects"));
    DBusAsyncCall::send(bus_, call, callTimeoutMilliseconds, this, [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qCInfo(lcBlueZ) << "BlueZ does not answer:" << reply.errorMessage();
            return;
        }
        const std::optional<DBusManagedObjects> objects = readDBusManagedObjects(reply);
        if (!objects) {
            qCWarning(lcBlueZ) << "BlueZ's objects came in another shape";
            return;
        }
        objects_ = *objects;
        hasList_ = true;
        Q_EMIT devicesChanged();
    });
}

void BlueZDeviceDirectory::forget()
{
    objects_.clear();
    hasList_ = false;
    Q_EMIT devicesChanged();
}

void BlueZDeviceDirectory::handleInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != qMetaTypeId<QDBusObjectPath>()) {
        return;
    }
    Interfaces& interfaces = objects_[arguments[0].value<QDBusObjectPath>().path()];
    const Interfaces added = readDBusInterfaces(arguments[1].value<QDBusArgument>());
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        interfaces.insert(it.key(), it.value());
    }
    Q_EMIT devicesChanged();
}

void BlueZDeviceDirectory::handleInterfacesRemoved(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != qMetaTypeId<QDBusObjectPath>()) {
        return;
    }
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    const auto found = objects_.find(path);
    if (found == objects_.end()) {
        return;
    }
    for (const QString& name : arguments[1].toStringList()) {
        found->remove(name);
    }
    if (found->isEmpty()) {
        objects_.erase(found);
    }
    Q_EMIT devicesChanged();
}

void BlueZDeviceDirectory::handlePropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != QMetaType::QString) {
        return;
    }
    const auto found = objects_.find(message.path());
    const QString interface = arguments[0].toString();
    // An interface a known object gains (its battery service, once read) joins it.
    if (found == objects_.end()) {
        return;
    }
    QVariantMap changed;
    arguments[1].value<QDBusArgument>() >> changed;
    QVariantMap& properties = (*found)[interface];
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        properties.insert(it.key(), it.value());
    }
    if (arguments.size() > 2) {
        for (const QString& name : arguments[2].toStringList()) {
            properties.remove(name);
        }
    }
    Q_EMIT devicesChanged();
}

bool BlueZDeviceDirectory::isPoweredOn() const
{
    for (const Interfaces& interfaces : objects_) {
        if (interfaces.contains(bluezAdapterInterface)
            && flag(interfaces[bluezAdapterInterface], QStringLiteral("Powered"))) {
            return true;
        }
    }
    return false;
}

std::optional<QList<BluetoothDeviceRecord>> BlueZDeviceDirectory::pairedDevices() const
{
    if (!hasList_) {
        return std::nullopt;
    }
    QList<BluetoothDeviceRecord> devices;
    for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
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
    if (!made.isConnected && !flag(properties, QStringLiteral("Paired"))) {
        return std::nullopt;
    }
    made.address = bluezText(properties, QStringLiteral("Address"));
    // BlueZ makes up an alias from the address for a device without a name.
    if (const auto name = bluezText(properties, QStringLiteral("Name"))) {
        made.name = bluezText(properties, QStringLiteral("Alias")).value_or(*name);
    }
    const QVariant uuids = properties.value(QStringLiteral("UUIDs"));
    if (uuids.typeId() == QMetaType::QStringList) {
        for (const QString& uuid : uuids.toStringList()) {
            made.serviceUUIDs.append(uuid.toLower());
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
        if (percentage.typeId() == QMetaType::UChar) {
            made.batteryPercentage = int(percentage.value<uchar>());
        }
    }
    return made;
}

} // namespace larkspire
