import QtQuick
import Larkspire.Motion
import Larkspire.UIKit

// A row's small round button (pin, delete), named by its help text, which
// is also its tooltip while the pointer rests on it (`isPointerOn`, set by the
// row that tracks the pointer). The tooltip is a window of its own, just
// below the button: the notch window draws only inside the notch's outline.
Item {
    id: button

    property string symbolName
    property color tint: Qt.rgba(1, 1, 1, 0.6)
    property string help
    property bool isPointerOn: false
    // Fades in when it comes and out when it goes (at once under reduced motion).
    property bool shown: true
    readonly property alias toolTip: tip
    readonly property var fadeCurve: AnimationCurves.easeOut(0.12)

    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: button.fadeCurve.duration; easing: button.fadeCurve.easing }
    }

    signal clicked()

    implicitWidth: 24
    implicitHeight: 24
    Accessible.role: Accessible.Button
    Accessible.name: help

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    SymbolImage {
        anchors.centerIn: parent
        symbolName: button.symbolName
        pointSize: 10.5
        semibold: true
        color: button.tint
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
    WindowToolTip {
        id: tip
        objectName: "clipboardHistoryButtonToolTip"
        owner: button
        hovered: button.isPointerOn
        text: button.help
    }
}
