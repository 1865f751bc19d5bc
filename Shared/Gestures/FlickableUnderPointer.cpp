/*
 * Hit-tests a Qt Quick item tree for the Flickable that a wheel event concerns, then reads or
 * moves it. The search descends to the deepest visible item at the point and climbs back through
 * its parents until one is a Flickable. Geometry and position go through Qt's named properties, so
 * the item is handled as a plain QQuickItem.
 */
#include "Shared/Gestures/FlickableUnderPointer.h"

#include "Shared/Gestures/WindowWheelFilterItem.h"

#include <QQuickItem>

#include <algorithm>

namespace larkspire {

namespace {

bool isFlickable(const QQuickItem* item)
{
    // Matching by class name covers ListView and GridView, which derive from it, without Qt's
    // private headers.
    return item != nullptr && item->inherits("QQuickFlickable");
}

// The deepest visible item under the point, topmost first, looking through the wheel watchers.
QQuickItem* deepestItemAt(QQuickItem* item, QPointF scenePoint)
{
    QList<QQuickItem*> children = item->childItems();
    // Siblings with equal z keep their child order, and the reverse walk below meets the last of
    // them first, as Qt paints it on top.
    std::stable_sort(
        children.begin(), children.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        QQuickItem* candidate = *child;
        if (!candidate->isVisible() || qobject_cast<WindowWheelFilterItem*>(candidate) != nullptr) {
            continue;
        }
        if (candidate->contains(candidate->mapFromScene(scenePoint))) {
            // The descent commits to the first child that holds the point; siblings below it are
            // not tried.
            return deepestItemAt(candidate, scenePoint);
        }
    }
    return item;
}

double number(const QQuickItem& item, const char* property)
{
    // A missing property reads as 0.
    return item.property(property).toDouble();
}

} // namespace

QQuickItem* FlickableUnderPointer::find(QQuickItem* root, QPointF scenePoint)
{
    if (root == nullptr) {
        return nullptr;
    }
    for (QQuickItem* item = deepestItemAt(root, scenePoint); item != nullptr; item = item->parentItem()) {
        if (isFlickable(item)) {
            return item;
        }
    }
    return nullptr;
}

bool FlickableUnderPointer::isNested(const QQuickItem& flickable)
{
    for (const QQuickItem* item = flickable.parentItem(); item != nullptr; item = item->parentItem()) {
        if (isFlickable(item)) {
            return true;
        }
    }
    return false;
}

HorizontalWheelScroll::Geometry FlickableUnderPointer::geometry(const QQuickItem& flickable)
{
    return {.hasDocument = true,
        .documentWidth = number(flickable, "contentWidth"),
        .documentHeight = number(flickable, "contentHeight"),
        .visibleWidth = flickable.width(),
        .visibleHeight = flickable.height(),
        .offsetX = number(flickable, "contentX")};
}

void FlickableUnderPointer::scrollToX(QQuickItem& flickable, double x)
{
    flickable.setProperty("contentX", x);
}

bool FlickableUnderPointer::canScroll(const QQuickItem& flickable, bool vertical)
{
    const HorizontalWheelScroll::Geometry g = geometry(flickable);
    // Content of 200.5 in a view of 200 does not count: 201 is not below 200.5.
    return vertical ? g.visibleHeight + HorizontalWheelScroll::kOverflowTolerance < g.documentHeight
                    : g.visibleWidth + HorizontalWheelScroll::kOverflowTolerance < g.documentWidth;
}

} // namespace larkspire
