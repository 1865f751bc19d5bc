#pragma once

// A system without a camera the program can use.

#include "Platform/CameraCapture.h"

namespace larkspire {

class InactiveCameraCaptures final : public CameraCaptures {
public:
    std::unique_ptr<CameraCapture> make() override { return nullptr; }
};

class InactiveCameraAccess final : public CameraAccess {
public:
    Authorization authorization() const override { return Authorization::authorized; }
};

} // namespace larkspire
