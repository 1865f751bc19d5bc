#pragma once

// Volumes through UDisks2 on the system bus: its object manager's objects
// (GetManagedObjects), followed through InterfacesAdded, InterfacesRemoved and
// PropertiesChanged from UDisks2's own name. A volume is mounted when a
// Filesystem gains a MountPoints entry and unmounted when it loses one (or the
// object goes). The block names the volume (HintName, else IdLabel), whether
// it is the system's (HintSystem) or hidden (HintIgnore), and its icon
// (HintIconName); its drive whether it is removable (Removable or
// MediaRemovable) and ejectable (Ejectable or CanPowerOff). A loop device is a
// disk image: ejectable, not removable. Ejecting unmounts the filesystem, then
// ejects the drive, else powers it off, or detaches the loop device; each call
// is time-limited, and a drive gone by then is reported as not ejected.

#include "Platform/Linux/DBusObjectManagerMirror.h"
#include "Platform/VolumeSource.h"

#include <QDBusConnection>

namespace larkspire {

class UDisksVolumeSource final : public VolumeSource {
    Q_OBJECT
public:
    static constexpr int callTimeoutMilliseconds = 30000;
    // The volume's name and icon name are cut to this many characters; a longer mount point is no path.
    static constexpr int maximumTextCharacters = 256;
    static constexpr int maximumMountPointBytes = 4096;

    explicit UDisksVolumeSource(QDBusConnection systemBus, QObject* parent = nullptr);

    void start() override;
    void stop() override;
    void eject(const QString& mountPath, std::function<void(std::optional<QString> error)> done) override;

    // The volume of a block object mounted at `mountPath`, from the objects known.
    static MountedVolume volume(const DBusManagedObjects& objects, const QString& blockPath, const QString& mountPath);
    // The mount points of a Filesystem's properties (aay, each ending in a zero byte).
    static QStringList mountPoints(const QVariantMap& filesystem);

private:
    // Reports what changed between a block's mount points before and after.
    void reportMounts(const QString& blockPath, const QStringList& before, const QStringList& after);
    // `loop` and `drivePath` as they were when the eject began.
    void ejectDevice(const QString& loop, const QString& drivePath, std::function<void(std::optional<QString>)> done);
    void callUDisks(const QString& path, const QString& interface, const QString& method,
        std::function<void(std::optional<QString>)> done);

    QDBusConnection bus_;
    DBusObjectManagerMirror mirror_;
};

} // namespace larkspire
