import QtQuick
import QtQuick.Controls.Basic
import Larkspire.Motion

// Fine print laid over a panel: while `isPresented`, the panel (`content`) is
// invisible, disabled and hidden from accessibility, and a scrollable text
// with a close button shows in its place, fading in and out.
Item {
    id: finePrint

    property bool isPresented: false
    property string text
    default property alias content: panel.data

    readonly property var closeCurve: AnimationCurves.easeOut(0.15)

    Item {
        id: panel
        anchors.fill: parent
        opacity: finePrint.isPresented ? 0 : 1
        enabled: !finePrint.isPresented
        Accessible.ignored: finePrint.isPresented
    }

    Column {
        id: overlay
        objectName: "finePrintOverlay"
        anchors.fill: parent
        spacing: 8
        visible: opacity > 0
        opacity: finePrint.isPresented ? 1 : 0
        Behavior on opacity {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: finePrint.closeCurve.duration; easing: finePrint.closeCurve.easing }
        }

        Item {
            width: parent.width
            height: closeButton.height
            PanelIconButton {
                id: closeButton
                objectName: "finePrintClose"
                anchors.right: parent.right
                systemName: "xmark"
                tint: "white"
                size: 22
                isFilled: true
                label: "Close"
                onClicked: finePrint.isPresented = false
            }
        }
        ScrollView {
            width: parent.width
            height: parent.height - closeButton.height - parent.spacing
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            Text {
                width: finePrint.width
                text: finePrint.text
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.75)
            }
        }
    }
}
