/*
 * Owns the notch window and decides where it sits and whether it shows. updateWindowFrame
 * re-measures the model, moves the window to the preferred screen and settles its presentation: in
 * front at once, or ordered out after a delay while nothing needs it over a fullscreen space. A
 * lock overrides this through a flag until the unlock clears it. Before createNotchWindow has made
 * a window, the other calls show nothing, though setWindowSize keeps its size for later.
 */
#include "App/NotchWindowController.h"

#include "App/NotchWindowModel.h"
#include "Platform/SkyLightOperator.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace larkspire {

NotchWindowController::NotchWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

NotchWindowController::~NotchWindowController() = default;

QRectF NotchWindowController::frameOn(const QRectF& screenFrame, const QSizeF& windowSize)
{
    // Rounded down to a whole pixel: on a screen 1365 wide starting at 0, a 512 wide window gets
    // 682.5 - 256 = 426.5, so x is 426.
    const double x = std::floor(screenFrame.center().x() - windowSize.width() / 2);
    return {QPointF(x, screenFrame.top() - 1), windowSize};
}

void NotchWindowController::createNotchWindow(const std::function<void(OverlayPanelWindow&)>& installContent)
{
    std::optional<ScreenDescription> screen = dependencies_.preferredScreen();
    if (!screen) {
        screen = dependencies_.firstScreen();
    }
    // A second call keeps the existing window and does not install content again.
    if (!screen || window_) {
        return;
    }
    window_ = std::make_unique<OverlayPanelWindow>(dependencies_.overlays);
    screenFrame_ = screen->frame;
    window_->setGeometry(frameOn(screenFrame_, QSizeF(windowSize_)).toRect());
    installContent(*window_);
    dependencies_.skyLight.delegateWindow(*window_, SkyLightSpaceLevel::notchSurface);
    updateWindowFrame();
}

void NotchWindowController::updateWindowFrame()
{
    if (!window_) {
        return;
    }
    dependencies_.model.updateDimensions();
    const std::optional<ScreenDescription> screen = dependencies_.preferredScreen();
    if (!screen) {
        window_->orderOut();
        return;
    }
    screenFrame_ = screen->frame;
    window_->setGeometry(frameOn(screenFrame_, QSizeF(windowSize_)).toRect());
    updatePrimaryWindowPresentation(*screen);
}

void NotchWindowController::setWindowSize(QSize size)
{
    windowSize_ = size;
    if (window_) {
        window_->setGeometry(frameOn(screenFrame_, QSizeF(windowSize_)).toRect());
    }
}

void NotchWindowController::updatePrimaryWindowPresentation(const ScreenDescription& screen)
{
    // While suspended the window may still be moved, but it is not brought back to the front.
    if (!window_ || isSuspendedForLock_) {
        return;
    }
    const bool fullscreen = isFullscreenOn(screen);
    const bool hideNotch = dependencies_.isNotchHiddenInFullscreenEnabled() && fullscreen;
    const bool hideIsland = dependencies_.isDynamicIslandHiddenInFullscreenEnabled() && fullscreen;
    // Set before the question below, since hiding activities may change whether anything is
    // displayed.
    dependencies_.model.setActivityPresentationHidden(hideNotch);
    if (hideIsland && !dependencies_.model.hasDisplayedContent()) {
        scheduleDynamicIslandOrderOut();
        return;
    }
    hideWindowWorkItem_.cancel();
    window_->orderFrontRegardless();
}

void NotchWindowController::scheduleDynamicIslandOrderOut()
{
    // A pending task is left to run rather than restarted: asked at 0 and again at 0.2, the
    // order-out still falls due at 0.35.
    if (hideWindowWorkItem_.isPending()) {
        return;
    }
    hideWindowWorkItem_ = dependencies_.scheduler.schedule(orderOutDelay, [this] { orderOutIfStillUnneeded(); });
}

void NotchWindowController::orderOutIfStillUnneeded()
{
    if (!window_) {
        return;
    }
    // Everything is asked again, because the screen, the setting or the content may have changed
    // during the delay.
    const std::optional<ScreenDescription> screen = dependencies_.preferredScreen();
    if (screen && isFullscreenOn(*screen) && dependencies_.isDynamicIslandHiddenInFullscreenEnabled()
        && !dependencies_.model.hasDisplayedContent()) {
        window_->orderOut();
    }
}

bool NotchWindowController::isFullscreenOn(const ScreenDescription& screen) const
{
    // The description is matched to a Qt screen by its centre point; with no screen there, it
    // counts as not fullscreen.
    const QScreen* qtScreen = QGuiApplication::screenAt(screen.frame.center().toPoint());
    return qtScreen != nullptr && dependencies_.skyLight.isFullscreenSpaceActive(*qtScreen);
}

void NotchWindowController::suspendPrimaryWindowForLock()
{
    if (!window_ || isSuspendedForLock_) {
        return;
    }
    isSuspendedForLock_ = true;
    dependencies_.model.setLocked(true);
    window_->orderOut();
}

void NotchWindowController::restorePrimaryWindowForUnlockTransition()
{
    if (!window_ || !isSuspendedForLock_) {
        return;
    }
    // Cleared before reframing, or updatePrimaryWindowPresentation would return early and leave
    // the window out.
    isSuspendedForLock_ = false;
    dependencies_.model.setLocked(false);
    updateWindowFrame();
}

void NotchWindowController::cancelPendingOrderOut()
{
    hideWindowWorkItem_.cancel();
}

} // namespace larkspire
