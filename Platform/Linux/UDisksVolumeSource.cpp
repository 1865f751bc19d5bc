#include "Platform/Linux/UDisksVolumeSource.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusAsyncCall.h"

#include <QDBusObjectPath>
#include <QFileInfo>

namespace larkspire {

LARKSPIRE_LOGGER(lcUDisks, "larkspire.platform.udisks")

namespace {

const QString udisksService = QStringLiteral("org.freedesktop.UDisks2");
const QString udisksRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString udisksObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString udisksProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString udisksBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString udisksDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString udisksFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString udisksLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString udisksPartition = QStringLiteral("org.freedesktop.UDisks2.Partition");

bool udisksFlag(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QString udisksText(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString udisksObjectPath(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : QString();
}

QString mountPointText(QByteArray bytes)
{
    while (bytes.endsWith('\0')) {
        bytes.chop(1);
    }
    return QString::fromLocal8Bit(bytes);
}

// The loop device a block belongs to: itself, or the table of a partition of it; empty: none.
QString loopDevicePath(const DBusManagedObjects& objects, const QString& blockPath)
{
    const DBusInterfaces interfaces = objects.value(blockPath);
    if (interfaces.contains(udisksLoop)) {
        return blockPath;
    }
    const QString table = udisksObjectPath(interfaces.value(udisksPartition), QStringLiteral("Table"));
    return objects.value(table).contains(udisksLoop) ? table : QString();
}

std::optional<QString> udisksFailure(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

} // namespace

UDisksVolumeSource::UDisksVolumeSource(QDBusConnection systemBus, QObject* parent)
    : VolumeSource(parent), bus_(std::move(systemBus))
{
}

void UDisksVolumeSource::start()
{
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(udisksService);
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &UDisksVolumeSource::readObjects);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &UDisksVolumeSource::forget);
    bus_.connect(udisksService, udisksRoot, udisksObjectManager, QStringLiteral("InterfacesAdded"), this,
        SLOT(handleInterfacesAdded(QDBusMessage)));
    bus_.connect(udisksService, udisksRoot, udisksObjectManager, QStringLiteral("InterfacesRemoved"), this,
        SLOT(handleInterfacesRemoved(QDBusMessage)));
    bus_.connect(udisksService, QString(), udisksProperties, QStringLiteral("PropertiesChanged"), this,
        SLOT(handlePropertiesChanged(QDBusMessage)));
    readObjects();
}

void UDisksVolumeSource::stop()
{
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    watcher_.disconnect(this);
    watcher_.removeWatchedService(udisksService);
    bus_.disconnect(udisksService, udisksRoot, udisksObjectManager, QStringLiteral("InterfacesAdded"), this,
        SLOT(handleInterfacesAdded(QDBusMessage)));
    bus_.disconnect(udisksService, udisksRoot, udisksObjectManager, QStringLiteral("InterfacesRemoved"), this,
        SLOT(handleInterfacesRemoved(QDBusMessage)));
    bus_.disconnect(udisksService, QString(), udisksProperties, QStringLiteral("PropertiesChanged"), this,
        SLOT(handlePropertiesChanged(QDBusMessage)));
    objects_.clear();
    hasList_ = false;
}

void UDisksVolumeSource::readObjects()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        udisksService, udisksRoot, udisksObjectManager, QStringLiteral("GetManagedObjects"));
    DBusAsyncCall::send(bus_, call, callTimeoutMilliseconds, this, [this](const QDBusMessage& reply) {
        if (!isStarted_) {
            return;
        }
        std::optional<DBusManagedObjects> objects = readDBusManagedObjects(reply);
        if (!objects) {
            qCInfo(lcUDisks) << "UDisks2 does not answer:" << reply.errorMessage();
            return;
        }
        // What is mounted now is the baseline: only later mounts are reported.
        objects_ = std::move(*objects);
        hasList_ = true;
    });
}

void UDisksVolumeSource::forget()
{
    objects_.clear();
    hasList_ = false;
}

void UDisksVolumeSource::handleInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != qMetaTypeId<QDBusObjectPath>()) {
        return;
    }
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    DBusInterfaces& interfaces = objects_[path];
    const QStringList before = mountPoints(interfaces.value(udisksFilesystem));
    const DBusInterfaces added = readDBusInterfaces(arguments[1].value<QDBusArgument>());
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        interfaces.insert(it.key(), it.value());
    }
    reportMounts(path, before, mountPoints(interfaces.value(udisksFilesystem)));
}

void UDisksVolumeSource::handleInterfacesRemoved(const QDBusMessage& message)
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
    const QStringList before = mountPoints(found->value(udisksFilesystem));
    for (const QString& name : arguments[1].toStringList()) {
        found->remove(name);
    }
    reportMounts(path, before, mountPoints(found->value(udisksFilesystem)));
    if (found->isEmpty()) {
        objects_.remove(path);
    }
}

