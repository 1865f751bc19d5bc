#pragma once

// Camera access as the device nodes grant it: denied where video nodes exist
// and the user may read none of them, else authorised (with no node there is
// nothing to refuse: the camera is then simply absent).

#include "Platform/CameraCapture.h"
#include "Platform/Linux/VideoDeviceNodes.h"

namespace larkspire {

class VideoDeviceCameraAccess final : public CameraAccess {
public:
    explicit VideoDeviceCameraAccess(QString deviceFolder = QStringLiteral("/dev"))
        : nodes_(std::move(deviceFolder)) { }

    Authorization authorization() const override
    {
        return nodes_.exist() && !nodes_.anyReadable() ? Authorization::denied : Authorization::authorized;
    }

private:
    VideoDeviceNodes nodes_;
};

} // namespace larkspire
