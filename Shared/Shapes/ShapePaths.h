#pragma once

// The notch outlines for QML, as SVG path data for Qt Quick Shapes:
//
//   Shape {
//       ShapePath { fillColor: "black"
//           PathSvg { path: ShapePaths.outline(pill, width, height, top, bottom, radius) } }
//   }
//
// Registered as the singleton "ShapePaths" of the module "Larkspire.Shapes".

#include <QObject>
#include <QPainterPath>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ShapePaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString notch(qreal width, qreal height, qreal topCornerRadius, qreal bottomCornerRadius) const;
    Q_INVOKABLE QString pill(qreal width, qreal height, qreal cornerRadius) const;
    // The pill when `isDynamicIsland`, else the notch shape.
    Q_INVOKABLE QString outline(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
        qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const;

    // Where the shown content may draw in a body of that size (NotchOutline::contentMaskPath).
    Q_INVOKABLE QString contentMask(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
        qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const;
    // The same two areas as painter paths, for LayerMask's `shape`.
    Q_INVOKABLE QVariant contentMaskShape(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
        qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const;
    Q_INVOKABLE QVariant pillShape(qreal width, qreal height, qreal cornerRadius) const;
    // What a pill of that corner radius leaves out of its top left corner, in a square twice the radius
    // wide: covered in the colour beneath, the corner is cut as a mask would cut it.
    Q_INVOKABLE QVariant pillCornerShape(qreal cornerRadius) const;
    // outline() as a painter path.
    Q_INVOKABLE QVariant outlineShape(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
        qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const;

    static QString toSvg(const QPainterPath& path);
};

} // namespace larkspire
