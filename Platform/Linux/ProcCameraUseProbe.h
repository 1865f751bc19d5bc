#pragma once

// A camera is in use while some process holds a /dev/video* node open: the
// open-file links under /proc/<pid>/fd of every process this user may read.
// Without any video node in /dev no process can hold one, and nothing is read.
// The links are read again only once a video node was opened or closed since
// the last reading (VideoNodeUseWatch); till then its answer stands.

#include "Platform/CameraUseProbe.h"
#include "Platform/Linux/VideoDeviceNodes.h"
#include "Platform/Linux/VideoNodeUseWatch.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace larkspire {

class ProcCameraUseProbe final : public CameraUseProbe {
public:
    explicit ProcCameraUseProbe(
        const QString& procRoot = QStringLiteral("/proc"), const QString& deviceRoot = QStringLiteral("/dev"));

    bool isAnyCameraInUse() const override;

private:
    bool isAnyProcessHoldingCamera() const;

    QByteArray procRoot_;
    VideoDeviceNodes videoNodes_;
    QString deviceRoot_;
    // Made at the first question; the last reading's answer is kept for the next.
    mutable std::unique_ptr<VideoNodeUseWatch> nodeUse_;
    mutable bool isInUse_ = false;
};

} // namespace larkspire
