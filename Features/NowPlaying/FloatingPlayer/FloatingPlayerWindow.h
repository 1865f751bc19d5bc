#pragma once

// The floating player's panel: a frameless, translucent overlay that never
// takes the keyboard, stays above other windows on every workspace and out of
// the taskbar, pager and window cycling. Only the player's shape takes clicks
// (the rest of the panel lets them through to the windows below), and, where
// nothing composites, only the player's shape shows. Every scroll event goes
// to `onScroll` and no further.

#include "Shared/Gestures/ScrollSample.h"

#include <QQuickWindow>
#include <QRegion>

#include <functional>

namespace larkspire {

class OverlayWindowSystem;

class FloatingPlayerWindow : public QQuickWindow {
    Q_OBJECT
public:
    FloatingPlayerWindow(OverlayWindowSystem& overlays, std::function<void(const ScrollSample&)> onScroll);

    // In window coordinates.
    void setPlayerShape(const QRegion& shape);
    const QRegion& playerShape() const { return shape_; }

    // Shows the panel above the others without activating anything.
    void orderFrontRegardless();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    OverlayWindowSystem& overlays_;
    std::function<void(const ScrollSample&)> onScroll_;
    QRegion shape_;
};

} // namespace larkspire
