#include "App/OverlayPanelWindow.h"

#include "Platform/OverlayWindowSystem.h"

#include <QQuickItem>
#include <QSurfaceFormat>

namespace larkspire {

OverlayPanelWindow::OverlayPanelWindow(OverlayWindowSystem& overlays, QWindow* parent)
    : QQuickWindow(parent), overlays_(overlays)
{
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setFlags(
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    overlays_.prepareOverlay(*this);
    setInputShape(QRegion());
}

void OverlayPanelWindow::setInputShape(const QRegion& shape)
{
    inputShape_ = shape;
    overlays_.setInputRegion(*this, shape);
}

void OverlayPanelWindow::orderFrontRegardless()
{
    if (!isVisible()) {
        show();
    }
    overlays_.raise(*this);
}

void OverlayPanelWindow::orderOut()
{
    hide();
}

void OverlayPanelWindow::endTextInput(OverlayPanelWindow& window)
{
    if (QQuickItem* focused = window.activeFocusItem(); focused != nullptr) {
        focused->setFocus(false);
    }
    window.contentItem()->forceActiveFocus();
}

} // namespace larkspire
