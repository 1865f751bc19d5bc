import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// A miniature of the lock screen's now-playing widget on the real plate, in
// one appearance style with the user's tint, brightness and glass variant:
// a fixed track, artwork, equaliser, progress and controls, scaled down to
// the picker's card. It ignores the pointer.
Item {
    id: preview

    property string style: "ultraThinMaterial"
    property string tintStyle: "neutral"
    property real backgroundBrightness: 1.0
    property int liquidGlassVariant: 8
    property size panelSize: Qt.size(380, 228)
    property real panelCornerRadius: 34
    property real previewScale: 0.34
    property real progress: 81 / 214

    implicitWidth: panelSize.width * previewScale
    implicitHeight: panelSize.height * previewScale
    width: implicitWidth
    height: implicitHeight
    enabled: false

    Item {
        id: panel
        objectName: "previewPanel"
        width: preview.panelSize.width
        height: preview.panelSize.height
        anchors.centerIn: parent
        scale: preview.previewScale

        // The shadow below the widget: software rendering draws no blur, so a soft dark plate stands for it.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 14
            anchors.bottomMargin: -14
            radius: preview.panelCornerRadius
            color: Qt.rgba(0, 0, 0, 0.24)
            opacity: 0.5
        }
        LockScreenWidgetSurface {
            anchors.fill: parent
            style: preview.style
            tintStyle: preview.tintStyle
            brightness: preview.backgroundBrightness
            cornerRadius: preview.panelCornerRadius
            liquidGlassVariant: preview.liquidGlassVariant
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 22

            RowLayout {
                spacing: 18
                Rectangle {
                    Layout.preferredWidth: 70
                    Layout.preferredHeight: 70
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: Qt.rgba(0.96, 0.48, 0.20, 1) }
                        GradientStop { position: 1; color: Qt.rgba(1.0, 0.79, 0.29, 1) }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.28) }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Text {
                            text: "Midnight Echoes"
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.82)
                            maximumLineCount: 1
                        }
                        Item { Layout.fillWidth: true }
                        Row {
                            objectName: "previewEqualizer"
                            spacing: 3
                            opacity: 0.92
                            Layout.preferredHeight: 21
                            Repeater {
                                model: [13, 17, 21, 16, 12]
                                delegate: Rectangle {
                                    required property int modelData
                                    width: 3
                                    height: modelData
                                    y: (21 - modelData) / 2
                                    radius: 3
                                    gradient: Gradient {
                                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.72) }
                                        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.38) }
                                    }
                                }
                            }
                        }
                    }
                    Text {
                        text: "Debug Ensemble"
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: Qt.rgba(1, 1, 1, 0.5)
                        maximumLineCount: 1
                    }
                }
            }
            Item { Layout.fillHeight: true }
            RowLayout {
                spacing: 10
                Text {
                    text: "1:21"
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.4)
                }
                Item {
                    id: progressRow
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 8
                        radius: 4
                        color: Qt.rgba(1, 1, 1, 0.15)
                    }
                    Rectangle {
                        objectName: "previewProgress"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * Math.max(0, Math.min(1, preview.progress))
                        height: 8
                        radius: 4
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }
                Text {
                    text: "3:34"
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.4)
                }
            }
            Item { Layout.fillHeight: true }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                Row {
                    anchors.centerIn: parent
                    spacing: 28
                    Repeater {
                        model: [["backward.fill", 24], ["pause.fill", 34], ["forward.fill", 24]]
                        delegate: Item {
                            required property var modelData
                            width: 46
                            height: 46
                            SymbolImage {
                                anchors.centerIn: parent
                                symbolName: parent.modelData[0]
                                pointSize: parent.modelData[1]
                                semibold: true
                                color: Qt.rgba(1, 1, 1, 0.9)
                            }
                        }
                    }
                }
                SymbolImage {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 46
                    symbolName: "star"
                    pointSize: 22
                    semibold: true
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                SymbolImage {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 46
                    symbolName: "airplayaudio"
                    pointSize: 22
                    semibold: true
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
        }
    }
}
