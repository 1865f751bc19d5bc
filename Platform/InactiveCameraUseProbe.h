#pragma once

// No camera is ever in use.

#include "Platform/CameraUseProbe.h"

namespace larkspire {

class InactiveCameraUseProbe final : public CameraUseProbe {
public:
    bool isAnyCameraInUse() const override { return false; }
};

} // namespace larkspire
