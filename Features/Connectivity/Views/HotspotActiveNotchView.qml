import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// The personal-hotspot activity: the green hotspot symbol and, by the style,
// nothing, "On", or the hotspot device's battery level (100 % while none is
// known, the level the view was built with while the live one is absent).
Item {
    id: view

    property WifiViewModel model
    property string style: "minimal"
    // The level known when the view was built, if one was.
    property bool batteryLevelKnown: false
    property int batteryLevel: 0

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isLiveLevelKnown: model !== null && model.hotspotBatteryLevelKnown
    readonly property bool isLevelKnown: isLiveLevelKnown || batteryLevelKnown
    // As reported: a level out of range is clamped for the text only, so a
    // negative one reads 0 % in red.
    readonly property int level: isLiveLevelKnown ? model.hotspotBatteryLevel : batteryLevel
    readonly property int shownLevel: isLevelKnown ? Math.max(0, Math.min(100, level)) : 100
    readonly property color levelColor: !isLevelKnown || level >= 50 ? "#34C759" : level < 20 ? "#FF3B30" : "#FFCC00"

    objectName: "hotspotActiveNotchView"

    Item {
        anchors.fill: parent
        anchors.leftMargin: view.notchScale * (view.isDynamicIsland ? 4 : 14)
        anchors.rightMargin: view.notchScale * (view.isDynamicIsland ? 6 : 14)

        SymbolImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "personalhotspot"
            pointSize: 16
            bold: true
            color: "#34C759"
        }
        // The battery level is filled with the standard gradient of its colour, "On" with flat green.
        OneColourGradient {
            objectName: "hotspotTrailingGradient"
            visible: view.style !== "minimal"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            active: view.style === "battery"
            color: view.levelColor

            Text {
                objectName: "hotspotTrailingText"
                text: view.style === "battery" ? view.shownLevel + "%" : "On"
                textFormat: Text.PlainText
                color: view.style === "battery" ? view.levelColor : "#34C759"
                font.pixelSize: 14
            }
        }
    }
}
