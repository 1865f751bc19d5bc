#pragma once

// Overlay windows on X11 are override-redirect: the window manager neither
// frames, focuses, lists nor stacks them, so they are on every desktop, out of
// taskbar and pager, and stay above managed windows (fullscreen ones too) once
// raised. Click-through comes from an XFixes input shape on the window itself,
// which a window manager's frame would otherwise swallow. Windows the manager
// raises later are pushed back under the overlays by a stacking guard.
// Without a compositing manager an overlay's bounding shape is what it draws,
// as its transparent pixels would show black; with one it has no bounding
// shape, so translucent edges and shadows show.
// A shape is sent only when it differs from the one last sent for that X
// window: the server answers every shape request by exposing the window again.

#include "Platform/Linux/X11CompositingManagerWatch.h"
#include "Platform/Linux/X11StackingGuard.h"
#include "Platform/OverlayWindowSystem.h"

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWindow>

#include <optional>
#include <utility>

namespace larkspire {

class X11OverlayWindowSystem final : public OverlayWindowSystem {
public:
    X11OverlayWindowSystem();

    void prepareOverlay(QWindow& window) override;
    void raise(QWindow& window) override;
    void setInputRegion(QWindow& window, const QRegion& region) override;
    void setDrawnRegion(QWindow& window, const QRegion& region) override;
    bool isNestedInWaylandDesktop() const override;
    std::optional<WindowId> activeWindow() const override;
    bool windowExists(WindowId window) const override;
    void activateWindow(WindowId window) override;
    void takeKeyboardFocus(QWindow& window) override;
    void giveUpKeyboardFocus(QWindow& window) override;

private:
    // One kind of shape of one X window as last sent; no pixels: the shape removed.
    struct SentShape {
        QPointer<QWindow> window;
        WId id = 0;
        int kind = 0;
        std::optional<QRegion> pixels;
    };

    void applyBoundingShape(QWindow& window, const QRegion& drawn);
    void applyBoundingShapes();
    // With no region the shape is removed (the whole window).
    void setShape(QWindow& window, int kind, const std::optional<QRegion>& region);

    X11StackingGuard stackingGuard_;
    X11CompositingManagerWatch compositing_;
    QList<std::pair<QPointer<QWindow>, QRegion>> drawnRegions_;
    QList<SentShape> sentShapes_;
    mutable std::optional<bool> isNested_;
};

} // namespace larkspire
