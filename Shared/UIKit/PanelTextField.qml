import QtQuick
import QtQuick.Controls.Basic

// The text field of the notch's panels: 13-point text on a faint capsule.
TextField {
    id: field

    font.pixelSize: 13
    color: "white"
    placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 30
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }
}
