#include "Shared/UIKit/LayerCatchUp.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace larkspire {

namespace {

// Draws nothing; notes whether the layer's pixels, as painted up to it, differ from its last drawing.
class CatchUpNode final : public QSGRenderNode {
public:
    CatchUpNode(QQuickWindow* window, std::shared_ptr<LayerCatchUp::Drawings> drawings)
        : window_(window), drawings_(std::move(drawings))
    {
    }

    void update(QRectF bounds)
    {
        bounds_ = bounds;
        markDirty(DirtyMaterial);
    }

    void render(const RenderState*) override
    {
        auto* painter = static_cast<QPainter*>(
            window_->rendererInterface()->getResource(window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr || painter->device() == nullptr || painter->device()->devType() != QInternal::Pixmap) {
            return;
        }
        const QImage pixels = static_cast<QPixmap*>(painter->device())->toImage();
        const size_t hash = qHashBits(pixels.constBits(), static_cast<size_t>(pixels.sizeInBytes()));
        ++drawings_->count;
        drawings_->lastChangedPixels = hash != drawings_->lastHash;
        drawings_->lastHash = hash;
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds_; }

private:
    QQuickWindow* window_;
    std::shared_ptr<LayerCatchUp::Drawings> drawings_;
    QRectF bounds_;
};

bool isSoftware(const QQuickWindow* window)
{
    return window != nullptr && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

LayerCatchUp::LayerCatchUp(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LayerCatchUp::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        disconnect(frames_);
        isCatchingUp_ = false;
        if (value.window != nullptr) {
            frames_ = connect(value.window, &QQuickWindow::frameSwapped, this, &LayerCatchUp::frameShown);
        }
    }
}

void LayerCatchUp::frameShown()
{
    if (!isVisible() || !isSoftware(window())) {
        return;
    }
    if (isCatchingUp_) {
        isCatchingUp_ = false;
        // The layer drew once more and showed nothing new (or did not draw at all): it has caught up.
        if (drawings_->count == drawingsBeforeCatchUp_ || !drawings_->lastChangedPixels) {
            return;
        }
    }
    isCatchingUp_ = true;
    drawingsBeforeCatchUp_ = drawings_->count;
    update();
}

QSGNode* LayerCatchUp::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!isSoftware(window())) {
        delete old;
        return nullptr;
    }
    auto* node = old != nullptr ? static_cast<CatchUpNode*>(old) : new CatchUpNode(window(), drawings_);
    node->update(boundingRect());
    return node;
}

} // namespace larkspire
