#pragma once

// Watches the left button anywhere on the desktop and reports a shaken drag
// that carries something the basket takes, then the end of that drag. Per
// drag (a left press to the next one): the detector sees every drag step;
// the drag's content is judged once, at the first shake after a new drag has
// taken the drag pasteboard (a window moved or text selected leaves it
// unchanged, and is judged again at the next shake); at most one shake is
// reported, and its drag's release reports the end. A press over one of the
// program's own windows starts no drag here. Pointer motion is listened for
// only while the left button is down. Main thread only.

#include "Features/FileShelf/Basket/DragShakeDetector.h"
#include "Foundation/Scheduler.h"
#include "Platform/DragPasteboard.h"
#include "Platform/GlobalPointerEventSource.h"
#include "Platform/LeftButtonDragEvents.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class BasketShakeMonitor : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::unique_ptr<GlobalPointerEventSource> pointer;
        std::unique_ptr<DragPasteboard> pasteboard;
        // In the desktop's coordinates, y down.
        std::function<QPointF()> pointerLocation;
        std::function<bool(QPointF)> isOverOwnWindow;
        Scheduler& scheduler;
    };

    explicit BasketShakeMonitor(Dependencies dependencies, QObject* parent = nullptr);

    // Begins from stop(); `isEnabled` is asked at every shake.
    void start(
        std::function<bool()> isEnabled, std::function<void(QPointF)> onShake, std::function<void()> onDragEnded);
    void stop();
    bool isRunning() const { return leftButton_.isRunning(); }

    // The rule for each left-button event; `time` in monotonic seconds.
    void handleLeftMouseDown(QPointF location);
    void handleLeftMouseDragged(QPointF location, double time);
    void handleLeftMouseUp();

private:
    bool carriesDroppableContent();

    Dependencies dependencies_;
    LeftButtonDragEvents leftButton_ {*dependencies_.pointer};
    std::function<bool()> isEnabled_;
    std::function<void(QPointF)> onShake_;
    std::function<void()> onDragEnded_;
    bool isOwnWindowPress_ = false;
    DragShakeDetector detector_;
    qint64 dragPasteboardCount_ = 0;
    std::optional<bool> isFileDrag_;
    bool didShake_ = false;
};

} // namespace larkspire
