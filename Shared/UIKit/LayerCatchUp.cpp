#include "Shared/UIKit/LayerCatchUp.h"

#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTextureProvider>
#include <QSignalBlocker>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qsgadaptationlayer_p.h>

#include <algorithm>
#include <functional>

namespace larkspire {

namespace {

// Above 0 while a catch-up marks its layers out of date: what that brings about is no change.
thread_local int catchUpsMarking = 0;

class CatchUpMarking {
public:
    CatchUpMarking() { ++catchUpsMarking; }
    ~CatchUpMarking() { --catchUpsMarking; }
    CatchUpMarking(const CatchUpMarking&) = delete;
    CatchUpMarking& operator=(const CatchUpMarking&) = delete;
};

// Draws nothing; counts the layer's drawings.
class CatchUpNode final : public QSGRenderNode {
public:
    explicit CatchUpNode(std::shared_ptr<std::atomic<int>> drawings) : drawings_(std::move(drawings)) { }

    void update(QRectF bounds)
    {
        bounds_ = bounds;
        markDirty(DirtyMaterial);
    }

    void render(const RenderState*) override { ++*drawings_; }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds_; }

private:
    std::shared_ptr<std::atomic<int>> drawings_;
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

void forEachItemBelow(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    for (QQuickItem* child : item->childItems()) {
        visit(child);
        forEachItemBelow(child, visit);
    }
}

// The layers below `top` but `self` that the window shows (a hidden one draws for nobody), and
// beside them the items each draws.
struct NestedLayers {
    QList<QQuickItem*> layers;
    QList<const QQuickItem*> sources;
};

NestedLayers nestedLayersBelow(QQuickItem* top, const QQuickItem* self)
{
    NestedLayers nested;
    forEachItemBelow(top, [&](QQuickItem* item) {
        if (item != self && isLayer(item) && QQuickItemPrivate::get(item)->effectiveVisible) {
            nested.layers.append(item);
            nested.sources.append(item->property("sourceItem").value<QQuickItem*>());
        }
    });
    return nested;
}

// The layer that draws `source`: a ShaderEffectSource's, or the item's own, whose source is beside the item.
QQuickItem* layerOf(QQuickItem* source)
{
    QQuickItem* found = nullptr;
    forEachItemBelow(source->window()->contentItem(), [&](QQuickItem* item) {
        if (found == nullptr && isLayer(item) && item->property("sourceItem").value<QQuickItem*>() == source) {
            found = item;
        }
    });
    return found;
}

// A software layer's texture: its class is not public, its slot and signal are.
bool isLayerTexture(const QSGTexture* texture)
{
    return texture != nullptr && texture->metaObject()->indexOfSlot("markDirtyTexture()") >= 0;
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
    stillness_.setSingleShot(true);
    stillness_.setInterval(stillnessMilliseconds);
    connect(&stillness_, &QTimer::timeout, this, &LayerCatchUp::beginCatchUp);
}

void LayerCatchUp::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        for (const QMetaObject::Connection& connection : std::as_const(windowConnections_)) {
            disconnect(connection);
        }
        windowConnections_.clear();
        releaseLayerRequests();
        isCatchingUp_ = false;
        catchUpsLeft_ = 0;
        stillness_.stop();
        pendingNode_ = nullptr;
        changedNestedLayers_.clear();
        if (value.window != nullptr) {
            // The window's own signals, on the thread that renders it.
            windowConnections_ = {
                connect(value.window, &QQuickWindow::frameSwapped, this, &LayerCatchUp::frameShown),
                connect(
                    value.window, &QQuickWindow::beforeSynchronizing, this,
                    [this] {
                        isSynchronizing_ = true;
                        holdLayerRequests();
                    },
                    Qt::DirectConnection),
                connect(value.window, &QQuickWindow::afterSynchronizing, this, &LayerCatchUp::itemsSynchronized,
                    Qt::DirectConnection),
                // Under the software renderer, only once every catch-up of the window has drawn: the
                // drawing of a nested layer marks the layers around it out of date too, which would
                // ask for a frame of its own.
                connect(value.window, &QQuickWindow::beforeRendering, this, &LayerCatchUp::releaseLayerRequests,
                    Qt::DirectConnection),
            };
        }
    }
}

