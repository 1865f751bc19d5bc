import QtQuick
import QtQuick.Controls.Basic

// The text field of the notch's panels: 13-point text on a faint capsule.
TextField {
    id: field

    font.pixelSize: 13
    color: "white"
    // The placeholder is drawn below instead of by the style, so that a long
    // one takes smaller type before the field's width cuts it.
    placeholderTextColor: "transparent"
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 30
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    Text {
        objectName: "panelTextFieldPlaceholder"
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height
        visible: field.length === 0 && field.preeditText === ""
        text: field.placeholderText
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.4)
        font.pixelSize: field.font.pixelSize
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
