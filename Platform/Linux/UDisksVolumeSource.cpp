/*
 * Reports mounts and unmounts from a mirrored tree of UDisks2 objects and ejects volumes through
 * asynchronous calls. The mirror tells which object changed; comparing its mount points before and
 * after gives the signals to emit. Details of a volume are looked up across objects, from the
 * block to its drive or loop device. An eject finds the block by mount path, unmounts it, and only
 * then deals with the device, passing the caller's `done` along from step to step. In `done`, no
 * value means success and a text is the error.
 */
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
const QString udisksBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString udisksDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString udisksFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString udisksLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString udisksPartition = QStringLiteral("org.freedesktop.UDisks2.Partition");

// A missing property, or one that is not a real boolean, counts as false: QVariant's own
// conversion would also turn a non-empty text into true.
bool udisksFlag(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QString udisksText(const QVariantMap& properties, const QString& name)
{
    return boundedDBusText(properties, name, UDisksVolumeSource::maximumTextCharacters);
}

// The type is compared exactly, so a property that is absent or sent as plain text gives an empty
// path, which the callers treat as no such object.
QString udisksObjectPath(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    return value.typeId() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : QString();
}

// "/media/usb" arrives with a zero byte at its end; left in place it would become part of the
// QString and no comparison with a path would match.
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
    // For a partition, "Table" is the path of the block that holds the partition table, so the
    // first partition of a loop device leads to the loop device itself. Objects that are not known
    // give empty maps here, and the search ends with an empty path.
    const QString table = udisksObjectPath(interfaces.value(udisksPartition), QStringLiteral("Table"));
    return objects.value(table).contains(udisksLoop) ? table : QString();
}

// Only a method return counts as success; an error reply becomes its name and message joined by a
// colon.
std::optional<QString> udisksFailure(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

} // namespace

// The connection is copied into `bus_` first and then moved into `mirror_`. Members are
// initialised in the order they are declared, so `bus_` must stay declared before `mirror_`.
UDisksVolumeSource::UDisksVolumeSource(QDBusConnection systemBus, QObject* parent)
    : VolumeSource(parent),
      bus_(systemBus),
      mirror_(std::move(systemBus),
          {.name = udisksService,
              .root = udisksRoot,
              .callTimeoutMilliseconds = callTimeoutMilliseconds,
              .changesAddInterfaces = false})
{
    // What is mounted when the list comes is the baseline: only later mounts are reported.
    connect(&mirror_, &DBusObjectManagerMirror::listRefused, this,
        [](const QDBusMessage& reply) { qCInfo(lcUDisks) << "UDisks2 does not answer:" << reply.errorMessage(); });
    // The signal brings the interfaces from before the change, and the mirror is asked for those
    // after it. An object that is gone has none there, so its earlier mount points all count as
    // unmounted.
    connect(&mirror_, &DBusObjectManagerMirror::objectChanged, this,
        [this](const QString& path, const DBusInterfaces& before) {
            reportMounts(path, mountPoints(before.value(udisksFilesystem)),
                mountPoints(mirror_.objects().value(path).value(udisksFilesystem)));
        });
}

void UDisksVolumeSource::start()
{
    mirror_.start();
}

void UDisksVolumeSource::stop()
{
    mirror_.stop();
}

// Unmounts go out before mounts. From /a, /b to /b, /c this emits unmounted /a and then mounted
// /c, and says nothing about /b.
void UDisksVolumeSource::reportMounts(const QString& blockPath, const QStringList& before, const QStringList& after)
{
    for (const QString& mountPath : before) {
        if (!after.contains(mountPath)) {
            Q_EMIT volumeUnmounted(mountPath);
        }
    }
    for (const QString& mountPath : after) {
        if (!before.contains(mountPath)) {
            Q_EMIT volumeMounted(volume(mirror_.objects(), blockPath, mountPath));
        }
    }
}

