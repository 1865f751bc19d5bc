import QtQuick
import Larkspire.Shapes
import Larkspire.UIKit

// A VPN application's icon, its corners rounded,
// or the VPN shield when none is installed. The
// icon name is the application's desktop entry's:
// a theme icon's name or an image file's absolute
// path.
Item {
    id: logo

    property string iconName
    property real iconSize: 30
    property real iconCornerRadius: 6
    property string symbolName: "network.badge.shield.half.filled"
    property real symbolSize: 16
    property bool symbolSemibold: true
    property color symbolColor: "white"
    // The shield filled with the standard gradient of its colour.
    property bool symbolGradient: false

    readonly property bool hasIcon: image.status === Image.Ready

    implicitWidth: hasIcon ? iconSize : symbol.implicitWidth
    implicitHeight: hasIcon ? iconSize : symbol.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Item {
        objectName: "vpnApplicationIconClip"
        anchors.fill: parent
        visible: logo.hasIcon
        // The software renderer runs no shader masks: the layer is cut to the corners.
        layer.enabled: true
        layer.sourceRect: taken.rect
        LayerSourceRect {
            id: taken
        }

        Image {
            id: image
            objectName: "vpnApplicationIcon"
            anchors.fill: parent
            asynchronous: false
            fillMode: Image.PreserveAspectFit
            sourceSize.width: logo.iconSize
            sourceSize.height: logo.iconSize
            source: logo.iconName.length === 0 ? ""
                : logo.iconName.startsWith("/") ? "file://" + encodeURI(logo.iconName)
                : "image://themeIcon/" + encodeURIComponent(logo.iconName)
        }
        LayerMask {
            objectName: "vpnApplicationIconMask"
            anchors.fill: parent
            z: 1
            shape: ShapePaths.pillShape(width, height, logo.iconCornerRadius)
        }
    }
    OneColourGradient {
        id: symbol
        objectName: "vpnShield"
        anchors.centerIn: parent
        visible: !logo.hasIcon
        active: logo.symbolGradient
        color: logo.symbolColor

        SymbolImage {
            objectName: "vpnShieldGlyph"
            symbolName: logo.symbolName
            pointSize: logo.symbolSize
            semibold: logo.symbolSemibold
            color: logo.symbolColor
        }
    }
}
