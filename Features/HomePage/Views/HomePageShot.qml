import QtQuick
import Larkspire.UIKit
import Larkspire.Features.HomePage

// One home page as a small picture of the notch: a black shape with square
// top corners and rounded bottom ones, 0.42 × `width` high, holding the
// page's symbol over its title.
Item {
    id: shot

    property string page: "mediaPlayer"

    implicitHeight: width * 0.42

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: "black"
        // The top corners stay square.
        Rectangle {
            width: parent.width
            height: Math.min(parent.radius, parent.height / 2)
            color: "black"
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: shot.width * 0.03
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbolName: HomePageCatalog.icon(shot.page)
            pointSize: shot.width * 0.09
            color: "white"
        }
        Text {
            objectName: "shotTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: SettingsText.text(HomePageCatalog.title(shot.page), SettingsText.localeName)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Math.max(shot.width * 0.045, 7)
            font.weight: Font.Medium
        }
    }
}
