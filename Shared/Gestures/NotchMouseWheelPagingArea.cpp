/*
 * Pages on notched wheel events unless a scroller nested in a page has a claim on them. It looks
 * for such a scroller first, scrolls it sideways if the event suits, and passes the outcome to the
 * pager as context. The pager then decides on step and consumption, and the step leaves as a
 * signal.
 */
#include "Shared/Gestures/NotchMouseWheelPagingArea.h"

#include "Shared/Gestures/FlickableUnderPointer.h"
#include "Shared/Gestures/WheelEventSample.h"

#include <QQuickWindow>
#include <QWheelEvent>

#include <cmath>

namespace larkspire {

NotchMouseWheelPagingArea::NotchMouseWheelPagingArea(QQuickItem* parent) : WindowWheelFilterItem(parent)
{
}

void NotchMouseWheelPagingArea::setCooldown(const QVariant& cooldown)
{
    if (cooldown_ == cooldown) {
        return;
    }
    cooldown_ = cooldown;
    Q_EMIT cooldownChanged();
}

std::optional<double> NotchMouseWheelPagingArea::cooldownSeconds() const
{
    bool isNumber = false;
    const double seconds = cooldown_.toDouble(&isNumber);
    // Null, undefined, NaN, infinity or text that is no number switches paging off; 0 is a valid
    // cooldown.
    if (!cooldown_.isValid() || cooldown_.isNull() || !isNumber || !std::isfinite(seconds)) {
        return std::nullopt;
    }
    return seconds;
}

bool NotchMouseWheelPagingArea::handleWheel(const QWheelEvent& event, QPointF)
{
    const ScrollSample sample = WheelEventSample::from(event);
    const std::optional<double> cooldown = cooldownSeconds();
    MouseWheelPager::Context context;
    // The item search is skipped for events the pager passes anyway.
    if (cooldown && !sample.hasPreciseDeltas) {
        QQuickItem* inner = FlickableUnderPointer::find(window()->contentItem(), event.position());
        // A Flickable with no Flickable around it may be the pager itself, so it gets no claim.
        if (inner != nullptr && FlickableUnderPointer::isNested(*inner)) {
            const std::optional<double> x
                = HorizontalWheelScroll::targetOffset(sample, FlickableUnderPointer::geometry(*inner));
            if (x) {
                FlickableUnderPointer::scrollToX(*inner, *x);
                context.didInnerRowScroll = true;
            } else {
                context.innerScrollKeepsWheel
                    = FlickableUnderPointer::canScroll(*inner, MouseWheelPager::isVerticalAxis(sample));
            }
        }
    }
    const MouseWheelPager::Decision decision = pager_.handle(sample, cooldown, context);
    if (decision.step == NotchMouseWheelStep::next) {
        Q_EMIT nextPage();
    } else if (decision.step == NotchMouseWheelStep::previous) {
        Q_EMIT previousPage();
    }
    return decision.consume;
}

} // namespace larkspire
