import QtQuick
import QtQuick.Shapes
import Larkspire.Motion
import Larkspire.Shapes
import Larkspire.UIKit

// The notch body: black, or glass (with the semi shade for "semi"), in the
// notch outline or the pill, with an optional hairline stroke. The outline is
// open along the top edge, so the stroke never runs there. Only the outline
// takes the pointer (see `contains`); the window's input region is the same
// shape (NotchOutline in C++).
Item {
    id: surface

    // "black", "semi", "glass" or "glassDark"
    property string style: "black"
    property real glassTint: 0.4
    property real topCornerRadius: 0
    property real bottomCornerRadius: 0
    property bool isDynamicIsland: true
    property real dynamicIslandCornerRadius: height / 2
    property color strokeColor: "transparent"
    property real strokeWidth: 1
    property bool reduceTransparency: MotionPreferences.reduceTransparency

    readonly property bool usesGlass: style !== "black" && !reduceTransparency
    readonly property real clampedTint: isNaN(glassTint) ? 0 : Math.max(0, Math.min(1, glassTint))
    readonly property color glassTintColor: style === "glassDark" ? Qt.rgba(0, 0, 0, 0.3)
        : (style === "semi" || style === "glass") ? Qt.rgba(0, 0, 0, clampedTint * 0.18) : "transparent"
    readonly property real fillOpacity: style === "black" ? 1 : 0.96
    readonly property string outlinePath: ShapePaths.outline(isDynamicIsland, width, height, topCornerRadius,
        bottomCornerRadius, dynamicIslandCornerRadius)

    containmentMask: hitShape

    Shape {
        id: hitShape
        anchors.fill: parent
        // Takes the pointer without painting: a shape repaints whole with what changes over it.
        opacity: 0
        containsMode: Shape.FillContains
        ShapePath {
            fillColor: "transparent"
            strokeColor: "transparent"
            fillRule: ShapePath.WindingFill
            PathSvg { path: surface.outlinePath }
        }
    }

    // Until the surface is in a window its renderer is unknown: it counts as the software renderer.
    readonly property bool isSoftware: GraphicsInfo.api === GraphicsInfo.Software || GraphicsInfo.api === GraphicsInfo.Unknown

    // Black fill (opaque for "black", 0.96 when glass is turned off). The
    // software renderer paints a Shape again whole wherever anything over it
    // changes: there the fill is a picture, repainted only where something did.
    PathFill {
        id: fill
        objectName: "notchFill"
        anchors.fill: parent
        visible: !surface.usesGlass && surface.isSoftware
        color: Qt.rgba(0, 0, 0, surface.fillOpacity)
        shape: ShapePaths.outlineShape(surface.isDynamicIsland, width, height, surface.topCornerRadius,
            surface.bottomCornerRadius, surface.dynamicIslandCornerRadius)
    }
    Shape {
        objectName: "notchFillShape"
        anchors.fill: parent
        visible: !surface.usesGlass && !surface.isSoftware
        ShapePath {
            fillColor: Qt.rgba(0, 0, 0, surface.fillOpacity)
            strokeColor: "transparent"
            fillRule: ShapePath.WindingFill
            PathSvg { path: surface.outlinePath }
        }
    }

    // Glass, as tinted translucent fills in the outline (no compositor blur is
    // available): frost, a light base (dark for "glassDark"), the tint, and for
    // "semi" the shade from black at the top to 42 % black at the bottom.
    Shape {
        objectName: "notchGlass"
        anchors.fill: parent
        visible: surface.usesGlass
        ShapePath {
            strokeColor: "transparent"
            fillColor: Qt.rgba(0.08, 0.08, 0.1, surface.style === "glassDark" ? 0 : surface.clampedTint)
            PathSvg { path: surface.outlinePath }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: surface.style === "glassDark" ? Qt.rgba(0.12, 0.12, 0.14, 0.55) : Qt.rgba(0.92, 0.92, 0.94, 0.35)
            PathSvg { path: surface.outlinePath }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: surface.glassTintColor
            PathSvg { path: surface.outlinePath }
        }
        ShapePath {
            id: shadePath
            readonly property real solidFraction: surface.height <= 1 ? 1 : Math.max(0.58, Math.min(1, 48 / surface.height))
            strokeColor: "transparent"
            fillColor: surface.style === "semi" ? "black" : "transparent"
            fillGradient: surface.style === "semi" ? shade : null
            PathSvg { path: surface.outlinePath }
        }
    }
    LinearGradient {
        id: shade
        x1: 0; y1: 0; x2: 0; y2: surface.height
        GradientStop { position: 0; color: "black" }
        GradientStop { position: shadePath.solidFraction; color: "black" }
        GradientStop { position: shadePath.solidFraction + (1 - shadePath.solidFraction) * 0.3; color: Qt.rgba(0, 0, 0, 0.8) }
        GradientStop { position: shadePath.solidFraction + (1 - shadePath.solidFraction) * 0.65; color: Qt.rgba(0, 0, 0, 0.55) }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.42) }
    }

    Shape {
        objectName: "notchStroke"
        anchors.fill: parent
        visible: surface.strokeColor.a > 0 && surface.strokeWidth > 0
        ShapePath {
            fillColor: "transparent"
            strokeColor: surface.strokeColor
            strokeWidth: surface.strokeWidth
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathSvg { path: surface.outlinePath }
        }
    }
}
