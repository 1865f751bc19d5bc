#pragma once

// The overlay window system where there is no desktop to talk to (tests, offscreen).

#include "Platform/OverlayWindowSystem.h"

namespace larkspire {

class InactiveOverlayWindowSystem final : public OverlayWindowSystem {
public:
    void prepareOverlay(QWindow&) override { }
    void raise(QWindow&) override { }
    void setInputRegion(QWindow&, const QRegion&) override { }
};

} // namespace larkspire
