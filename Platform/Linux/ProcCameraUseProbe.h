#pragma once

// A camera is in use while some process holds a /dev/video* node open: the
// open-file links under /proc/<pid>/fd of every process this user may read.
// Without any video node in /dev no process can hold one, and nothing is read.

#include "Platform/CameraUseProbe.h"
#include "Platform/Linux/VideoDeviceNodes.h"

#include <QByteArray>
#include <QString>

namespace larkspire {

class ProcCameraUseProbe final : public CameraUseProbe {
public:
    explicit ProcCameraUseProbe(
        const QString& procRoot = QStringLiteral("/proc"), const QString& deviceRoot = QStringLiteral("/dev"));

    bool isAnyCameraInUse() const override;

private:
    QByteArray procRoot_;
    VideoDeviceNodes videoNodes_;
};

} // namespace larkspire
