import QtQuick
import Larkspire.UIKit

// The language notice: the new language's mark at the leading edge and its
// short name at the trailing edge.
Item {
    id: view
    objectName: "languageChangedNotchView"

    property string language: "system"

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isEnglish: language === "en"

    Item {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: (view.isDynamicIsland ? 6 : 15) * view.scale_
        anchors.rightMargin: (view.isDynamicIsland ? 8 : 15) * view.scale_

        Item {
            id: flag
            objectName: "englishFlag"
            visible: view.isEnglish
            anchors.verticalCenter: parent.verticalCenter
            width: view.isDynamicIsland ? 24 : 30
            height: view.isDynamicIsland ? 16 : 20

            RoundedPicture {
                objectName: "englishFlagPicture"
                anchors.fill: parent
                source: Qt.resolvedUrl("Images/english.svg")
                radius: view.isDynamicIsland ? 3 : 4
            }
            Rectangle {
                anchors.fill: parent
                radius: view.isDynamicIsland ? 3 : 4
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.2)
                border.width: 0.5
            }
        }
        SymbolImage {
            objectName: "globe"
            visible: !view.isEnglish
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "globe"
            pointSize: 16
            color: "white"
        }
        Text {
            objectName: "languageLabel"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: view.isEnglish ? "Engl." : "System"
            color: "white"
            font.pixelSize: 14
            maximumLineCount: 1
        }
    }
}
