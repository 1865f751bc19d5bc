/*
 * Cuts what the painter already holds down to a mask, in two stages: the fades scale the opacity
 * of the existing paint, then the area outside the shape is erased. No colour of its own is added,
 * as both composition modes use only the alpha of what is drawn. setMask() replaces the whole mask
 * and marks the node for drawing.
 */
#include "Shared/UIKit/LayerMaskNode.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace larkspire {

namespace {

// Clear at both ends, opaque between `fraction` and 1 − `fraction`.
QLinearGradient edgeFade(QPointF from, QPointF to, qreal fraction)
{
    // With a fraction of 0.1 over a width of 200, the paint is opaque from 20 to 180. A fraction
    // of 0 would put two stops on one position, where the later replaces the earlier, so render()
    // skips it.
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(fraction, Qt::black);
    gradient.setColorAt(1 - fraction, Qt::black);
    gradient.setColorAt(1, Qt::transparent);
    return gradient;
}

} // namespace

void LayerMaskNode::setMask(Mask mask)
{
    mask_ = std::move(mask);
    markDirty(DirtyMaterial);
}

void LayerMaskNode::render(const RenderState* state)
{
    QSGRendererInterface* renderer = window_->rendererInterface();
    auto* painter = static_cast<QPainter*>(renderer->getResource(window_, QSGRendererInterface::PainterResource));
    if (painter == nullptr || mask_.bounds.isEmpty()) {
        return;
    }
    painter->save();
    if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty()) {
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    }
    painter->setTransform(matrix()->toTransform());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF& r = mask_.bounds;
    // Multiplies the paint by the gradient's alpha. The two fades add up as factors: where each is
    // at half, a quarter remains.
    painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
    if (mask_.horizontalFade > 0) {
        painter->fillRect(r, edgeFade(r.topLeft(), r.topRight(), mask_.horizontalFade));
    }
    if (mask_.verticalFade > 0) {
        painter->fillRect(r, edgeFade(r.topLeft(), r.bottomLeft(), mask_.verticalFade));
    }
    // Everything in the bounds outside the shape goes.
    QPainterPath outside;
    // With the odd-even rule a point inside both the rectangle and a simple shape counts twice and
    // is left out of the fill, so only the rest is erased. An empty shape leaves the rectangle
    // alone, and everything in it goes.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(r);
    QPainterPath shape = mask_.shape;
    shape.closeSubpath();
    outside.addPath(shape);
    painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter->setBrush(Qt::black);
    painter->drawPath(outside);
    painter->restore();
}

} // namespace larkspire
