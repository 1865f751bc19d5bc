import QtQuick
import Larkspire.UIKit

// What the panel says when it has nothing to list, with the settings button
// when history is switched off.
Column {
    id: state

    property string symbolName
    property string title
    property string detail
    property bool showsSettings: false
    property string settingsTitle

    signal openSettings()

    width: Math.min(320, parent ? parent.width : 320)
    spacing: 6

    SymbolImage {
        anchors.horizontalCenter: parent.horizontalCenter
        symbolName: state.symbolName
        pointSize: 22
        color: Qt.rgba(1, 1, 1, 0.35)
    }
    Text {
        objectName: "clipboardHistoryEmptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: state.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.85)
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: state.detail
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Qt.rgba(1, 1, 1, 0.45)
    }
    Item {
        width: parent.width
        height: 28
        visible: state.showsSettings

        Rectangle {
            objectName: "clipboardHistoryOpenSettings"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: settingsLabel.implicitWidth + 22
            height: 24
            radius: 12
            color: "white"
            Accessible.role: Accessible.Button
            Accessible.name: state.settingsTitle

            Text {
                id: settingsLabel
                anchors.centerIn: parent
                text: state.settingsTitle
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: "black"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: state.openSettings()
            }
        }
    }
}
