#pragma once

// Camera captures from the camera module, loaded on the first one rather
// than at start-up. Without the module there is no camera. Thread-safe.

#include "Platform/CameraCapture.h"
#include "Platform/Linux/OnDemandModule.h"

namespace larkspire {

class OnDemandCameraCaptures final : public CameraCaptures {
public:
    // "larkspire-camera.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandCameraCaptures(QString modulePath = moduleBesideProgram());

    std::unique_ptr<CameraCapture> make() override;

private:
    OnDemandModule module_;
};

} // namespace larkspire
