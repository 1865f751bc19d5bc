import QtQuick
import Larkspire.UIKit
import Larkspire.Features.HomePage

// A home page whose feature this build does not have: its glyph and title.
Item {
    id: view

    property string page

    Column {
        anchors.centerIn: parent
        spacing: 8
        HomePageGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            symbolName: HomePageCatalog.icon(view.page)
            tint: HomePageCatalog.tintColor(view.page)
            side: 40
            opacity: 0.85
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: SettingsText.text(HomePageCatalog.title(view.page), SettingsText.localeName)
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }
}
