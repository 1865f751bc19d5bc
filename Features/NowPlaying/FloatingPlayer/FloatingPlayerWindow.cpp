/*
 * A transparent, frameless window that stays on top without taking focus. Its shape goes to the
 * overlay system for both input and drawing, and its wheel events go to the scroll callback.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerWindow.h"

#include "Platform/OverlayWindowSystem.h"
#include "Shared/Gestures/WheelEventSample.h"

#include <QSurfaceFormat>
#include <QWheelEvent>

namespace larkspire {

FloatingPlayerWindow::FloatingPlayerWindow(
    OverlayWindowSystem& overlays, std::function<void(const ScrollSample&)> onScroll)
    : overlays_(overlays), onScroll_(std::move(onScroll))
{
    // The alpha channel has to be requested before the native window is created, or the
    // transparent colour has nothing to show through.
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setTitle(QStringLiteral("Floating player"));
    setFlags(
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    overlays_.prepareOverlay(*this);
    setPlayerShape(QRegion());
}

void FloatingPlayerWindow::setPlayerShape(const QRegion& shape)
{
    // An empty shape is passed on even when unchanged, so the constructor's call still reaches the
    // overlay system.
    if (shape == shape_ && !shape.isEmpty()) {
        return;
    }
    shape_ = shape;
    overlays_.setInputRegion(*this, shape);
    overlays_.setDrawnRegion(*this, shape);
}

void FloatingPlayerWindow::orderFrontRegardless()
{
    if (!isVisible()) {
        show();
    }
    overlays_.raise(*this);
}

void FloatingPlayerWindow::wheelEvent(QWheelEvent* event)
{
    if (onScroll_) {
        onScroll_(WheelEventSample::from(*event));
    }
    event->accept();
}

} // namespace larkspire
