import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The update activity, expanded: the logo, the title and the new version, and
// one button that installs the downloaded update now or shows the update.
Item {
    id: view
    objectName: "softwareUpdateExpandedNotchView"

    property SoftwareUpdater model: null

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isReadyToInstall: model !== null && model.isUpdateReadyToInstall

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 20 : 42
        anchors.rightMargin: view.isDynamicIsland ? 20 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 20 : 14
        spacing: 12

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            source: "Images/logo.svg"
            sourceSize.width: 80
            sourceSize.height: 80
            smooth: true
            antialiasing: true
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40 - actionButton.width - 2 * parent.spacing
            spacing: 2
            Text {
                objectName: "updateTitle"
                text: view.isReadyToInstall ? "Ready to Update" : "Update Available"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            Text {
                objectName: "updateVersion"
                width: parent.width
                text: SettingsText.formatted("Version %1", "Version %1",
                    [view.model !== null ? view.model.latestVersionString : ""], SettingsText.localeName)
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 14
                elide: Text.ElideRight
            }
        }
        PrimaryButton {
            id: actionButton
            objectName: "updateAction"
            anchors.verticalCenter: parent.verticalCenter
            maximumWidth: 45
            maximumHeight: 45
            implicitWidth: 45
            backgroundColor: Qt.rgba(10 / 255, 132 / 255, 1, 0.25)
            foregroundColor: "white"
            ToolTip.visible: actionButton.hovered
            ToolTip.text: SettingsText.text(
                view.isReadyToInstall ? "Restart Larkspire to finish updating" : "Show the update", SettingsText.localeName)
            Accessible.name: view.isReadyToInstall ? "Restart to Update" : "Show Update"
            contentItem: SymbolImage {
                symbolName: view.isReadyToInstall ? "arrow.clockwise" : "arrow.down.circle.dotted"
                pointSize: 24
                semibold: true
                color: "#0A84FF"
            }
            onClicked: {
                if (view.model !== null)
                    view.model.installOrShowUpdate()
            }
        }
    }
}
