pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Larkspire.NotchSurface
import Larkspire.UIKit

// A fixed mock of the expanded player in a notch-shaped frame that follows the
// appearance settings at once: the favourite and output-device symbols, the
// progress tint and the notch's stroke. It never shows what is playing.
SettingsNotchPreview {
    id: preview

    required property bool showsFavoriteButton
    required property bool showsOutputDeviceButton
    // "default", "artwork" or "systemAccent"
    required property string progressTintStyle
    required property bool showsNotchStroke
    required property real notchStrokeOpacity
    property color highlightColor: Qt.rgba(0.98, 0.77, 0.31, 1)
    property color baseColor: Qt.rgba(0.96, 0.48, 0.20, 1)

    readonly property color accent: palette.highlight
    readonly property color elapsedColor: progressTintStyle === "artwork" ? highlightColor
        : progressTintStyle === "systemAccent" ? accent : Qt.rgba(1, 1, 1, 0.4)
    readonly property color durationColor: progressTintStyle === "artwork" ? baseColor
        : progressTintStyle === "systemAccent" ? Qt.rgba(accent.r, accent.g, accent.b, 0.7) : Qt.rgba(1, 1, 1, 0.4)

    objectName: "nowPlayingAppearancePreview"
    Layout.fillWidth: true
    notchWidth: 360
    notchHeight: 168
    previewHeight: 186
    topCornerRadius: 28
    bottomCornerRadius: 38
    backgroundStyle: "black"
    showsStroke: showsNotchStroke
    strokeColor: showsNotchStroke ? Qt.rgba(1, 1, 1, 0.2 * notchStrokeOpacity) : "transparent"
    strokeWidth: 1.5
    lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
    darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.topMargin: 20
        anchors.bottomMargin: 16
        spacing: 13

        RowLayout {
            Layout.fillWidth: true
            spacing: 13

            // The sample artwork: base to highlight from the bottom-leading to the top-trailing corner.
            Shape {
                id: previewArtwork

                readonly property real side: 54
                readonly property real corner: 10

                objectName: "previewArtwork"
                Layout.preferredWidth: side
                Layout.preferredHeight: side

                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0
                        y1: previewArtwork.side
                        x2: previewArtwork.side
                        y2: 0
                        GradientStop { position: 0; color: preview.baseColor }
                        GradientStop { position: 1; color: preview.highlightColor }
                    }
                    startX: previewArtwork.corner
                    startY: 0
                    PathLine { x: previewArtwork.side - previewArtwork.corner; y: 0 }
                    PathArc { x: previewArtwork.side; y: previewArtwork.corner; radiusX: previewArtwork.corner; radiusY: previewArtwork.corner }
                    PathLine { x: previewArtwork.side; y: previewArtwork.side - previewArtwork.corner }
                    PathArc { x: previewArtwork.side - previewArtwork.corner; y: previewArtwork.side; radiusX: previewArtwork.corner; radiusY: previewArtwork.corner }
                    PathLine { x: previewArtwork.corner; y: previewArtwork.side }
                    PathArc { x: 0; y: previewArtwork.side - previewArtwork.corner; radiusX: previewArtwork.corner; radiusY: previewArtwork.corner }
                    PathLine { x: 0; y: previewArtwork.corner }
                    PathArc { x: previewArtwork.corner; y: 0; radiusX: previewArtwork.corner; radiusY: previewArtwork.corner }
                }
                SymbolImage {
                    objectName: "previewArtworkNote"
                    anchors.centerIn: parent
                    symbolName: "music.note"
                    pointSize: 16
                    bold: true
                    color: Qt.rgba(1, 1, 1, 0.82)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        text: "Golden Hour"
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.85)
                        elide: Text.ElideRight
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        objectName: "previewEqualizer"
                        Layout.preferredHeight: 15
                        Layout.alignment: Qt.AlignBottom
                        spacing: 2.5
                        Repeater {
                            model: [8, 6, 9, 5, 9]
                            delegate: Rectangle {
                                required property int modelData
                                y: 15 - height
                                width: 2.5
                                height: modelData
                                radius: 3
                                gradient: Gradient {
                                    GradientStop { position: 0; color: preview.highlightColor }
                                    GradientStop { position: 1; color: preview.baseColor }
                                }
                            }
                        }
                    }
                }
                Text {
                    text: "Studio Session"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.5)
                    elide: Text.ElideRight
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "previewElapsed"
                text: SettingsText.text("01:21", SettingsText.localeName)
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: preview.elapsedColor
            }
            Item {
                id: previewBar

                Layout.fillWidth: true
                Layout.preferredHeight: 14
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 6
                    radius: 3
                    color: Qt.rgba(1, 1, 1, 0.15)
                }
                Rectangle {
                    objectName: "previewFill"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.38
                    height: 6
                    radius: 3
                    color: Qt.rgba(1, 1, 1, 0.5)
                    visible: preview.progressTintStyle !== "artwork" && preview.progressTintStyle !== "systemAccent"
                }
                Rectangle {
                    objectName: "previewTintedFill"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.38
                    height: 6
                    radius: 3
                    visible: preview.progressTintStyle === "artwork" || preview.progressTintStyle === "systemAccent"
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: preview.progressTintStyle === "artwork" ? preview.highlightColor : preview.accent
                        }
                        GradientStop {
                            position: 1
                            color: preview.progressTintStyle === "artwork" ? preview.baseColor
                                : Qt.rgba(preview.accent.r, preview.accent.g, preview.accent.b, 0.7)
                        }
                    }
                }
            }
            Text {
                objectName: "previewDuration"
                text: SettingsText.text("03:34", SettingsText.localeName)
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: preview.durationColor
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 38

            Row {
                anchors.centerIn: parent
                spacing: 22
                Repeater {
                    model: [["backward.fill", 20], ["pause.fill", 28], ["forward.fill", 20]]
                    delegate: Item {
                        id: transport
                        required property var modelData
                        width: 38
                        height: 38
                        SymbolImage {
                            anchors.centerIn: parent
                            symbolName: transport.modelData[0]
                            pointSize: transport.modelData[1]
                            semibold: true
                            color: Qt.rgba(1, 1, 1, 0.92)
                        }
                    }
                }
            }
            SymbolImage {
                objectName: "previewFavorite"
                x: 4
                width: 34
                height: 34
                anchors.verticalCenter: parent.verticalCenter
                visible: preview.showsFavoriteButton
                symbolName: "star"
                pointSize: 18
                semibold: true
                color: Qt.rgba(1, 1, 1, 0.52)
            }
            SymbolImage {
                objectName: "previewOutputDevice"
                x: parent.width - 4 - width
                width: 34
                height: 34
                anchors.verticalCenter: parent.verticalCenter
                visible: preview.showsOutputDeviceButton
                symbolName: "airplayaudio"
                pointSize: 18
                semibold: true
                color: Qt.rgba(1, 1, 1, 0.52)
            }
        }
    }
}