MountedVolume UDisksVolumeSource::volume(
    const DBusManagedObjects& objects, const QString& blockPath, const QString& mountPath)
{
    // Lookups of unknown objects give empty maps, so a block without a known drive still makes a
    // volume, with the drive's flags false.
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
    // For a disk image the drive's flags are not asked: ejecting detaches the loop device, which
    // needs no support from a drive.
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
    // The value comes in two shapes: still marshalled, as nested D-Bus types arrive, or already a
    // list of byte arrays.
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        // Checked before reading, because extracting byte arrays from an argument of another
        // signature would not give usable entries.
        if (argument.currentSignature() != u"aay") {
            return points;
        }
        argument.beginArray();
        while (!argument.atEnd()) {
            QByteArray bytes;
            // Each entry is taken out before its length is judged, as extracting it is what moves
            // the loop on to the next.
            argument >> bytes;
            if (bytes.size() <= maximumMountPointBytes) {
                points.append(mountPointText(bytes));
            }
        }
        argument.endArray();
    } else if (value.typeId() == qMetaTypeId<QByteArrayList>()) {
        for (const QByteArray& bytes : value.value<QByteArrayList>()) {
            if (bytes.size() <= maximumMountPointBytes) {
                points.append(mountPointText(bytes));
            }
        }
    }
    // An entry of nothing but zero bytes has become empty text and is no mount point.
    points.removeAll(QString());
    return points;
}

void UDisksVolumeSource::eject(const QString& mountPath, std::function<void(std::optional<QString>)> done)
{
    // Makes the path absolute and removes "." and ".." parts, because the match below is by exact
    // text; symbolic links are not resolved.
    const QString wanted = QFileInfo(mountPath).absoluteFilePath();
    const DBusManagedObjects& objects = mirror_.objects();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (!mountPoints(it.value().value(udisksFilesystem)).contains(wanted)) {
            continue;
        }
        const QString blockPath = it.key();
        // Known now: by the time the filesystem is unmounted the drive may be gone.
        const QString loop = loopDevicePath(objects, blockPath);
        // Both paths are copied as text, so the callback does not depend on the iterator or on the
        // objects still being in the mirror.
        const QString drivePath = udisksObjectPath(it.value().value(udisksBlock), QStringLiteral("Drive"));
        callUDisks(blockPath, udisksFilesystem, QStringLiteral("Unmount"),
            [this, loop, drivePath, done = std::move(done)](std::optional<QString> error) mutable {
                // A failed unmount, such as one of a busy filesystem, ends the eject here with the
                // device untouched.
                if (error) {
                    done(error);
                    return;
                }
                ejectDevice(loop, drivePath, std::move(done));
            });
        // The loop must end here: `done` has been moved into the callback and can no longer be
        // called from this function.
        return;
    }
    done(QStringLiteral("No drive is mounted there"));
}

// Second half of an eject, run once the filesystem is unmounted. Each branch either calls `done`
// itself or hands it to one last call, so it is answered once.
void UDisksVolumeSource::ejectDevice(
    const QString& loop, const QString& drivePath, std::function<void(std::optional<QString>)> done)
{
    if (!loop.isEmpty()) {
        callUDisks(loop, udisksLoop, QStringLiteral("Delete"), std::move(done));
        return;
    }
    const DBusManagedObjects& objects = mirror_.objects();
    // UDisks2 writes "/" for a block that has no drive. Such a block skips the check for a
    // vanished drive and, with no flags set, ends below as a success.
    const bool hasDrive = !drivePath.isEmpty() && drivePath != u"/";
    if (hasDrive && !objects.value(drivePath).contains(udisksDrive)) {
        done(QStringLiteral("The drive went away before it was ejected"));
        return;
    }
    const QVariantMap drive = objects.value(drivePath).value(udisksDrive);
    // Ejecting is preferred when a drive offers both, so powering off is left for drives that
    // cannot eject.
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
    // The UDisks2 methods called here each take a map of options as their argument; an empty one
    // asks for the defaults.
    call.setArguments({QVariantMap()});
    DBusAsyncCall::send(bus_, call, callTimeoutMilliseconds, this,
        [done = std::move(done)](const QDBusMessage& reply) { done(udisksFailure(reply)); });
}

} // namespace larkspire
