#include "Features/FileShelf/Basket/BasketShakeMonitor.h"

#include "Features/FileShelf/Basket/BasketDropAcceptance.h"

namespace larkspire {

BasketShakeMonitor::BasketShakeMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    GlobalPointerEventSource* pointer = dependencies_.pointer.get();
    connect(pointer, &GlobalPointerEventSource::buttonPressed, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = true;
            listen(true);
            handleLeftMouseDown(dependencies_.pointerLocation());
        }
    });
    connect(pointer, &GlobalPointerEventSource::buttonReleased, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = false;
            listen(false);
            handleLeftMouseUp();
        }
    });
    connect(pointer, &GlobalPointerEventSource::pointerMoved, this, [this] {
        if (isLeftButtonDown_) {
            handleLeftMouseDragged(dependencies_.pointerLocation(), dependencies_.scheduler.now());
        }
    });
}

void BasketShakeMonitor::start(
    std::function<bool()> isEnabled, std::function<void(QPointF)> onShake, std::function<void()> onDragEnded)
{
    stop();
    isEnabled_ = std::move(isEnabled);
    onShake_ = std::move(onShake);
    onDragEnded_ = std::move(onDragEnded);
    isRunning_ = true;
    listen(false);
}

void BasketShakeMonitor::stop()
{
    dependencies_.pointer->stop();
    isRunning_ = false;
    isLeftButtonDown_ = false;
    isOwnWindowPress_ = false;
    detector_.reset();
    isFileDrag_.reset();
    didShake_ = false;
}

void BasketShakeMonitor::listen(bool withMotion)
{
    if (!isRunning_) {
        return;
    }
    using Kind = GlobalPointerEventSource::Kind;
    GlobalPointerEventSource::Kinds kinds = Kind::buttonPress | Kind::buttonRelease;
    if (withMotion) {
        kinds |= Kind::motion;
    }
    dependencies_.pointer->start(kinds);
}

void BasketShakeMonitor::handleLeftMouseDown(QPointF location)
{
    isOwnWindowPress_ = dependencies_.isOverOwnWindow && dependencies_.isOverOwnWindow(location);
    dragPasteboardCount_ = dependencies_.pasteboard->changeCount();
    detector_.reset();
    isFileDrag_.reset();
    didShake_ = false;
}

void BasketShakeMonitor::handleLeftMouseDragged(QPointF location, double time)
{
    if (didShake_ || isOwnWindowPress_ || !detector_.add(location.x(), time)) {
        return;
    }
    if (!carriesDroppableContent()) {
        return;
    }
    // Asked again at a later shake of the same drag, so switching the basket on mid-drag counts.
    if (!isEnabled_ || !isEnabled_()) {
        return;
    }
    didShake_ = true;
    if (onShake_) {
        onShake_(location);
    }
}

bool BasketShakeMonitor::carriesDroppableContent()
{
    if (!isFileDrag_) {
        if (dependencies_.pasteboard->changeCount() == dragPasteboardCount_) {
            return false; // no new drag content: a window or a selection is being moved
        }
        isFileDrag_ = BasketDropAcceptance::accepts(dependencies_.pasteboard->currentOffer());
    }
    return *isFileDrag_;
}

void BasketShakeMonitor::handleLeftMouseUp()
{
    detector_.reset();
    isOwnWindowPress_ = false;
    if (didShake_) {
        didShake_ = false;
        if (onDragEnded_) {
            onDragEnded_();
        }
    }
}

} // namespace larkspire
