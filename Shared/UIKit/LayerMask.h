#pragma once

// A mask for the software renderer, which runs no shader effects: placed as
// the last child of an item drawn through a layer, it keeps what the layer's
// other children painted only inside `shape` (a QPainterPath, as ShapePaths
// gives them), faded out towards the edges over `horizontalFade` of the width
// on each side and `verticalFade` of the height at top and bottom. Its own
// transform (a press scale, say) applies to the mask. Other renderers draw
// nothing here and mask with an effect instead.
//
//   Item {
//       layer.enabled: GraphicsInfo.api === GraphicsInfo.Software
//       Content { anchors.fill: parent }
//       LayerMask { anchors.fill: parent; z: 1; shape: ShapePaths.pillShape(width, height, 12) }
//   }
//
// Registered as "LayerMask" of the module "Larkspire.UIKit".

#include <QPainterPath>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class LayerMask : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(qreal horizontalFade READ horizontalFade WRITE setHorizontalFade NOTIFY horizontalFadeChanged)
    Q_PROPERTY(qreal verticalFade READ verticalFade WRITE setVerticalFade NOTIFY verticalFadeChanged)
public:
    explicit LayerMask(QQuickItem* parent = nullptr);

    QVariant shape() const { return QVariant::fromValue(shape_); }
    void setShape(const QVariant& shape);
    qreal horizontalFade() const { return horizontalFade_; }
    void setHorizontalFade(qreal fraction);
    qreal verticalFade() const { return verticalFade_; }
    void setVerticalFade(qreal fraction);

Q_SIGNALS:
    void shapeChanged();
    void horizontalFadeChanged();
    void verticalFadeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPainterPath shape_;
    qreal horizontalFade_ = 0;
    qreal verticalFade_ = 0;
};

} // namespace larkspire
