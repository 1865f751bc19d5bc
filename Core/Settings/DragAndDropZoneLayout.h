#pragma once

// Where the notch's drop zones lie on its surface, in the surface's own
// coordinates (origin top left, y down): a drop area 36 points in from the
// left and right edges, 12 points up from the bottom edge and at most 90
// points tall, split into the mode's zones, left to right, 12 points apart.
// The drop cards are drawn at the same places. A point in a gap or a margin
// lies in no zone.

#include "Core/Settings/FileSettingValues.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace larkspire {

class DragAndDropZoneLayout {
public:
    static constexpr double sideInset = 36;
    static constexpr double bottomInset = 12;
    static constexpr double maximumHeight = 90;
    static constexpr double gap = 12;

    // The zone's rectangle; a null rectangle for a zone the mode does not show.
    static QRectF rect(DragAndDropTarget zone, DragAndDropActivityMode mode, QSizeF surface);
    // The first zone, left to right, whose rectangle holds the point.
    static std::optional<DragAndDropTarget> zoneAt(QPointF point, DragAndDropActivityMode mode, QSizeF surface);
};

} // namespace larkspire
