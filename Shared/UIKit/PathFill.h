#pragma once

// A painter path filled with one colour, painted into a picture of its own
// once per change. For the software renderer, under content that moves: it
// paints a Shape through a node of its own, which it paints again whole
// wherever anything over it changes, while a picture is repainted only where
// something changed.
//
//   PathFill { anchors.fill: parent; shape: ShapePaths.outlineShape(...); color: "black" }
//
// Registered as "PathFill" of the module "Larkspire.UIKit".

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class PathFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit PathFill(QQuickItem* parent = nullptr);

    QVariant shape() const { return QVariant::fromValue(shape_); }
    void setShape(const QVariant& shape);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();
    void colorChanged();

private:
    QPainterPath shape_;
    QColor color_ = Qt::black;
};

} // namespace larkspire
