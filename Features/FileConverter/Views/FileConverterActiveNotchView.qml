import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.FileConverter

// The converter beside the camera housing: a document at the left, the
// status of the latest conversion at the right (the ready arrows, the turning
// ring, a check mark or a warning sign).
Item {
    id: view

    property FileConverterViewModel model
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string status: model ? model.status : "idle"

    objectName: "fileConverterActiveNotchView"

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.scale_ * (view.isDynamicIsland ? 6 : 14)
        anchors.rightMargin: view.scale_ * (view.isDynamicIsland ? 3 : 12)

        SymbolImage {
            objectName: "fileConverterDocument"
            symbolName: "document.fill"
            pointSize: view.isDynamicIsland ? 14 : 18
            semibold: true
            color: "white"
        }
        Item { Layout.fillWidth: true }
        SymbolImage {
            objectName: "fileConverterStatusSymbol"
            visible: view.status !== "converting"
            symbolName: view.status === "converted" ? "checkmark.circle.fill"
                : view.status === "failed" ? "exclamationmark.triangle.fill" : "arrow.triangle.2.circlepath"
            pointSize: view.status === "failed" ? (view.isDynamicIsland ? 14 : 18) : (view.isDynamicIsland ? 16 : 18)
            semibold: true
            color: view.status === "converted" ? "#34C759" : view.status === "failed" ? "#FFCC00" : "#007AFF"
        }
        FileConverterConvertingIndicator {
            visible: view.status === "converting"
            Layout.preferredWidth: view.isDynamicIsland ? 16 : 18
            Layout.preferredHeight: view.isDynamicIsland ? 16 : 18
            Layout.rightMargin: 2 * view.scale_
        }
    }
}
