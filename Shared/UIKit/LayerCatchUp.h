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
// Other renderers need none of this: there it does nothing.
//
//   Item { id: content; ...; LayerCatchUp { anchors.fill: parent; z: 2 } }
//   ShaderEffectSource { sourceItem: content; ... }
//
// Registered as "LayerCatchUp" of the module "Larkspire.UIKit".

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QPointer>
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
    QPointer<QObject> layerTexture_;
    // The render node to mark out of date once the window has taken its items' changes.
    QSGNode* pendingNode_ = nullptr;
    QRectF pendingBounds_;
};

} // namespace larkspire
