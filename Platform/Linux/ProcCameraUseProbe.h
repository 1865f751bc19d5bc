#pragma once

// A camera is in use while some process holds a /dev/video* node open: the
// open-file links under /proc/<pid>/fd of every process this user may read.

#include "Platform/CameraUseProbe.h"

#include <QByteArray>
#include <QString>

namespace larkspire {

class ProcCameraUseProbe final : public CameraUseProbe {
public:
    explicit ProcCameraUseProbe(const QString& procRoot = QStringLiteral("/proc"));

    bool isAnyCameraInUse() const override;

private:
    QByteArray procRoot_;
};

} // namespace larkspire
