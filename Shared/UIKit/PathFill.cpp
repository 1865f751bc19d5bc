/*
 * Keeps a path and a colour, and asks for a repaint only when a setter really changes one of them.
 */
#include "Shared/UIKit/PathFill.h"

#include <QPainter>

namespace larkspire {

PathFill::PathFill(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PathFill::setShape(const QVariant& shape)
{
    // A variant that holds no painter path gives an empty one, so setting it clears the fill.
    const QPainterPath path = shape.value<QPainterPath>();
    if (path != shape_) {
        shape_ = path;
        Q_EMIT shapeChanged();
        update();
    }
}

void PathFill::setColor(const QColor& color)
{
    if (color != color_) {
        color_ = color;
        Q_EMIT colorChanged();
        update();
    }
}

void PathFill::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape_, color_);
}

} // namespace larkspire
