/*
 * Works out the notch's rectangle from the window's frame, centred across it and a small gap below
 * its top.
 */
#include "App/NotchScreenRect.h"

namespace larkspire {

std::optional<QRectF> NotchScreenRect::active(
    const std::optional<QRectF>& windowFrame, const QSizeF& interactiveSize, double topInset)
{
    // Written as negated comparisons so that a NaN size is refused too.
    if (!windowFrame || !(interactiveSize.width() > 0) || !(interactiveSize.height() > 0)) {
        return std::nullopt;
    }
    const double x = windowFrame->center().x() - interactiveSize.width() / 2;
    const double y = windowFrame->top() + topGap(topInset);
    return QRectF(QPointF(x, y), interactiveSize);
}

} // namespace larkspire
