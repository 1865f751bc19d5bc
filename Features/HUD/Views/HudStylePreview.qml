import QtQuick
import QtQuick.Layouts

// The face of one card of the HUD style picker: a miniature of the volume HUD
// at level 72 in the card's style (`option`), with the user's indicator look
// and the outline colour given. The selected card shows the same miniature;
// the picker marks it itself. The label and the number are shown as written.
Item {
    id: face

    required property var option
    required property bool isSelected
    property string indicatorStyle: "bar"
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true
    property color strokeColor: Qt.rgba(1, 1, 1, 0.2)

    readonly property string style: String(option)
    readonly property bool isExpanded: style === "expandedCompact" || style === "expandedDetailed"

    anchors.centerIn: parent
    // The capsules take their width from the card.
    width: isExpanded ? 150 : Math.max((parent ? parent.width : 130) - 16, 0)
    height: isExpanded ? 48 : 30
    implicitWidth: isExpanded ? 150 : 114
    implicitHeight: height

    Rectangle {
        objectName: "miniature"
        anchors.fill: parent
        radius: face.isExpanded ? 30 : height / 2
        color: "black"
        border.width: 1
        border.color: face.strokeColor
    }

    RowLayout {
        objectName: "capsuleRow"
        visible: !face.isExpanded
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Text {
            visible: face.style === "standard"
            text: "Volume"
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "white"
            font.pixelSize: 12
        }
        HudSymbolIcon {
            visible: face.style !== "standard"
            symbolName: "speaker.wave.2.fill"
            size: 13
        }
        Item {
            Layout.fillWidth: true
        }
        HudLevelIndicatorView {
            objectName: "previewIndicator"
            visible: face.style !== "minimal"
            level: 72
            indicatorStyle: face.indicatorStyle
            tintStyle: face.indicatorTintStyle
            showsGlow: face.showsIndicatorGlow
            barWidth: 30
            barHeight: 4
            circleSize: 16
            circleLineWidth: 2.5
        }
        Text {
            visible: face.style === "minimal"
            text: "72"
            textFormat: Text.PlainText
            color: "white"
        }
    }

    ColumnLayout {
        visible: face.isExpanded
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 5

        Text {
            visible: face.style === "expandedDetailed"
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            text: "Volume"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
        }
        // The bar row: the bar centred between the icon and the number.
        Item {
            implicitWidth: 120
            implicitHeight: 16
            Layout.leftMargin: face.style === "expandedDetailed" ? 10 : 0
            Layout.rightMargin: face.style === "expandedDetailed" ? 10 : 0

            HudLevelIndicatorView {
                objectName: "previewBar"
                anchors.centerIn: parent
                level: 72
                indicatorStyle: "bar"
                tintStyle: face.indicatorTintStyle
                showsGlow: face.showsIndicatorGlow
                barWidth: 60
                barHeight: 6
                circleSize: 16
                circleLineWidth: 2.5
            }
            HudSymbolIcon {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                symbolName: "speaker.wave.2.fill"
                size: 14
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "72"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
            }
        }
    }
}
