import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// A VPN application's icon, or the VPN shield
// when none is installed.
Item {
    id: logo

    property string iconName
    property string symbolName: "network.badge.shield.half.filled"
    property real iconSize: 30
    property real symbolSize: 16
    property color symbolColor: "white"

    implicitWidth: image.hasIcon ? iconSize : symbol.implicitWidth
    implicitHeight: image.hasIcon ? iconSize : symbol.implicitHeight
    width: implicitWidth
    height: implicitHeight

    ThemeIconImage {
        id: image
        objectName: "vpnApplicationIcon"
        anchors.fill: parent
        visible: hasIcon
        iconName: logo.iconName
    }
    SymbolImage {
        id: symbol
        objectName: "vpnShield"
        anchors.centerIn: parent
        visible: !image.hasIcon
        symbolName: logo.symbolName
        pointSize: logo.symbolSize
        semibold: true
        color: logo.symbolColor
    }
}
