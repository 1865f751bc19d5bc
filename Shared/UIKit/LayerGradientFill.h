#pragma once

// The one-colour gradient fill for the software renderer, which runs no
// shader effects: placed as the last child of an item drawn through a layer,
// it repaints what the layer's other children painted (a symbol's glyph, a
// text) with a top-to-bottom gradient derived from `color`, from a lighter
// tone of it to a darker one, keeping their shape and opacity. Other
// renderers draw nothing here and leave the content's own colour.
//
//   Item {
//       layer.enabled: true
//       SymbolImage { id: glyph; color: "#34C759" }
//       LayerGradientFill { anchors.fill: glyph; z: 1; color: glyph.color }
//   }
//
// Registered as "LayerGradientFill" of the module "Larkspire.UIKit".

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class LayerGradientFill : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor topColor READ topColor NOTIFY colorChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor NOTIFY colorChanged)
public:
    explicit LayerGradientFill(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor topColor() const;
    QColor bottomColor() const;

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor color_ = Qt::white;
};

} // namespace larkspire
