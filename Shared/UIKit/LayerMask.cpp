/*
 * Hands a shape and two edge fades to a LayerMaskNode, which cuts the layer's drawing with them on
 * the software renderer. The setters and geometry changes call update(), and updatePaintNode()
 * then gives the node a copy of the whole mask. Until a shape is set the path is empty, and the
 * node erases all within the bounds.
 */
#include "Shared/UIKit/LayerMask.h"

#include "Shared/UIKit/LayerMaskNode.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

qreal clampedFade(qreal fraction)
{
    // At 0.5 the two fades meet in the middle, so 0.7 becomes 0.5. NaN would pass through
    // std::clamp, hence the check.
    return std::isfinite(fraction) ? std::clamp<qreal>(fraction, 0, 0.5) : 0;
}

} // namespace

LayerMask::LayerMask(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LayerMask::setShape(const QVariant& shape)
{
    shape_ = shape.value<QPainterPath>();
    Q_EMIT shapeChanged();
    update();
}

void LayerMask::setHorizontalFade(qreal fraction)
{
    horizontalFade_ = clampedFade(fraction);
    Q_EMIT horizontalFadeChanged();
    update();
}

void LayerMask::setVerticalFade(qreal fraction)
{
    verticalFade_ = clampedFade(fraction);
    Q_EMIT verticalFadeChanged();
    update();
}

void LayerMask::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QSGNode* LayerMask::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (window() == nullptr || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        delete old;
        return nullptr;
    }
    auto* node = old != nullptr ? static_cast<LayerMaskNode*>(old) : new LayerMaskNode(window());
    node->setMask(
        {.bounds = boundingRect(), .shape = shape_, .horizontalFade = horizontalFade_, .verticalFade = verticalFade_});
    return node;
}

} // namespace larkspire
