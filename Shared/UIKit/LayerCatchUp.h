#pragma once

// For the software renderer: placed as the last child of an item drawn through
// a layer (a ShaderEffectSource), it has the layer, and the layers nested in
// the item whose items changed, drawn once more in the frames after a change.
// Qt 6.4's software layer can miss the last change of the items it draws,
// which then shows until the next change; a nested layer misses its own in
// the same way, and each level of nesting reaches the outer layer a frame
// later. So once the layer's items have been still for a moment after a
// change, it draws once more for the layer and once for each level of nested
// layers, then stops: its own drawings, and those of other catch-ups, are no
// change, so nothing here keeps a still view drawing, and a view that moves
// draws no more frames than its motion asks for.
// A software layer is shown through a copy its item takes of the layer's
// drawing as the window takes the item's changes, before the layer draws: left
// to itself, each change would show a frame late, in a second frame of its own
// (and a frame later for each level of nesting). So once the window has taken
// its items' changes, the catch-up has the layers draw then and there, the
// innermost first, and their items take their copies, so that the frame shows
// the change; the layers' requests for that second frame are held back until
// every catch-up of the window has drawn (a nested layer's drawing marks the
// layers around it out of date too).
// Other renderers draw a layer's change in the frame that brings it too, and
// show the layer's texture itself: there the catch-up only holds back the
// layers' requests for that second frame, and draws nothing.
//
//   Item { id: content; ...; LayerCatchUp { anchors.fill: parent; z: 2 } }
//   ShaderEffectSource { sourceItem: content; ... }
// (or `layer.enabled: true` on the content, under the other renderers).
//
// Registered as "LayerCatchUp" of the module "Larkspire.UIKit".

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <memory>

namespace larkspire {

class LayerCatchUp : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LayerCatchUp(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private Q_SLOTS:
    // The layer, or a nested one, was marked out of date.
    void layerOutdated();
    void nestedLayerOutdated();

private:
    void frameShown();
    void itemsSynchronized();
    void beginCatchUp();
    void catchUp();
    // Marks the nested layers whose items changed lately out of date, so that they are drawn again.
    void redrawChangedNestedLayers();
    void followLayer();
    // The layer and those nested in it, the innermost first.
    QList<QQuickItem*> layersInnermostFirst() const;
    // Has the layers draw what changed, and their items take their drawings, in the frame being made.
    void drawLayersNow();
    // While the window takes its items' changes, a layer's request for a frame is for the frame
    // being made: held back, so that the change is not drawn again in a frame of its own.
    void holdLayerRequests();
    void releaseLayerRequests();

    // How often the layer has drawn, as its render node counts.
    std::shared_ptr<std::atomic<int>> drawings_ = std::make_shared<std::atomic<int>>(0);
    int drawingsSeen_ = 0;
    QList<QMetaObject::Connection> windowConnections_;
    bool isSynchronizing_ = false;
    // The frame to come is one this catch-up asked for.
    bool isCatchingUp_ = false;
    int catchUpsLeft_ = 0;
    // Longer than a frame of the slowest motion a view steps (24 a second): the
    // catch-up waits for the layer's items to be still.
    static constexpr int stillnessMilliseconds = 60;
    QTimer stillness_;
    // How many layers deep the deepest nested layer lies.
    int nestingDepth_ = 0;
    // Something other than a catch-up changed what the layer shows while the window took its items' changes.
    bool hasChange_ = false;
    // The nested layers whose items changed, with the catch-up drawings each still needs.
    QHash<QObject*, int> changedNestedLayers_;
    // The textures of the layers marked out of date since they last drew for this catch-up.
    QSet<QObject*> outdatedTextures_;
    QPointer<QObject> layerTexture_;
    QPointer<QQuickItem> layer_;
    // The layers whose requests for a frame are held back, with their textures.
    QList<QPair<QPointer<QQuickItem>, QPointer<QObject>>> heldLayers_;
    // The render node to mark out of date once the window has taken its items' changes.
    QSGNode* pendingNode_ = nullptr;
    QRectF pendingBounds_;
};

} // namespace larkspire
