#include "Shared/UIKit/LayerCatchUp.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTextureProvider>
#include <QSignalBlocker>

#include <functional>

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

// A ShaderEffectSource, an item layer's included.
bool isLayer(const QQuickItem* item)
{
    return item->inherits("QQuickShaderEffectSource") && item->isTextureProvider();
}

// How many of the layers' sources `item` lies in, below `top`.
int levelsAbove(const QQuickItem* item, const QQuickItem* top, const QList<const QQuickItem*>& sources)
{
    int levels = 0;
    for (const QQuickItem* ancestor = item->parentItem(); ancestor != nullptr && ancestor != top;
         ancestor = ancestor->parentItem()) {
        levels += sources.contains(ancestor) ? 1 : 0;
    }
    return levels;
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
        for (const QMetaObject::Connection& connection : std::as_const(windowConnections_)) {
            disconnect(connection);
        }
        windowConnections_.clear();
        isCatchingUp_ = false;
        if (value.window != nullptr) {
            // The window's own signals, on the thread that renders it.
            windowConnections_ = {
                connect(value.window, &QQuickWindow::frameSwapped, this, &LayerCatchUp::frameShown),
                connect(
                    value.window, &QQuickWindow::beforeSynchronizing, this, [this] { isSynchronizing_ = true; },
                    Qt::DirectConnection),
                connect(
                    value.window, &QQuickWindow::afterSynchronizing, this, [this] { isSynchronizing_ = false; },
                    Qt::DirectConnection),
            };
        }
    }
}

void LayerCatchUp::nestedLayerOutdated()
{
    // The layers mark themselves while they draw, too: only what their items changed counts.
    if (isSynchronizing_) {
        hasNestedChange_ = true;
    }
}

void LayerCatchUp::redrawNestedLayers()
{
    QQuickItem* top = parentItem();
    if (top == nullptr) {
        return;
    }
    QList<QQuickItem*> layers;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child != this) {
                if (isLayer(child)) {
                    layers.append(child);
                }
                collect(child);
            }
        }
    };
    collect(top);
    QList<const QQuickItem*> sources;
    for (const QQuickItem* layer : std::as_const(layers)) {
        sources.append(layer->property("sourceItem").value<QQuickItem*>());
    }
    nestingDepth_ = 0;
    for (QQuickItem* layer : std::as_const(layers)) {
        nestingDepth_ = std::max(nestingDepth_, 1 + levelsAbove(layer, top, sources));
        // Its texture exists once it has drawn; its class is not public, its slot and signal are.
        QSGTexture* texture = layer->textureProvider()->texture();
        if (texture != nullptr && texture->metaObject()->indexOfSlot("markDirtyTexture()") >= 0) {
            connect(texture, SIGNAL(updateRequested()), this, SLOT(nestedLayerOutdated()), Qt::UniqueConnection);
            // Quietly: its request for a frame would end in a frame of its own, and so on without end.
            const QSignalBlocker quiet(texture);
            QMetaObject::invokeMethod(texture, "markDirtyTexture", Qt::DirectConnection);
        }
    }
}

void LayerCatchUp::frameShown()
{
    if (!isVisible() || !isSoftware(window())) {
        return;
    }
    // The layer drew once more and showed nothing new (or did not draw at all), and no nested layer's items changed.
    const bool isUnchanged
        = (drawings_->count == drawingsBeforeCatchUp_ || !drawings_->lastChangedPixels) && !hasNestedChange_;
    drawingsBeforeCatchUp_ = drawings_->count;
    if (isCatchingUp_) {
        isCatchingUp_ = false;
        unchangedDrawings_ = isUnchanged ? unchangedDrawings_ + 1 : 0;
        // Each level of nesting may bring its change a frame later: then it has caught up. The nested
        // layers' last drawings mark the layer out of date once more, which is the one frame still to come.
        if (unchangedDrawings_ > nestingDepth_) {
            unchangedDrawings_ = 0;
            isAwaitingLastFrame_ = nestingDepth_ > 0;
            return;
        }
    } else if (isAwaitingLastFrame_) {
        isAwaitingLastFrame_ = false;
        if (isUnchanged) {
            return;
        }
    }
    hasNestedChange_ = false;
    isCatchingUp_ = true;
    update();
}

QSGNode* LayerCatchUp::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!isSoftware(window())) {
        delete old;
        return nullptr;
    }
    redrawNestedLayers();
    auto* node = old != nullptr ? static_cast<CatchUpNode*>(old) : new CatchUpNode(window(), drawings_);
    node->update(boundingRect());
    return node;
}

} // namespace larkspire
