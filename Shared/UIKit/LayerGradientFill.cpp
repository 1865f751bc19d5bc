/*
 * Paints a vertical gradient over what a layer already holds, on the software renderer. The item
 * keeps the colour and derives two tones from it; a new colour or geometry calls update(), after
 * which the scene graph runs updatePaintNode(). That copies bounds and tones into the render node,
 * whose render() works from these copies and does not read the item.
 */
#include "Shared/UIKit/LayerGradientFill.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace larkspire {

namespace {

// Paints the gradient only where the layer already holds paint, at its opacity.
class GradientFillRenderNode : public QSGRenderNode {
public:
    explicit GradientFillRenderNode(QQuickWindow* window) : window_(window) { }

    void setFill(const QRectF& bounds, const QColor& top, const QColor& bottom)
    {
        bounds_ = bounds;
        top_ = top;
        bottom_ = bottom;
        // Tells the scene graph to draw the node again; new member values alone would go
        // unnoticed.
        markDirty(DirtyMaterial);
    }

    void render(const RenderState* state) override
    {
        QSGRendererInterface* renderer = window_->rendererInterface();
        auto* painter = static_cast<QPainter*>(renderer->getResource(window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr || bounds_.isEmpty()) {
            return;
        }
        painter->save();
        if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty()) {
            // Set before the node's matrix, so that the matrix does not transform the clip.
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        }
        painter->setTransform(matrix()->toTransform());
        QLinearGradient gradient(bounds_.topLeft(), bounds_.bottomLeft());
        gradient.setColorAt(0, top_);
        gradient.setColorAt(1, bottom_);
        painter->setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter->fillRect(bounds_, gradient);
        painter->restore();
    }
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds_; }

private:
    QQuickWindow* window_;
    QRectF bounds_;
    QColor top_;
    QColor bottom_;
};

} // namespace

LayerGradientFill::LayerGradientFill(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void LayerGradientFill::setColor(const QColor& color)
{
    if (color == color_) {
        return;
    }
    color_ = color;
    // Also notifies for topColor and bottomColor, which are computed from color_ on reading, so
    // color_ has to be set first.
    Q_EMIT colorChanged();
    update();
}

// The tones keep the colour's opacity; white, which has no lighter one,
// still runs down to a light grey.
QColor LayerGradientFill::topColor() const
{
    // Raises the HSV value by the factor 1.15: a grey of 100 becomes 115.
    QColor top = color_.lighter(115);
    top.setAlphaF(color_.alphaF());
    return top;
}

QColor LayerGradientFill::bottomColor() const
{
    // Divides the HSV value by 1.15: white goes from 255 to about 222.
    QColor bottom = color_.darker(115);
    bottom.setAlphaF(color_.alphaF());
    return bottom;
}

void LayerGradientFill::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QSGNode* LayerGradientFill::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (window() == nullptr || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        // The old node belongs to this function, so it is deleted before null is returned in its
        // place.
        delete old;
        return nullptr;
    }
    auto* node = old != nullptr ? static_cast<GradientFillRenderNode*>(old) : new GradientFillRenderNode(window());
    node->setFill(boundingRect(), topColor(), bottomColor());
    return node;
}

} // namespace larkspire
