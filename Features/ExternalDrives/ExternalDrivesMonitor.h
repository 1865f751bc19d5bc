#pragma once

// The external-drive notification source: follows the volume source's mounts
// and unmounts while started, keeps the external volumes (and, when allowed,
// disk images), and hands each accepted mount and each unmount of an accepted
// ejectable volume to `onDriveEvent`. Ejects a volume on request; the outcome
// is only logged, and a successful ejection shows as the unmount that follows.
// Volumes mounted before a start are neither reported nor remembered; what is
// remembered stays across a stop. Main thread only.

#include "ExternalDriveModel.h"

#include "Core/FeatureServices/ExternalDrivesMonitoring.h"
#include "Platform/VolumeSource.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

namespace larkspire {

class ExternalDrivesMonitor final : public QObject, public ExternalDrivesMonitoring {
    Q_OBJECT
public:
    explicit ExternalDrivesMonitor(std::unique_ptr<VolumeSource> volumes, QObject* parent = nullptr);
    ~ExternalDrivesMonitor() override;

    std::function<void(const ExternalDriveModel&)> onDriveEvent;

    void startMonitoring() override;
    void stopMonitoring() override;
    void setIncludeDiskImages(bool include) override { includeDiskImages_ = include; }
    bool includeDiskImages() const { return includeDiskImages_; }

    void ejectDrive(const QUrl& volumeURL);

private:
    struct KnownVolume {
        QString name;
        QString iconName;
        bool isEjectable = false;
    };

    void handleVolumeMounted(const MountedVolume& volume);
    void handleVolumeUnmounted(const QString& mountPath);

    std::unique_ptr<VolumeSource> volumes_;
    bool includeDiskImages_ = true;
    QList<QMetaObject::Connection> observers_;
    QHash<QString, KnownVolume> knownVolumes_;
};

} // namespace larkspire
