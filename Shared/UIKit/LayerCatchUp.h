#pragma once

// For the software renderer: placed as the last child of an item drawn through
// a layer (a ShaderEffectSource), it has the layer, and every layer nested in
// the item, drawn once more in the frame after every frame of the window.
// Qt 6.4's software layer can miss the last change of the items it draws,
// which then shows until the next change; a nested layer misses its own in
// the same way, and each level of nesting reaches the outer layer a frame
// later. So the drawings go on until, for as many frames in a row as there are
// levels and one more, they change no pixel and no nested layer's items change.
// Other renderers need none of this: there it does nothing.
//
//   Item { id: content; ...; LayerCatchUp { anchors.fill: parent; z: 2 } }
//   ShaderEffectSource { sourceItem: content; ... }
//
// Registered as "LayerCatchUp" of the module "Larkspire.UIKit".

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace larkspire {

class LayerCatchUp : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    // What the layer's drawings showed, as its render node notes it.
    struct Drawings {
        int count = 0;
        bool lastChangedPixels = true;
        size_t lastHash = 0;
    };

    explicit LayerCatchUp(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private Q_SLOTS:
    // A nested layer was marked out of date.
    void nestedLayerOutdated();

private:
    void frameShown();
    // Marks every layer nested in the item out of date, so that it is drawn again.
    void redrawNestedLayers();

    std::shared_ptr<Drawings> drawings_ = std::make_shared<Drawings>();
    QList<QMetaObject::Connection> windowConnections_;
    bool isCatchingUp_ = false;
    int drawingsBeforeCatchUp_ = 0;
    // How many layers deep the deepest nested layer lies.
    int nestingDepth_ = 0;
    // Catch-up drawings in a row that showed nothing new.
    int unchangedDrawings_ = 0;
    bool isSynchronizing_ = false;
    // The frame the nested layers' last drawings ask for, after the catch-up ended.
    bool isAwaitingLastFrame_ = false;
    // A nested layer's own items changed while the window took its items' changes.
    bool hasNestedChange_ = false;
};

} // namespace larkspire
