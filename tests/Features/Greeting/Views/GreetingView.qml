import QtQuick
import Larkspire.Tests.Greeting

// The compact greeting: the name greeted last, on the notch's black.
Item {
    id: root

    property GreetingViewModel model

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label

        objectName: "greetingLabel"
        anchors.centerIn: parent
        color: "white"
        text: root.model ? qsTr("Hello, %1").arg(root.model.name) : ""
    }
}
