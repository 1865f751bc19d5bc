#pragma once

// The geometry of the screen that carries the notch, in points: its width, its
// top safe-area inset (0 on a screen without a camera housing) and the size of
// the camera housing, present only on a screen that has one.

#include <QSizeF>

#include <optional>

namespace larkspire {

struct NotchScreenMetrics {
    double width = 0;
    double topInset = 0;
    std::optional<QSizeF> notchSize;

    bool operator==(const NotchScreenMetrics&) const = default;
};

} // namespace larkspire
