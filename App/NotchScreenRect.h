#pragma once

// Where the notch is on screen: the rectangle of the displayed notch inside
// the notch window, in screen coordinates (y down). Clicks inside it do not
// collapse the notch; drags near it open the drop zones.

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace larkspire {

class NotchScreenRect {
public:
    NotchScreenRect() = delete;

    // Gap between the window's top and the notch: 3 points for the pill (no
    // camera housing, top inset 0), 1 point over a camera housing.
    static double topGap(double topInset) { return topInset == 0 ? 3 : 1; }

    // None without a window or with an empty notch size.
    static std::optional<QRectF> active(
        const std::optional<QRectF>& windowFrame, const QSizeF& interactiveSize, double topInset);
};

} // namespace larkspire
