import QtQuick
import QtQuick.Controls
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// Pulls the player out of the notch into the floating player: a small round
// button that switches the floating player on. It takes no room while the
// floating player shows.
Item {
    id: root

    required property FloatingPlayerController controller

    readonly property bool isShown: controller !== null && !controller.isVisible

    implicitWidth: isShown ? 26 : 0
    implicitHeight: isShown ? 26 : 0
    visible: isShown

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, hover.hovered ? 0.14 : 0)
    }
    SymbolImage {
        anchors.centerIn: parent
        symbolName: "pip.exit"
        pointSize: 13
        semibold: true
        color: Qt.rgba(1, 1, 1, hover.hovered ? 0.95 : 0.55)
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: root.controller.popOut()
    }

    Accessible.role: Accessible.Button
    Accessible.name: SettingsText.text("Open the floating player", SettingsText.localeName)
    Accessible.onPressAction: root.controller.popOut()
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: SettingsText.text("Pull the player out of the notch", SettingsText.localeName)
}
