import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.AirDrop

// The share, expanded: a card at the bottom of the notch with the first
// file's icon, its name (or the number of items) scrolling within 110 points, the
// extension or the number of files, and the ring, a green check mark or a
// red warning. The failure's message is not shown here. The ring grows in
// from three quarters of its size and the badge shrinks in from a quarter
// larger, both fading in, on the status spring; each leaves the way it came.
Item {
    id: view
    objectName: "airDropExpandedActiveNotchView"

    property AirDropNotchViewModel model
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string status: model !== null ? model.transferStatus : ""
    readonly property int fileCount: model !== null ? model.transferFileCount : 0
    readonly property var statusCurve: AnimationCurves.spring(0.35, 0.75)
    readonly property string subtitle: fileCount === 1 ? model.transferFileExtension
        : fileCount > 1 ? SettingsText.formatted("%lld files", "%lld files", [fileCount], SettingsText.localeName) : ""

    Rectangle {
        id: card
        objectName: "airDropTransferCard"
        visible: view.model !== null && view.model.hasTransfer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 10 : 36
        anchors.rightMargin: view.isDynamicIsland ? 10 : 36
        anchors.bottomMargin: 10
        height: 55
        radius: 20
        color: Qt.rgba(1, 1, 1, 0.1)

        // The first file's type icon, or the document symbol.
        DownloadFileThumbnailView {
            id: fileIcon
            objectName: "airDropTransferFileIcon"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            side: 36
            fillMode: Image.PreserveAspectFit
            iconSource: view.model !== null ? view.model.transferFirstFileIcon : ""
        }
        Column {
            anchors.left: fileIcon.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            MarqueeText {
                objectName: "airDropTransferTitle"
                text: view.model !== null ? view.model.transferTitle : ""
                font.pixelSize: 14
                font.weight: Font.Medium
                minDuration: 2.0
                frameWidth: 110 * view.notchScale
                height: 18
            }
            Text {
                objectName: "airDropTransferSubtitle"
                visible: text.length > 0
                text: view.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: view.fileCount === 1 ? Font.DemiBold : Font.Normal
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        Item {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30

            AirDropTransferProgressRingView {
                readonly property bool shown: view.status === "transferring"

                objectName: "airDropTransferRing"
                anchors.centerIn: parent
                visible: opacity > 0
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 0.75
                size: 30
                lineWidth: 3.5
                stopSquareSize: 10
                Behavior on opacity { NumberAnimation { duration: view.statusCurve.duration; easing: view.statusCurve.easing } }
                Behavior on scale { NumberAnimation { duration: view.statusCurve.duration; easing: view.statusCurve.easing } }
            }
            SymbolImage {
                id: badge

                readonly property bool shown: view.status === "completed" || view.status === "failed"
                // The badge that leaves keeps its symbol while it fades.
                property string shownStatus: "completed"

                objectName: "airDropTransferBadge"
                anchors.centerIn: parent
                visible: opacity > 0
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 1.25
                symbolName: shownStatus === "failed" ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
                pointSize: 22
                color: shownStatus === "failed" ? "#FF3B30" : "#34C759"
                Component.onCompleted: if (shown) shownStatus = view.status
                Connections {
                    target: view
                    function onStatusChanged() {
                        if (badge.shown)
                            badge.shownStatus = view.status
                    }
                }
                Behavior on opacity { NumberAnimation { duration: view.statusCurve.duration; easing: view.statusCurve.easing } }
                Behavior on scale { NumberAnimation { duration: view.statusCurve.duration; easing: view.statusCurve.easing } }
            }
        }
    }
}
