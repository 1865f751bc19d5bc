#include "App/OverlayPanelWindow.h"

#include "App/TextFieldFocusFilter.h"
#include "App/TextInputSession.h"
#include "Platform/OverlayWindowSystem.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QSurfaceFormat>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgsoftwarerenderloop_p.h>

#include <cstring>

#include <algorithm>

namespace larkspire {

OverlayPanelWindow::OverlayPanelWindow(OverlayWindowSystem& overlays, QWindow* parent)
    : QQuickWindow(parent), overlays_(overlays)
{
    focusFilter_ = new TextFieldFocusFilter(*this);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setFlags(
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    overlays_.prepareOverlay(*this);
    setInputShape(QRegion());
    connect(this, &QQuickWindow::frameSwapped, this, [this] { drawnRatio_ = devicePixelRatio(); });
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

bool OverlayPanelWindow::hasNothingToDraw()
{
    const QQuickWindowPrivate* window = QQuickWindowPrivate::get(this);
    return rendererInterface()->graphicsApi() == QSGRendererInterface::Software && window->dirtyItemList == nullptr
        && window->itemsToPolish.isEmpty();
}

QBackingStore* OverlayPanelWindow::drawnPixels()
{
    // Qt's software render loop (the one on the GUI thread) keeps each window's pixels in a
    // backing store it paints into frame after frame; no other loop keeps them for us.
    QSGRenderLoop* loop = QQuickWindowPrivate::get(this)->windowManager;
    if (loop == nullptr || std::strcmp(loop->metaObject()->className(), "QSGSoftwareRenderLoop") != 0
        || drawnRatio_ != devicePixelRatio()) {
        return nullptr;
    }
    QBackingStore* pixels = static_cast<QSGSoftwareRenderLoop*>(loop)->m_backingStores.value(this);
    return pixels != nullptr && pixels->size() == size() ? pixels : nullptr;
}

void OverlayPanelWindow::paintEvent(QPaintEvent* event)
{
    // Qt's render loop answers each of these with a whole frame and shows all of it, though
    // nothing changed: the window shows what it has drawn instead. Otherwise the exposure
    // that follows an ignored paint event draws the frame.
    QBackingStore* pixels = hasNothingToDraw() ? drawnPixels() : nullptr;
    if (pixels == nullptr) {
        event->ignore();
        return;
    }
    pixels->flush(event->region());
    event->accept();
}

bool OverlayPanelWindow::event(QEvent* event)
{
    // Qt's software render loop asks for a second frame whenever an item asks to be drawn while
    // a frame is being made (a shape polishing its changed path does, at every step of a
    // resize), though that frame took the change: the second one would only paint the window's
    // layers again, the same.
    if (event->type() == QEvent::UpdateRequest && hasNothingToDraw()) {
        return true;
    }
    if (focusFilter_ == nullptr) {
        return QQuickWindow::event(event);
    }
    bool handled = false;
    {
        const TextFieldFocusFilter::Delivery delivery(*focusFilter_, *event);
        handled = QQuickWindow::event(event);
    }
    // Qt Quick's text fields take the focus on press or on release.
    const bool leftClick = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (leftClick) {
        beginTextInputAfterClick();
    }
    return handled;
}

void OverlayPanelWindow::beginTextInputAfterClick()
{
    // We are "active" for typing only when this very window has the keyboard.
    if (!TextFieldFocusFilter::isTextField(activeFocusItem()) || QGuiApplication::focusWindow() == this) {
        return;
    }
    const std::optional<quint64> front = overlays_.activeWindow();
    TextInputSession::shared().begin(front, front && isOwnWindow(*front));
    overlays_.takeKeyboardFocus(*this);
}

bool OverlayPanelWindow::isOwnWindow(quint64 window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
        [window](const QWindow* own) { return own->handle() != nullptr && own->winId() == window; });
}

void OverlayPanelWindow::endTextInput(OverlayPanelWindow& window)
{
    if (QQuickItem* focused = window.activeFocusItem(); focused != nullptr && focused != window.contentItem()) {
        focused->setFocus(false);
        window.contentItem()->forceActiveFocus();
    }
    QGuiApplication::inputMethod()->reset();
    QGuiApplication::inputMethod()->hide();
    const bool weAreActive = QGuiApplication::focusWindow() != nullptr;
    const std::optional<quint64> previous = TextInputSession::shared().end(
        weAreActive, [&window](quint64 id) { return window.overlays_.windowExists(id); });
    if (previous) {
        window.overlays_.activateWindow(*previous);
        return;
    }
    if (QGuiApplication::focusWindow() == &window && window.isVisible()) {
        window.overlays_.giveUpKeyboardFocus(window);
    }
}

} // namespace larkspire
