/*
 * Reports no screen capture whatever was called before: start returns false, and as no state is
 * kept, stop has nothing to undo.
 */
#pragma once

// Sees no capture: detection is unavailable.

#include "Platform/ScreenCaptureDetection.h"

namespace larkspire {

class InactiveScreenCaptureDetection final : public ScreenCaptureDetection {
    Q_OBJECT
public:
    using ScreenCaptureDetection::ScreenCaptureDetection;

    bool start() override { return false; }
    void stop() override { }
    bool isAvailable() const override { return false; }
    bool isCapturePresent() const override { return false; }
};

} // namespace larkspire
