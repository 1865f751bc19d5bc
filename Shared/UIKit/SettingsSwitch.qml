import QtQuick
import QtQuick.Controls.Basic

// The settings kit's switch, drawn as the desktop's switch style draws one: a
// pill track filled with the kit's tint when on and grey when off, and a white
// knob that slides to the side of its state, so a row's state reads at a glance.
Switch {
    id: control

    padding: 0
    spacing: 0
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding
    contentItem: Item {}

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 38
        implicitHeight: 22
        x: control.leftPadding + control.availableWidth - width
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? SettingsTheme.accent : Qt.rgba(0, 0, 0, 0.1)
        border.width: control.checked ? 0 : 1
        border.color: Qt.rgba(0, 0, 0, 0.06)
        opacity: control.enabled ? 1 : 0.45
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            objectName: "switchKnob"
            width: parent.height - 4
            height: width
            radius: width / 2
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            color: control.down ? Qt.rgba(0.94, 0.94, 0.94, 1) : "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, control.checked ? 0.08 : 0.14)
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }
    }
}
