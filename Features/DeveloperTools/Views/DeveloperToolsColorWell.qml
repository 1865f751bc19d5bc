pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic

// The colour tool's well: a swatch of the picked colour that opens a palette
// with an opacity slider; each pick reports the colour with its opacity.
Item {
    id: well
    objectName: "developerToolsColorWell"

    property color color: "#FF9500"
    readonly property var palette: ["#FF3B30", "#FF9500", "#FFCC00", "#34C759", "#00C7BE", "#30B0C7",
        "#007AFF", "#5856D6", "#AF52DE", "#FF2D55", "#A2845E", "#8E8E93", "#FFFFFF", "#000000", "#FF0000",
        "#00FF00"]

    signal picked(color color)

    implicitWidth: 22
    implicitHeight: 22
    Accessible.role: Accessible.Button
    Accessible.name: "Pick a color"

    function pick(base, opacity) {
        well.picked(Qt.rgba(base.r, base.g, base.b, opacity))
    }

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: well.color
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.3)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: popup.open()
    }

    Popup {
        id: popup
        objectName: "developerToolsColorPalette"
        y: well.height + 4
        x: well.width - width
        padding: 8
        background: Rectangle {
            radius: 10
            color: "#2C2C2E"
        }

        Column {
            spacing: 8

            Grid {
                columns: 8
                spacing: 4

                Repeater {
                    model: well.palette

                    Rectangle {
                        id: swatch
                        required property string modelData
                        objectName: "developerToolsColor:" + modelData
                        width: 18
                        height: 18
                        radius: 4
                        color: modelData
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.2)

                        MouseArea {
                            anchors.fill: parent
                            onClicked: well.pick(swatch.color, opacitySlider.value)
                        }
                    }
                }
            }
            Slider {
                id: opacitySlider
                objectName: "developerToolsColorOpacity"
                width: 8 * 22 - 4
                from: 0
                to: 1
                value: well.color.a
                onMoved: well.pick(well.color, value)
            }
        }
    }
}
