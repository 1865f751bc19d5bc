#pragma once

// The notch outlines for QML, as SVG path data for Qt Quick Shapes:
//
//   Shape {
//       ShapePath { fillColor: "black"
//           PathSvg { path: ShapePaths.outline(pill, width, height, top, bottom, radius) } }
//   }
//
// Registered as the singleton "ShapePaths" of the module "Larkspire.Shared".

#include <QObject>
#include <QPainterPath>
#include <QString>

namespace larkspire {

class ShapePaths : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QString notch(qreal width, qreal height, qreal topCornerRadius, qreal bottomCornerRadius) const;
    Q_INVOKABLE QString pill(qreal width, qreal height, qreal cornerRadius) const;
    // The pill when `isDynamicIsland`, else the notch shape.
    Q_INVOKABLE QString outline(bool isDynamicIsland, qreal width, qreal height, qreal topCornerRadius,
        qreal bottomCornerRadius, qreal dynamicIslandCornerRadius) const;

    static QString toSvg(const QPainterPath& path);
};

} // namespace larkspire
