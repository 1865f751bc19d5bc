#pragma once

// Whether some process uses a camera now.

namespace larkspire {

class CameraUseProbe {
public:
    virtual ~CameraUseProbe() = default;
    virtual bool isAnyCameraInUse() const = 0;

protected:
    CameraUseProbe() = default;
    CameraUseProbe(const CameraUseProbe&) = default;
    CameraUseProbe& operator=(const CameraUseProbe&) = default;
};

} // namespace larkspire
