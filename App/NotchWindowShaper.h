#pragma once

// Fits the notch window to the notch it shows. The window takes the pointer
// only inside the notch's outline (at the size the notch is going to, so a
// click lands where the notch will be); it shows only the outline as it is
// drawn, frame by frame, where the desktop cannot show translucency; and it is
// only as large as the notch needs, with room for its shadow and page dots.
// Where the desktop takes clicks anywhere in the window (XWayland), the window
// is no larger than what takes input and what is drawn, and the shadow is cut.
//
//   NotchWindowShaper shaper({.window = notchWindow, .viewModel = viewModel,
//       .overlays = overlays, .surface = surfaceItem,
//       .resizeWindow = [&](QSize size) { controller.setWindowSize(size); }});

#include "Shared/Shapes/NotchOutline.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRegion>
#include <QSize>

#include <functional>
#include <optional>

namespace larkspire {

class NotchViewModel;
class OverlayPanelWindow;
class OverlayWindowSystem;

class NotchWindowShaper : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        OverlayPanelWindow& window;
        NotchViewModel& viewModel;
        OverlayWindowSystem& overlays;
        // The item that paints the notch's outline (NotchBackgroundSurface); none draws nothing.
        QQuickItem* surface = nullptr;
        // The view beside the notch (NotchRootView's accessory loader), which takes the pointer where it shows.
        QQuickItem* accessory = nullptr;
        std::function<void(QSize)> resizeWindow;
    };

    explicit NotchWindowShaper(Dependencies dependencies, QObject* parent = nullptr);

    // Where the window draws, in window coordinates: the surface's outline as it
    // is drawn now, its press scale included; empty while it is hidden.
    QRegion drawnRegion() const;
    // Where the view beside the notch shows, in window coordinates; empty while it shows nothing.
    QRegion accessoryRegion() const;

private Q_SLOTS:
    void scheduleUpdate();

private:
    void followDrawnSurface();
    void followAccessory();
    void update();
    void updateInputShape();
    // Where the window takes the pointer, in window coordinates.
    QRegion inputRegion() const;
    void updateWindowSize();
    QSizeF drawnSize() const;
    // The outline's region in `body`, worked out again only when either changed: it takes
    // the outline's curves flattened, and the window updates at every step of a motion.
    QRegion outlineRegion(const NotchOutline& outline, const QRectF& body) const;

    OverlayPanelWindow& window_;
    NotchViewModel& viewModel_;
    OverlayWindowSystem& overlays_;
    QPointer<QQuickItem> surface_;
    QPointer<QQuickItem> accessory_;
    std::function<void(QSize)> resizeWindow_;
    bool updatePending_ = false;
    struct OutlineRegion {
        NotchOutline outline;
        QRectF body;
        QRegion region;
    };
    mutable std::optional<OutlineRegion> lastOutlineRegion_;
};

} // namespace larkspire
