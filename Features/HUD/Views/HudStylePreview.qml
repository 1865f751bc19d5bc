import QtQuick

// One card of the style picker: a miniature of the volume HUD at level 72 in
// `style`, with the user's indicator look, and the style's name beneath.
Item {
    id: card

    property string style: "compact"
    property string title
    property bool isSelected: false
    property string indicatorStyle: "bar"
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true
    property color strokeColor: Qt.rgba(1, 1, 1, 0.2)

    readonly property bool isExpanded: style === "expandedCompact" || style === "expandedDetailed"

    signal chosen()

    implicitWidth: isExpanded ? 170 : 130
    implicitHeight: (isExpanded ? 110 : 62) + caption.implicitHeight + 6

    Rectangle {
        id: background
        width: parent.width
        height: card.isExpanded ? 110 : 62
        radius: 10
        color: card.isSelected ? Qt.rgba(palette.highlight.r, palette.highlight.g, palette.highlight.b, 0.35) : Qt.rgba(0.5, 0.5, 0.5, 0.2)
        border.color: card.isSelected ? palette.highlight : "transparent"

        Rectangle {
            objectName: "miniature"
            anchors.centerIn: parent
            width: card.isExpanded ? 150 : parent.width - 16
            height: card.isExpanded ? 48 : 30
            radius: card.isExpanded ? 30 : height / 2
            color: "black"
            border.width: 1
            border.color: card.strokeColor

            Row {
                visible: !card.isExpanded
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8

                Text {
                    visible: card.style === "standard"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Volume"
                    color: "white"
                    font.pixelSize: 12
                }
                HudSymbolIcon {
                    id: icon
                    visible: card.style !== "standard"
                    anchors.verticalCenter: parent.verticalCenter
                    symbolName: "speaker.wave.2.fill"
                    size: 13
                }
                Item {
                    width: Math.max(parent.width - 80, 4)
                    height: 1
                }
                HudLevelIndicatorView {
                    visible: card.style !== "minimal"
                    anchors.verticalCenter: parent.verticalCenter
                    level: 72
                    indicatorStyle: card.indicatorStyle
                    tintStyle: card.indicatorTintStyle
                    showsGlow: card.showsIndicatorGlow
                    barWidth: 30
                    barHeight: 4
                    circleSize: 16
                    circleLineWidth: 2.5
                }
                Text {
                    visible: card.style === "minimal"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "72"
                    color: "white"
                }
            }
            Column {
                visible: card.isExpanded
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                spacing: 5

                Text {
                    visible: card.style === "expandedDetailed"
                    text: "Volume"
                    color: "white"
                    font.pixelSize: 12
                }
                Item {
                    width: 120
                    height: 16
                    HudLevelIndicatorView {
                        anchors.centerIn: parent
                        level: 72
                        indicatorStyle: "bar"
                        tintStyle: card.indicatorTintStyle
                        showsGlow: card.showsIndicatorGlow
                        barWidth: 60
                        barHeight: 6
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
                        color: "white"
                        font.pixelSize: 14
                    }
                }
            }
        }
        TapHandler { onTapped: card.chosen() }
    }
    Text {
        id: caption
        anchors.top: background.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: card.title
        font.pixelSize: 10
        color: card.isSelected ? palette.highlight : palette.placeholderText
    }
}
