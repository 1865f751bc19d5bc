#pragma once

// The system's volumes as they are mounted and unmounted, and their ejection.
// Only mounts and unmounts that happen after start() are reported.
//
// Implementations: UDisksVolumeSource (Linux: UDisks2 on the system bus) and
// InactiveVolumeSource (reports nothing, ejects nothing).

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

struct MountedVolume {
    QString mountPath;
    // The name the system gives the volume; empty when it has none.
    QString name;
    // Part of the system's own disks.
    bool isInternal = false;
    // The system asks that the volume not be shown.
    bool isIgnored = false;
    bool isRemovable = false;
    bool isEjectable = false;
    bool isReadOnly = false;
    // A disk image mounted from a file.
    bool isDiskImage = false;
    // A theme icon name; empty when the system names none.
    QString iconName;

    bool operator==(const MountedVolume&) const = default;
};

class VolumeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    // Unmounts the volume and ejects (or powers off, or detaches) its device,
    // without blocking; `done` gets the failure's text, or none on success.
    virtual void eject(const QString& mountPath, std::function<void(std::optional<QString> error)> done) = 0;

Q_SIGNALS:
    void volumeMounted(const larkspire::MountedVolume& volume);
    void volumeUnmounted(const QString& mountPath);
};

} // namespace larkspire