void UDisksVolumeSource::handlePropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != QMetaType::QString) {
        return;
    }
    const auto found = objects_.find(message.path());
    const QString interface = arguments[0].toString();
    if (found == objects_.end() || !found->contains(interface)) {
        return;
    }
    QVariantMap changed;
    arguments[1].value<QDBusArgument>() >> changed;
    QVariantMap& properties = (*found)[interface];
    const QStringList before = mountPoints(found->value(udisksFilesystem));
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        properties.insert(it.key(), it.value());
    }
    if (arguments.size() > 2) {
        for (const QString& name : arguments[2].toStringList()) {
            properties.remove(name);
        }
    }
    reportMounts(message.path(), before, mountPoints(found->value(udisksFilesystem)));
}

void UDisksVolumeSource::reportMounts(const QString& blockPath, const QStringList& before, const QStringList& after)
{
    for (const QString& mountPath : before) {
        if (!after.contains(mountPath)) {
            Q_EMIT volumeUnmounted(mountPath);
        }
    }
    for (const QString& mountPath : after) {
        if (!before.contains(mountPath)) {
            Q_EMIT volumeMounted(volume(objects_, blockPath, mountPath));
        }
    }
}

MountedVolume UDisksVolumeSource::volume(
    const DBusManagedObjects& objects, const QString& blockPath, const QString& mountPath)
{
    const QVariantMap block = objects.value(blockPath).value(udisksBlock);
    const QVariantMap drive = objects.value(udisksObjectPath(block, QStringLiteral("Drive"))).value(udisksDrive);
    MountedVolume volume;
    volume.mountPath = mountPath;
    volume.name = udisksText(block, QStringLiteral("HintName"));
    if (volume.name.isEmpty()) {
        volume.name = udisksText(block, QStringLiteral("IdLabel"));
    }
    volume.isInternal = udisksFlag(block, QStringLiteral("HintSystem"));
    volume.isIgnored = udisksFlag(block, QStringLiteral("HintIgnore"));
    volume.isReadOnly = udisksFlag(block, QStringLiteral("ReadOnly"));
    volume.iconName = udisksText(block, QStringLiteral("HintIconName"));
    volume.isDiskImage = !loopDevicePath(objects, blockPath).isEmpty();
    if (volume.isDiskImage) {
        volume.isEjectable = true;
    } else {
        volume.isRemovable
            = udisksFlag(drive, QStringLiteral("Removable")) || udisksFlag(drive, QStringLiteral("MediaRemovable"));
        volume.isEjectable
            = udisksFlag(drive, QStringLiteral("Ejectable")) || udisksFlag(drive, QStringLiteral("CanPowerOff"));
    }
    return volume;
}

QStringList UDisksVolumeSource::mountPoints(const QVariantMap& filesystem)
{
    QStringList points;
    const QVariant value = filesystem.value(QStringLiteral("MountPoints"));
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != u"aay") {
            return points;
        }
        argument.beginArray();
        while (!argument.atEnd()) {
            QByteArray bytes;
            argument >> bytes;
            points.append(mountPointText(bytes));
        }
        argument.endArray();
    } else if (value.typeId() == qMetaTypeId<QByteArrayList>()) {
        for (const QByteArray& bytes : value.value<QByteArrayList>()) {
            points.append(mountPointText(bytes));
        }
    }
    points.removeAll(QString());
    return points;
}

void UDisksVolumeSource::eject(const QString& mountPath, std::function<void(std::optional<QString>)> done)
{
    const QString wanted = QFileInfo(mountPath).absoluteFilePath();
    for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
        if (!mountPoints(it.value().value(udisksFilesystem)).contains(wanted)) {
            continue;
        }
        const QString blockPath = it.key();
        callUDisks(blockPath, udisksFilesystem, QStringLiteral("Unmount"),
            [this, blockPath, done = std::move(done)](std::optional<QString> error) mutable {
                if (error) {
                    done(error);
                    return;
                }
                ejectDevice(blockPath, std::move(done));
            });
        return;
    }
    done(QStringLiteral("No drive is mounted there"));
}

void UDisksVolumeSource::ejectDevice(const QString& blockPath, std::function<void(std::optional<QString>)> done)
{
    const QString loop = loopDevicePath(objects_, blockPath);
    if (!loop.isEmpty()) {
        callUDisks(loop, udisksLoop, QStringLiteral("Delete"), std::move(done));
        return;
    }
    const QString drivePath = udisksObjectPath(objects_.value(blockPath).value(udisksBlock), QStringLiteral("Drive"));
    const QVariantMap drive = objects_.value(drivePath).value(udisksDrive);
    if (udisksFlag(drive, QStringLiteral("Ejectable"))) {
        callUDisks(drivePath, udisksDrive, QStringLiteral("Eject"), std::move(done));
    } else if (udisksFlag(drive, QStringLiteral("CanPowerOff"))) {
        callUDisks(drivePath, udisksDrive, QStringLiteral("PowerOff"), std::move(done));
    } else {
        // Unmounted is as far as this drive goes.
        done(std::nullopt);
    }
}

void UDisksVolumeSource::callUDisks(const QString& path, const QString& interface, const QString& method,
    std::function<void(std::optional<QString>)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(udisksService, path, interface, method);
    call.setArguments({QVariantMap()});
    DBusAsyncCall::send(bus_, call, callTimeoutMilliseconds, this,
        [done = std::move(done)](const QDBusMessage& reply) { done(udisksFailure(reply)); });
}

} // namespace larkspire
