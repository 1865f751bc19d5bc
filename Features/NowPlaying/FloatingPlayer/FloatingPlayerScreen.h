#pragma once

// A screen as the floating player places itself on it, in placement space
// (see FloatingPlayerScreenSpace): its whole frame and the part the desktop's
// panels leave free.

#include <QRectF>

namespace larkspire {

struct FloatingPlayerScreen {
    QRectF frame;
    QRectF visibleFrame;

    bool operator==(const FloatingPlayerScreen&) const = default;
};

} // namespace larkspire
