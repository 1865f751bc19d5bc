/*
 * Filters the volume source's mount and unmount signals into drive events. An accepted mount is
 * remembered by its mount path and reported with its capacities; the unmount carries nothing but
 * that path, so the name and the icon of the ejected event come from what was remembered. Ejecting
 * goes straight to the volume source and changes no state here.
 */
#include "ExternalDrivesMonitor.h"

#include "Foundation/Logging.h"

#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>

namespace larkspire {

LARKSPIRE_LOGGER(lcExternalDrives, "larkspire.feature.externaldrives")

namespace {

// Names the system gives its own volumes.
bool isSystemVolumeName(const QString& name)
{
    static const QStringList names {QStringLiteral("Macintosh HD"), QStringLiteral("Recovery"),
        QStringLiteral("Preboot"), QStringLiteral("Data"), QStringLiteral("VM")};
    // The whole name has to match, including its case.
    return names.contains(name);
}

} // namespace

ExternalDrivesMonitor::ExternalDrivesMonitor(std::unique_ptr<VolumeSource> volumes, QObject* parent)
    : QObject(parent), volumes_(std::move(volumes))
{
}

ExternalDrivesMonitor::~ExternalDrivesMonitor()
{
    stopMonitoring();
}

void ExternalDrivesMonitor::startMonitoring()
{
    // The stored connections double as the running flag; a second start would otherwise connect
    // twice and report each mount twice.
    if (!observers_.isEmpty()) {
        return;
    }
    observers_.append(
        connect(volumes_.get(), &VolumeSource::volumeMounted, this, &ExternalDrivesMonitor::handleVolumeMounted));
    observers_.append(
        connect(volumes_.get(), &VolumeSource::volumeUnmounted, this, &ExternalDrivesMonitor::handleVolumeUnmounted));
    // Started after the connections are made, so a signal sent from within start() is received
    // too.
    volumes_->start();
    qCInfo(lcExternalDrives) << "External drives monitoring started";
}

void ExternalDrivesMonitor::stopMonitoring()
{
    for (const QMetaObject::Connection& observer : std::as_const(observers_)) {
        disconnect(observer);
    }
    // The source is stopped only if it was started, as the destructor also comes here when
    // monitoring never ran.
    if (!observers_.isEmpty()) {
        volumes_->stop();
    }
    observers_.clear();
    qCInfo(lcExternalDrives) << "External drives monitoring stopped";
}

void ExternalDrivesMonitor::handleVolumeMounted(const MountedVolume& volume)
{
    if (volume.mountPath.isEmpty()) {
        return;
    }
    // An internal volume still passes when it is ejectable or removable.
    if (volume.isInternal && !volume.isEjectable && !volume.isRemovable) {
        return;
    }
    // A volume without a name takes the last part of its path: "/media/usb1" gives "usb1".
    const QString name = volume.name.isEmpty() ? QFileInfo(volume.mountPath).fileName() : volume.name;
    if (isSystemVolumeName(name) || volume.isIgnored) {
        return;
    }
    if (volume.isDiskImage && !includeDiskImages_) {
        return;
    }
    const QStorageInfo storage(volume.mountPath);
    // Remembered only after every filter, so the unmount of a rejected volume is ignored. A new
    // mount at the same path replaces the old entry.
    knownVolumes_.insert(volume.mountPath, KnownVolume {name, volume.iconName, volume.isEjectable});
    ExternalDriveModel model;
    model.id = volume.mountPath;
    model.name = name;
    model.volumeURL = QUrl::fromLocalFile(volume.mountPath);
    // An unreadable volume or a negative size counts as 0, which the notice takes as an unknown
    // size.
    model.totalBytes = storage.isValid() ? std::max<qint64>(storage.bytesTotal(), 0) : 0;
    model.freeBytes = storage.isValid() ? std::max<qint64>(storage.bytesAvailable(), 0) : 0;
    model.isEjectable = volume.isEjectable;
    model.isDiskImage = volume.isDiskImage;
    model.eventType = ExternalDriveEventType::connected;
    model.iconName = volume.iconName;
    qCInfo(lcExternalDrives) << "External drive mounted:" << privateValue(name);
    if (onDriveEvent) {
        onDriveEvent(model);
    }
}

void ExternalDrivesMonitor::handleVolumeUnmounted(const QString& mountPath)
{
    const auto found = knownVolumes_.find(mountPath);
    if (found == knownVolumes_.end()) {
        return;
    }
    // Copied out because erasing the entry ends the life of what the iterator points to.
    const KnownVolume known = *found;
    knownVolumes_.erase(found);
    // The entry is gone by now even for a volume that is not ejectable; only the event is held
    // back.
    if (!known.isEjectable) {
        return;
    }
    ExternalDriveModel model;
    model.id = mountPath;
    model.name = known.name;
    model.isEjectable = true;
    model.eventType = ExternalDriveEventType::ejected;
    model.iconName = known.iconName;
    qCInfo(lcExternalDrives) << "External drive safely unmounted:" << privateValue(known.name);
    if (onDriveEvent) {
        onDriveEvent(model);
    }
}

void ExternalDrivesMonitor::ejectDrive(const QUrl& volumeURL)
{
    const QString path = volumeURL.toLocalFile();
    // The answer may come after the monitor is destroyed, hence the weak pointer and the path held
    // by value.
    volumes_->eject(path, [weak = QPointer(this), path](std::optional<QString> error) {
        if (!weak) {
            return;
        }
        if (error) {
            qCWarning(lcExternalDrives) << "Failed to eject drive at" << privateValue(path) << ":" << *error;
        } else {
            qCInfo(lcExternalDrives) << "Successfully ejected drive at" << privateValue(path);
        }
    });
}

} // namespace larkspire
