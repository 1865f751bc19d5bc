#pragma once

// The overlay window system where there is no desktop to talk to (tests, offscreen).

#include "Platform/OverlayWindowSystem.h"

namespace larkspire {

class InactiveOverlayWindowSystem final : public OverlayWindowSystem {
public:
    void prepareOverlay(QWindow&) override { }
    void raise(QWindow&) override { }
    void setInputRegion(QWindow&, const QRegion&) override { }
    void setDrawnRegion(QWindow&, const QRegion&) override { }
    bool isNestedInWaylandDesktop() const override { return false; }
    std::optional<WindowId> activeWindow() const override { return std::nullopt; }
    bool windowExists(WindowId) const override { return false; }
    void activateWindow(WindowId) override { }
    void takeKeyboardFocus(QWindow&) override { }
    void giveUpKeyboardFocus(QWindow&) override { }
};

} // namespace larkspire
