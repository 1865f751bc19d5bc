#pragma once

// The notch window: created once at the top centre of the chosen screen, framed
// again when screens, the display choice, the workspace or the front
// application change, hidden over fullscreen windows, withdrawn while the
// screen locks and brought back after unlock.
//
// The window is centred on the screen's top edge with its top 1 point above
// it, as large as the notch needs (NotchWindowShaper sizes it); the notch views
// place the notch inside it and its input shape keeps every click outside the
// notch passing through.

#include "App/OverlayPanelWindow.h"
#include "Foundation/Scheduler.h"
#include "Platform/ScreenDescription.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class NotchWindowModel;
class OverlayWindowSystem;
class SkyLightOperator;

class NotchWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr double orderOutDelay = 0.35;

    struct Dependencies {
        NotchWindowModel& model;
        OverlayWindowSystem& overlays;
        SkyLightOperator& skyLight;
        Scheduler& scheduler;
        // The screen that should carry the notch, or none.
        std::function<std::optional<ScreenDescription>()> preferredScreen;
        // The first screen of the system, for creation when no screen is preferred.
        std::function<std::optional<ScreenDescription>()> firstScreen;
        std::function<bool()> isNotchHiddenInFullscreenEnabled;
        std::function<bool()> isDynamicIslandHiddenInFullscreenEnabled;
    };

    explicit NotchWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchWindowController() override;

    // Builds the window on the chosen screen and frames it; no window without a screen.
    void createNotchWindow(const std::function<void(OverlayPanelWindow&)>& installContent);
    void updateWindowFrame();
    // Resizes the window (and the one made later) in place: still centred, its top where it was.
    void setWindowSize(QSize size);
    void suspendPrimaryWindowForLock();
    void restorePrimaryWindowForUnlockTransition();
    // Cancels a pending delayed order-out (at shutdown).
    void cancelPendingOrderOut();

    OverlayPanelWindow* window() const { return window_.get(); }
    bool isPrimaryWindowSuspendedForLock() const { return isSuspendedForLock_; }
    bool hasPendingOrderOut() const { return hideWindowWorkItem_.isPending(); }

    // The frame of the window on a screen, in screen coordinates (y down).
    static QRectF frameOn(const QRectF& screenFrame, const QSizeF& windowSize);

private:
    void updatePrimaryWindowPresentation(const ScreenDescription& screen);
    void scheduleDynamicIslandOrderOut();
    // The delayed order-out: the task is owned by the controller and ends with it.
    void orderOutIfStillUnneeded();
    bool isFullscreenOn(const ScreenDescription& screen) const;

    Dependencies dependencies_;
    std::unique_ptr<OverlayPanelWindow> window_;
    QSize windowSize_ {512, 128};
    // The screen the window was last framed on.
    QRectF screenFrame_;
    DelayedTask hideWindowWorkItem_;
    bool isSuspendedForLock_ = false;
};

} // namespace larkspire
