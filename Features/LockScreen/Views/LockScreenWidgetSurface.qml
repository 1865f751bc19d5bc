import QtQuick
import Larkspire.UIKit

// The plate behind the widgets above the lock screen, drawn from the four
// widget settings: a material or glass base, the accent tint, a brightness
// veil and a hairline edge, all on one rounded rectangle. The materials are
// the kit's translucent fills (the program draws no blur).
Item {
    id: surface

    property string style: "ultraThinMaterial"
    property string tintStyle: "neutral"
    property real brightness: 1.0
    property real cornerRadius: 28
    property int liquidGlassVariant: 8

    readonly property color accentColor: palette.highlight
    // Brightness off neutral, held to a quarter either way.
    readonly property real brightnessOffset: Math.max(-0.25, Math.min(0.25, brightness - 1.0))
    readonly property real veilOpacity: brightnessOffset < 0 ? -brightnessOffset * 0.55 : brightnessOffset * 0.42
    readonly property color veilColor: brightnessOffset < 0 ? "black" : "white"
    readonly property real tintOpacity: style === "ultraThickMaterial" ? 0.18 : style === "liquidGlass" ? 0.10 : 0.14
    readonly property color strokeColor: {
        const accent = tintStyle === "accent"
        const opacity = style === "ultraThickMaterial" ? (accent ? 0.28 : 0.18)
                      : style === "liquidGlass" ? (accent ? 0.18 : 0.12)
                      : (accent ? 0.24 : 0.15)
        return accent ? Qt.rgba(accentColor.r, accentColor.g, accentColor.b, opacity) : Qt.rgba(1, 1, 1, opacity)
    }

    MaterialFill {
        objectName: "widgetSurfaceBase"
        anchors.fill: parent
        visible: surface.style !== "liquidGlass"
        radius: surface.cornerRadius
        material: surface.style === "ultraThickMaterial" ? "ultraThick" : "ultraThin"
    }
    LiquidGlassBackground {
        objectName: "widgetSurfaceGlass"
        anchors.fill: parent
        visible: surface.style === "liquidGlass"
        style: surface.liquidGlassVariant > 9 ? "regular" : "clear"
        cornerRadius: surface.cornerRadius
    }
    Rectangle {
        objectName: "widgetSurfaceTint"
        anchors.fill: parent
        visible: surface.tintStyle === "accent"
        radius: surface.cornerRadius
        color: Qt.rgba(surface.accentColor.r, surface.accentColor.g, surface.accentColor.b, surface.tintOpacity)
    }
    Rectangle {
        objectName: "widgetSurfaceVeil"
        anchors.fill: parent
        radius: surface.cornerRadius
        color: surface.veilColor
        opacity: surface.veilOpacity
    }
    Rectangle {
        objectName: "widgetSurfaceEdge"
        anchors.fill: parent
        anchors.margins: -0.5
        radius: surface.cornerRadius + 0.5
        color: "transparent"
        border.width: 1
        border.color: surface.strokeColor
    }
}
