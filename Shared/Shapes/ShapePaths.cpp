/*
 * Hands the outlines to QML in two forms, as SVG text and as painter paths wrapped in a QVariant.
 * Each call builds a NotchOutline from its arguments, so nothing is kept between calls and both
 * forms come from the same geometry. The text forms end in toSvg(), which writes the path's
 * elements out one by one.
 */
#include "Shared/Shapes/ShapePaths.h"

#include "Shared/Shapes/NotchOutline.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

QRectF finiteRect(qreal width, qreal height)
{
    // A NaN, infinite or negative side becomes 0, so the outlines get a finite rectangle at the
    // origin whatever size a binding passes.
    auto clean = [](qreal v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    return {0, 0, clean(width), clean(height)};
}

void appendPoint(QString& svg, qreal x, qreal y)
{
    // QString::number() ignores the locale, so the decimal sign stays a point, and 'f' rules out
    // exponents.
    svg += QString::number(x, 'f', 3);
    svg += QLatin1Char(' ');
    svg += QString::number(y, 'f', 3);
}

} // namespace

QString ShapePaths::notch(qreal width, qreal height, qreal topCornerRadius, qreal bottomCornerRadius) const
{
    return outline(false, width, height, topCornerRadius, bottomCornerRadius, 0);
}

QString ShapePaths::pill(qreal width, qreal height, qreal cornerRadius) const
{
    return outline(true, width, height, 0, 0, cornerRadius);
}

QString ShapePaths::outline(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
    qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const
{
    const NotchOutline shape {isDynamicIsland, topCornerRadius, bottomCornerRadius, dynamicIslandCornerRadius};
    return toSvg(shape.path(finiteRect(width, height)));
}

QString ShapePaths::contentMask(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
    qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const
{
    // Unwraps the path of contentMaskShape() so that text and shape cannot differ; a body too
    // small for a mask gives an empty string.
    return toSvg(
        contentMaskShape(isDynamicIsland, width, height, topCornerRadius, bottomCornerRadius, dynamicIslandCornerRadius)
            .value<QPainterPath>());
}

QVariant ShapePaths::contentMaskShape(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
    qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const
{
    const NotchOutline shape {isDynamicIsland, topCornerRadius, bottomCornerRadius, dynamicIslandCornerRadius};
    return QVariant::fromValue(shape.contentMaskPath(finiteRect(width, height)));
}

QVariant ShapePaths::pillShape(qreal width, qreal height, qreal cornerRadius) const
{
    const NotchOutline shape {.isDynamicIsland = true, .dynamicIslandCornerRadius = cornerRadius};
    return QVariant::fromValue(shape.path(finiteRect(width, height)));
}

QVariant ShapePaths::pillCornerShape(qreal cornerRadius) const
{
    const qreal side = 2 * (std::isfinite(cornerRadius) ? std::max<qreal>(cornerRadius, 0) : 0);
    QPainterPath corner;
    corner.addRect(0, 0, side, side);
    // Of a pill large enough to keep its corners whole.
    const NotchOutline pill {.isDynamicIsland = true, .dynamicIslandCornerRadius = side / 2};
    // The pill is twice the square's side, so half of it is two radii and the blend of about 1.53
    // radii fits. For radius 10 the square is 20 wide and the pill 40 by 40: the corner takes
    // about 15.3 of each edge and lies wholly inside the square. A smaller pill would fall back to
    // circular corners.
    return QVariant::fromValue(corner.subtracted(pill.path(QRectF(0, 0, 2 * side, 2 * side))));
}

QVariant ShapePaths::outlineShape(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
    qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const
{
    const NotchOutline shape {isDynamicIsland, topCornerRadius, bottomCornerRadius, dynamicIslandCornerRadius};
    return QVariant::fromValue(shape.path(finiteRect(width, height)));
}

QString ShapePaths::toSvg(const QPainterPath& path)
{
    QString svg;
    svg.reserve(path.elementCount() * 20);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            svg += QLatin1String(i == 0 ? "M " : " M ");
            appendPoint(svg, element.x, element.y);
            break;
        case QPainterPath::LineToElement:
            svg += QLatin1String(" L ");
            appendPoint(svg, element.x, element.y);
            break;
        case QPainterPath::CurveToElement:
            // QPainterPath keeps a cubic as one CurveTo element and two data elements, so a single
            // C is followed by three points. The notch's quadratic curves are stored as cubics too
            // and need no case of their own.
            svg += QLatin1String(" C ");
            appendPoint(svg, element.x, element.y);
            break;
        case QPainterPath::CurveToDataElement:
            svg += QLatin1Char(' ');
            appendPoint(svg, element.x, element.y);
            break;
        }
    }
    // No Z is written: closing a QPainterPath already adds the line back to the start, and the
    // notch shape has to stay open along the top for its stroke.
    return svg;
}

} // namespace larkspire
