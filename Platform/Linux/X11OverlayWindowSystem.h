#pragma once

// Overlay windows on X11 are override-redirect: the window manager neither
// frames, focuses, lists nor stacks them, so they are on every desktop, out of
// taskbar and pager, and stay above managed windows (fullscreen ones too) once
// raised. Click-through comes from an XFixes input shape on the window itself,
// which a window manager's frame would otherwise swallow. Windows the manager
// raises later are pushed back under the overlays by a stacking guard.

#include "Platform/Linux/X11StackingGuard.h"
#include "Platform/OverlayWindowSystem.h"

namespace larkspire {

class X11OverlayWindowSystem final : public OverlayWindowSystem {
public:
    void prepareOverlay(QWindow& window) override;
    void raise(QWindow& window) override;
    void setInputRegion(QWindow& window, const QRegion& region) override;
    std::optional<WindowId> activeWindow() const override;
    bool windowExists(WindowId window) const override;
    void activateWindow(WindowId window) override;
    void takeKeyboardFocus(QWindow& window) override;
    void giveUpKeyboardFocus(QWindow& window) override;

private:
    X11StackingGuard stackingGuard_;
};

} // namespace larkspire
