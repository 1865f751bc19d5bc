import QtQuick
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The update activity, compact: the program's logo and whether the update is
// offered or already downloaded and waiting to be installed.
Item {
    id: view
    objectName: "softwareUpdateNotchView"

    property SoftwareUpdater model: null

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isReadyToInstall: model !== null && model.isUpdateReadyToInstall

    Item {
        anchors.fill: parent
        anchors.leftMargin: (view.isDynamicIsland ? 6 : 13) * view.scale_
        anchors.rightMargin: (view.isDynamicIsland ? 2 : 11) * view.scale_

        Image {
            objectName: "updateLogo"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: view.isDynamicIsland ? 18 : 24
            height: width
            source: "Images/logo.svg"
            sourceSize.width: width * 2
            sourceSize.height: height * 2
            smooth: true
            antialiasing: true
        }
        SymbolImage {
            objectName: "updateSymbol"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            symbolName: view.isReadyToInstall ? "arrow.clockwise.circle.fill" : "arrow.down.circle.dotted"
            pointSize: view.isDynamicIsland ? 18 : 21
            semibold: true
            color: "#0A84FF"
        }
    }
}
