#pragma once

// For the software renderer: placed as the last child of an item drawn through
// a layer (a ShaderEffectSource), it has the layer drawn once more in the
// frame after every frame of the window, until such a drawing changes no
// pixel. Qt 6.4's software layer can miss the last change of the items it
// draws (it is drawn before the layers nested in it, and a change noted while
// it draws is lost), which then shows until the next change. Other renderers
// need none of this: there it does nothing.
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

private:
    void frameShown();

    std::shared_ptr<Drawings> drawings_ = std::make_shared<Drawings>();
    QMetaObject::Connection frames_;
    bool isCatchingUp_ = false;
    int drawingsBeforeCatchUp_ = 0;
};

} // namespace larkspire
