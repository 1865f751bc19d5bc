import QtQuick
import Larkspire.UIKit

// A VPN application's icon, or the VPN shield
// when none is installed. The icon name is the
// application's desktop entry's: a theme icon's
// name or an image file's absolute path.
Item {
    id: logo

    property string iconName
    property string symbolName: "network.badge.shield.half.filled"
    property real iconSize: 30
    property real symbolSize: 16
    property color symbolColor: "white"

    readonly property bool hasIcon: image.status === Image.Ready

    implicitWidth: hasIcon ? iconSize : symbol.implicitWidth
    implicitHeight: hasIcon ? iconSize : symbol.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Image {
        id: image
        objectName: "vpnApplicationIcon"
        anchors.fill: parent
        visible: logo.hasIcon
        asynchronous: false
        fillMode: Image.PreserveAspectFit
        sourceSize.width: logo.iconSize
        sourceSize.height: logo.iconSize
        source: logo.iconName.length === 0 ? ""
            : logo.iconName.startsWith("/") ? "file://" + encodeURI(logo.iconName)
            : "image://themeIcon/" + encodeURIComponent(logo.iconName)
    }
    SymbolImage {
        id: symbol
        objectName: "vpnShield"
        anchors.centerIn: parent
        visible: !logo.hasIcon
        symbolName: logo.symbolName
        pointSize: logo.symbolSize
        semibold: true
        color: logo.symbolColor
    }
}
