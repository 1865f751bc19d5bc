#pragma once

// The render node of LayerMask: with the software renderer's painter, it
// multiplies what was painted below it by the edge fades and erases
// everything outside the shape. Without a painter (any other renderer) it
// draws nothing.

#include <QPainterPath>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

namespace larkspire {

class LayerMaskNode : public QSGRenderNode {
public:
    struct Mask {
        QRectF bounds;
        QPainterPath shape;
        qreal horizontalFade = 0;
        qreal verticalFade = 0;
    };

    explicit LayerMaskNode(QQuickWindow* window) : window_(window) { }

    void setMask(Mask mask);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return mask_.bounds; }

private:
    QQuickWindow* window_;
    Mask mask_;
};

} // namespace larkspire