void LayerCatchUp::layerOutdated()
{
    outdatedTextures_.insert(sender());
    // The layer marks itself while it draws, too: only what its items changed counts.
    if (isSynchronizing_ && catchUpsMarking == 0) {
        hasChange_ = true;
    }
}

void LayerCatchUp::nestedLayerOutdated()
{
    outdatedTextures_.insert(sender());
    if (isSynchronizing_ && catchUpsMarking == 0) {
        hasChange_ = true;
        changedNestedLayers_.insert(sender(), nestingDepth_ + 1);
    }
}

void LayerCatchUp::itemsSynchronized()
{
    // After every item's change: whatever changed the layer's items before has told so unmarked.
    if (pendingNode_ != nullptr) {
        const CatchUpMarking marking;
        static_cast<CatchUpNode*>(pendingNode_)->update(pendingBounds_);
        pendingNode_ = nullptr;
    }
    if (isVisible() && isSoftware(window())) {
        drawLayersNow();
    } else {
        // Nothing drawn here: no drawing of this catch-up's can ask for a frame.
        releaseLayerRequests();
    }
    isSynchronizing_ = false;
}

QList<QQuickItem*> LayerCatchUp::layersInnermostFirst() const
{
    QQuickItem* top = parentItem();
    if (top == nullptr || top->window() == nullptr) {
        return {};
    }
    auto [layers, sources] = nestedLayersBelow(top, this);
    QList<QPair<int, QQuickItem*>> byDepth;
    for (QQuickItem* layer : std::as_const(layers)) {
        byDepth.append({levelsAbove(layer, top, sources), layer});
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    layers.clear();
    for (const auto& entry : std::as_const(byDepth)) {
        layers.append(entry.second);
    }
    if (!layer_.isNull()) {
        layers.append(layer_.data());
    }
    return layers;
}

void LayerCatchUp::drawLayersNow()
{
    const CatchUpMarking marking;
    for (QQuickItem* layer : layersInnermostFirst()) {
        auto* image = dynamic_cast<QSGInternalImageNode*>(QQuickItemPrivate::get(layer)->paintNode);
        QSGTexture* texture = layer->textureProvider()->texture();
        // A layer nothing marked out of date since it last drew has nothing new to show: drawing
        // it would only have the window paint it again, the same.
        if (image == nullptr || !isLayerTexture(texture) || !outdatedTextures_.remove(texture)) {
            continue;
        }
        // The copy of a drawing made since it last took one, then the layer's drawing of what
        // changed (if anything did: it draws only when out of date), then the copy of that.
        image->update();
        image->preprocess();
        image->update();
    }
}

void LayerCatchUp::holdLayerRequests()
{
    if (!heldLayers_.isEmpty() || !isVisible()) {
        return;
    }
    followLayer();
    for (QQuickItem* layer : layersInnermostFirst()) {
        QSGTexture* texture = layer->textureProvider()->texture();
        if (isLayerTexture(texture) && QObject::disconnect(texture, SIGNAL(updateRequested()), layer, SLOT(update()))) {
            heldLayers_.append({layer, texture});
        }
    }
}

void LayerCatchUp::releaseLayerRequests()
{
    for (const auto& [layer, texture] : std::as_const(heldLayers_)) {
        if (!layer.isNull() && !texture.isNull()) {
            connect(texture.data(), SIGNAL(updateRequested()), layer.data(), SLOT(update()), Qt::UniqueConnection);
        }
    }
    heldLayers_.clear();
}

void LayerCatchUp::followLayer()
{
    QQuickItem* source = parentItem();
    if (!layerTexture_.isNull() || source == nullptr || source->window() == nullptr) {
        return;
    }
    QQuickItem* layer = layerOf(source);
    QSGTexture* texture = layer != nullptr ? layer->textureProvider()->texture() : nullptr;
    if (isLayerTexture(texture)) {
        layerTexture_ = texture;
        layer_ = layer;
        if (connect(texture, SIGNAL(updateRequested()), this, SLOT(layerOutdated()), Qt::UniqueConnection)) {
            outdatedTextures_.insert(texture);
        }
    }
}

void LayerCatchUp::redrawChangedNestedLayers()
{
    QQuickItem* top = parentItem();
    if (top == nullptr) {
        return;
    }
    const auto [layers, sources] = nestedLayersBelow(top, this);
    nestingDepth_ = 0;
    for (QQuickItem* layer : std::as_const(layers)) {
        nestingDepth_ = std::max(nestingDepth_, 1 + levelsAbove(layer, top, sources));
        QSGTexture* texture = layer->textureProvider()->texture();
        if (!isLayerTexture(texture)) {
            continue;
        }
        // One first seen may have missed its first drawing's last change.
        if (connect(texture, SIGNAL(updateRequested()), this, SLOT(nestedLayerOutdated()), Qt::UniqueConnection)) {
            changedNestedLayers_.insert(texture, nestingDepth_ + 1);
            outdatedTextures_.insert(texture);
        }
        auto changed = changedNestedLayers_.find(texture);
        if (changed == changedNestedLayers_.end()) {
            continue;
        }
        if (--changed.value() <= 0) {
            changedNestedLayers_.erase(changed);
        }
        // Quietly: its request for a frame would end in a frame of its own.
        const QSignalBlocker quiet(texture);
        QMetaObject::invokeMethod(texture, "markDirtyTexture", Qt::DirectConnection);
        outdatedTextures_.insert(texture);
    }
    // Those no longer in the item.
    for (auto changed = changedNestedLayers_.begin(); changed != changedNestedLayers_.end();) {
        const bool isThere = std::any_of(layers.cbegin(), layers.cend(),
            [&](QQuickItem* layer) { return layer->textureProvider()->texture() == changed.key(); });
        changed = isThere ? std::next(changed) : changedNestedLayers_.erase(changed);
    }
}

void LayerCatchUp::frameShown()
{
    if (!isVisible() || !isSoftware(window())) {
        return;
    }
    const bool drew = drawings_->load() != drawingsSeen_;
    drawingsSeen_ = drawings_->load();
    const bool wasAskedFor = isCatchingUp_;
    isCatchingUp_ = false;
    // A frame no catch-up asked for in which the layer drew: its items changed (if the
    // layer's texture is not known yet, its drawings are all there is to go by).
    if (hasChange_ || (drew && !wasAskedFor && layerTexture_.isNull())) {
        // While they go on changing, each change brings what the last one missed.
        catchUpsLeft_ = 0;
        stillness_.start();
    }
    hasChange_ = false;
    if (catchUpsLeft_ > 0) {
        catchUp();
    }
}

void LayerCatchUp::beginCatchUp()
{
    if (isVisible() && isSoftware(window())) {
        catchUpsLeft_ = nestingDepth_ + 1;
        catchUp();
    }
}

void LayerCatchUp::catchUp()
{
    --catchUpsLeft_;
    isCatchingUp_ = true;
    update();
}

QSGNode* LayerCatchUp::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!isSoftware(window())) {
        delete old;
        return nullptr;
    }
    const CatchUpMarking marking;
    followLayer();
    const int depthBefore = nestingDepth_;
    redrawChangedNestedLayers();
    // Deeper nesting than the catch-up was planned for: a drawing more for each level.
    catchUpsLeft_ += std::max(0, nestingDepth_ - depthBefore);
    auto* node = old != nullptr ? static_cast<CatchUpNode*>(old) : new CatchUpNode(drawings_);
    // Marked once the window has taken every item's changes, so that the layer tells of those first.
    pendingNode_ = node;
    pendingBounds_ = boundingRect();
    return node;
}

} // namespace larkspire
