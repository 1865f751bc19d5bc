import QtQuick

// The greeting feature's settings page.
Item {
    property QtObject settings

    implicitWidth: 320
    implicitHeight: title.implicitHeight

    Text {
        id: title

        text: qsTr("Greetings")
    }
}
