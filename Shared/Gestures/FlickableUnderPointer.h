#pragma once

// Finds the scrollable Qt Quick view (a Flickable: ListView, GridView,
// Flickable itself) under a point of a window, and reads and moves it for the
// wheel gestures: the innermost one under the point, whether it sits inside
// another one, and its geometry. The invisible wheel-watching items are looked
// through, as if they were not there.

#include "Shared/Gestures/HorizontalWheelScroll.h"

#include <QPointF>

class QQuickItem;

namespace larkspire {

class FlickableUnderPointer {
public:
    FlickableUnderPointer() = delete;

    // The innermost Flickable under `scenePoint` inside `root`, or null.
    static QQuickItem* find(QQuickItem* root, QPointF scenePoint);
    // Whether one of its ancestors is a Flickable too.
    static bool isNested(const QQuickItem& flickable);
    static HorizontalWheelScroll::Geometry geometry(const QQuickItem& flickable);
    static void scrollToX(QQuickItem& flickable, double x);
    // More than a point of overflow along the axis.
    static bool canScroll(const QQuickItem& flickable, bool vertical);
};

} // namespace larkspire
