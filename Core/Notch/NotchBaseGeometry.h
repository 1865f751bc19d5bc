#pragma once

// The size of the bare notch on one screen: the camera housing widened a
// little where the screen has one, otherwise a pill (no top inset) or a
// notch-like bar under a plain menu bar, scaled with the screen width and
// adjusted by the user's width and height settings. Never smaller than a
// minimum that keeps every derived radius from going negative.
//
//   const auto geometry = NotchBaseGeometry::measure(metrics, settings.notchWidth(), settings.notchHeight());
//   engine.updateGeometry(geometry.width, geometry.height, geometry.scale, geometry.isDynamicIsland);

#include "Core/Notch/NotchScreenMetrics.h"

namespace larkspire {

struct NotchBaseGeometry {
    double width = 0;
    double height = 0;
    double scale = 1;
    bool isDynamicIsland = false;

    static NotchBaseGeometry measure(
        const NotchScreenMetrics& metrics, double widthAdjustment, double heightAdjustment);
};

} // namespace larkspire
