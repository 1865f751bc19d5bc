import QtQuick
import QtQuick.Shapes

// The full-width row button of grouped settings cards; its corners follow the
// row's place in the card ("first", "middle", "last" or "single").
PressableButton {
    id: button

    property string position: "single"
    property bool isDarkScheme: true

    readonly property real topRadius: position === "first" || position === "single" ? 14 : 0
    readonly property real bottomRadius: position === "last" || position === "single" ? 14 : 0

    pressedOpacity: 1
    pressedScale: 1
    pressSeconds: 0.1
    padding: 12

    background: Item {
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillColor: button.pressed ? (button.isDarkScheme ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05))
                                           : "transparent"
                PathSvg {
                    path: {
                        const w = button.width, h = button.height
                        const t = Math.min(button.topRadius, w / 2, h / 2)
                        const b = Math.min(button.bottomRadius, w / 2, h / 2)
                        return "M " + t + " 0 L " + (w - t) + " 0 Q " + w + " 0 " + w + " " + t
                            + " L " + w + " " + (h - b) + " Q " + w + " " + h + " " + (w - b) + " " + h
                            + " L " + b + " " + h + " Q 0 " + h + " 0 " + (h - b)
                            + " L 0 " + t + " Q 0 0 " + t + " 0 Z"
                    }
                }
            }
        }
    }
}
