#pragma once

// Opens the notch's drop targets when a file drag comes near the notch, before
// the pointer is over it: a left-button drag that carries file addresses, did
// not start in the program's own file tray, and enters the zone around the
// notch near the top of a screen is reported once; its end is reported 0.3 s
// after the button is released. Screen coordinates, y down.
//
// Per drag: a left press arms it; dragged positions near the notch settle once
// whether it is a file drag (read from the drag pasteboard only after a new
// drag has taken it) and may report the reach; the release reports the end.
// Pointer motion is listened for only while the left button is down.

#include "Foundation/Scheduler.h"
#include "Platform/DragPasteboard.h"
#include "Platform/GlobalPointerEventSource.h"
#include "Platform/LeftButtonDragEvents.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class NotchDragReachMonitor : public QObject {
    Q_OBJECT
public:
    // How far below a screen's top edge a drag still counts as near the top.
    static constexpr double nearTopDistance = 240;
    // The reach zone: the notch widened on both sides and extended downwards.
    static constexpr double zoneSideMargin = 40;
    static constexpr double zoneBottomMargin = 44;
    static constexpr double dragEndDelay = 0.3;

    struct Dependencies {
        std::unique_ptr<GlobalPointerEventSource> pointer;
        std::unique_ptr<DragPasteboard> pasteboard;
        std::function<std::optional<QPointF>()> pointerLocation;
        // The frames of the connected screens.
        std::function<QList<QRectF>()> screenFrames;
        Scheduler& scheduler;
    };
    struct Callbacks {
        // The notch's rectangle, none while drops must not open.
        std::function<std::optional<QRectF>()> notchRect;
        std::function<void()> onReach;
        std::function<void()> onDragEnded;
    };

    explicit NotchDragReachMonitor(Dependencies dependencies, QObject* parent = nullptr);

    // Begins from stop(), so a drag in progress is forgotten.
    void start(Callbacks callbacks);
    void stop();

    // The rule for each left-button event.
    void handleLeftMouseDown();
    void handleLeftMouseDragged(QPointF location);
    void handleLeftMouseUp();

    // Within nearTopDistance of the top edge of a screen it lies on (edge included).
    static bool isNearTopOfScreen(QPointF location, const QList<QRectF>& screenFrames);
    static QRectF reachZone(const QRectF& notchRect);

private:
    Dependencies dependencies_;
    LeftButtonDragEvents leftButton_ {*dependencies_.pointer};
    Callbacks callbacks_;
    qint64 dragPasteboardCount_ = 0;
    std::optional<bool> isFileDrag_;
    bool didReach_ = false;
    DelayedTask dragEnd_;
};

} // namespace larkspire
