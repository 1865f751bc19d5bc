/*
 * Follows the left button from press to release and reports at most one shake for each press. The
 * press records the drag pasteboard's change count, movement feeds the detector, and a detected
 * shake counts only if the pasteboard has new content the basket takes. The release is passed on
 * only after a reported shake.
 */
#include "Features/FileShelf/Basket/BasketShakeMonitor.h"

#include "Features/FileShelf/Basket/BasketDropAcceptance.h"

namespace larkspire {

BasketShakeMonitor::BasketShakeMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    connect(&leftButton_, &LeftButtonDragEvents::pressed, this,
        [this] { handleLeftMouseDown(dependencies_.pointerLocation()); });
    connect(&leftButton_, &LeftButtonDragEvents::released, this, [this] { handleLeftMouseUp(); });
    connect(&leftButton_, &LeftButtonDragEvents::dragged, this,
        [this] { handleLeftMouseDragged(dependencies_.pointerLocation(), dependencies_.scheduler.now()); });
}

void BasketShakeMonitor::start(
    std::function<bool()> isEnabled, std::function<void(QPointF)> onShake, std::function<void()> onDragEnded)
{
    // Clears what an earlier start left behind, so a drag already under way cannot carry over.
    stop();
    isEnabled_ = std::move(isEnabled);
    onShake_ = std::move(onShake);
    onDragEnded_ = std::move(onDragEnded);
    leftButton_.start();
}

void BasketShakeMonitor::stop()
{
    leftButton_.stop();
    isOwnWindowPress_ = false;
    detector_.reset();
    isFileDrag_.reset();
    didShake_ = false;
}

void BasketShakeMonitor::handleLeftMouseDown(QPointF location)
{
    isOwnWindowPress_ = dependencies_.isOverOwnWindow && dependencies_.isOverOwnWindow(location);
    // The baseline for this press: a count that differs later means a drag has put new content
    // there.
    dragPasteboardCount_ = dependencies_.pasteboard->changeCount();
    detector_.reset();
    isFileDrag_.reset();
    didShake_ = false;
}

void BasketShakeMonitor::handleLeftMouseDragged(QPointF location, double time)
{
    // Only the horizontal position is fed in, so purely vertical movement adds nothing to a shake.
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
        // This answer is not remembered, so content that arrives later in the same drag is still
        // noticed. Once the count has changed, the offer is read once and its verdict kept until
        // the next press.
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
        // Cleared before the callback, so one release is reported once even if the callback calls
        // back into the monitor.
        didShake_ = false;
        if (onDragEnded_) {
            onDragEnded_();
        }
    }
}

} // namespace larkspire
