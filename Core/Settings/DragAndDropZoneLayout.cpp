/*
 * Computes each drop zone's rectangle from the surface size and hit-tests points by asking rect()
 * for those same rectangles, so the geometry is worked out in one place.
 */
#include "Core/Settings/DragAndDropZoneLayout.h"

#include <algorithm>

namespace larkspire {

QRectF DragAndDropZoneLayout::rect(DragAndDropTarget zone, DragAndDropActivityMode mode, QSizeF surface)
{
    const std::span<const DragAndDropTarget> zones = targets(mode);
    const auto found = std::ranges::find(zones, zone);
    if (found == zones.end()) {
        return {};
    }
    const double areaWidth = std::max(surface.width() - 2 * sideInset, 0.0);
    const double height = std::min(surface.height(), maximumHeight);
    const double top = surface.height() - bottomInset - height;
    const auto count = static_cast<double>(zones.size());
    // Example: a 400-wide surface in the combined mode leaves 400 - 72 = 328, so each zone is (328
    // - 12) / 2 = 158 wide; airDrop starts at 36 and tray at 36 + 170 = 206.
    const double width = zones.size() < 2 ? areaWidth : std::max((areaWidth - (count - 1) * gap) / count, 0.0);
    const auto index = static_cast<double>(found - zones.begin());
    return {sideInset + (width + gap) * index, top, width, height};
}

std::optional<DragAndDropTarget> DragAndDropZoneLayout::zoneAt(
    QPointF point, DragAndDropActivityMode mode, QSizeF surface)
{
    for (const DragAndDropTarget zone : targets(mode)) {
        const QRectF area = rect(zone, mode, surface);
        // Half-open, as a point on the shared edge of two rectangles belongs to one.
        if (point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top()
            && point.y() < area.bottom()) {
            return zone;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
