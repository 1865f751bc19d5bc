import QtQuick

// The face of one card of a battery style picker: the low-battery or
// full-battery notice at its fixed sample (20 % red, 100 % green) in the
// card's style (`option`), drawn on a black capsule outlined in the colour
// given; the selected face at full size, the other at 97 %.
Item {
    id: face

    required property var option
    required property bool isSelected
    // "lowBattery" or "fullBattery".
    property string kind: "lowBattery"
    property real standardHeight: 56
    property color strokeColor: "transparent"

    readonly property bool isCompact: String(option) === "compact"
    readonly property bool isLow: kind === "lowBattery"
    readonly property int sampleLevel: isLow ? 20 : 100
    readonly property color tint: isLow ? "#FF3B30" : "#34C759"

    anchors.centerIn: parent
    width: parent ? parent.width : implicitWidth
    height: isCompact ? 30 : standardHeight
    implicitWidth: 160
    implicitHeight: height
    scale: isSelected ? 1 : 0.97

    Rectangle {
        objectName: "preview"
        anchors.fill: parent
        radius: height / 2
        color: "black"
        border.width: 1
        border.color: face.strokeColor
    }

    Row {
        visible: face.isCompact
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10

        Text {
            id: compactTitle
            anchors.verticalCenter: parent.verticalCenter
            text: face.isLow ? "Low Battery" : "Full Battery"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.8)
            font.pixelSize: 12
        }
        Item {
            width: Math.max(8, parent.width - compactTitle.width - compactLevel.width)
            height: 1
        }
        Row {
            id: compactLevel
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: face.sampleLevel + "%"
                textFormat: Text.PlainText
                color: face.tint
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1.5
                Rectangle {
                    width: 28
                    height: 16
                    radius: 6
                    clip: true
                    color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.3)
                    Rectangle {
                        width: 28 * face.sampleLevel / 100
                        height: parent.height
                        color: face.tint
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 6
                    radius: 1.5
                    color: face.sampleLevel >= 100 ? face.tint
                        : Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.3)
                }
            }
        }
    }

    Row {
        visible: !face.isCompact
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 10
        anchors.bottomMargin: face.isLow ? 10 : 12
        spacing: 10

        Column {
            id: standardTexts
            spacing: face.isLow ? 2 : 3
            Row {
                spacing: 5
                Text {
                    text: face.isLow ? "Battery Low" : "Full Battery"
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.82)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Text {
                    text: face.sampleLevel + "%"
                    textFormat: Text.PlainText
                    color: face.tint
                    font.pixelSize: face.isLow ? 10 : 11
                    font.weight: Font.DemiBold
                }
            }
            Text {
                text: face.isLow ? "Turn on Low Power Mode or it\nis recommended to charge it."
                    : "Your battery is fully charged."
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.45)
                font.pixelSize: 9
                font.weight: Font.Medium
                maximumLineCount: face.isLow ? 2 : 1
            }
        }
        Item {
            width: Math.max(8, parent.width - standardTexts.width - indicator.width - 20)
            height: 1
        }
        Item {
            id: indicator
            anchors.verticalCenter: standardTexts.verticalCenter
            width: 44
            height: 26
            Rectangle {
                anchors.fill: parent
                radius: 30
                color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.2)
            }
            Row {
                anchors.centerIn: parent
                spacing: 2
                Rectangle {
                    width: face.isLow ? 26 : 28
                    height: 16
                    radius: 8
                    color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.4)
                    Rectangle {
                        visible: !face.isLow
                        anchors.centerIn: parent
                        width: 20
                        height: 8
                        radius: 3.5
                        color: face.tint
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 5
                    radius: 8
                    color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.4)
                }
            }
            Rectangle {
                visible: face.isLow
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -9
                width: 5
                height: 9
                radius: 4
                color: face.tint
            }
            Rectangle {
                visible: face.isLow
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -9
                width: 16
                height: 18
                radius: 20
                color: "transparent"
                border.width: 1.2
                border.color: Qt.rgba(face.tint.r, face.tint.g, face.tint.b, 0.9)
            }
        }
    }
}
