pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The floating player's panel: a rounded glass player at the corner of the
// 380 x 484 panel the controller names, 28 points in from its edges, sized by
// the controller's form. A tap steps the form, a drag moves the panel, the
// close button (shown while hovering) switches the player off, and while the
// player tucks into the notch it shrinks upwards into nothing. The forms'
// items (FloatingPlayerContent) show the now-playing view model, once it is given.
Item {
    id: root

    required property FloatingPlayerController controller
    // The now-playing view model the forms show; none draws only the chrome.
    property NowPlayingViewModel viewModel: null

    readonly property string form: controller.form
    readonly property real playerWidth: form === "disc" ? 76 : form === "stage" ? 292 : 324
    readonly property real playerHeight: form === "disc" ? 76 : form === "stage" ? 428 : 88
    readonly property real cornerRadius: form === "disc" ? 38 : form === "stage" ? 34 : 26
    readonly property var morph: AnimationCurves.spring(0.46, 0.8)
    readonly property var tuck: AnimationCurves.spring(0.34, 0.9)
    readonly property var hover: AnimationCurves.easeOut(0.18)
    // The close button juts out of the player's corner: the pointer on it still hovers the player.
    readonly property bool isHovering: hoverHandler.hovered || closeArea.containsMouse

    width: 380
    height: 484

    Rectangle {
        objectName: "floatingPlayerShadow"
        x: player.x + 4
        y: player.y + 4 + 7
        width: player.width - 8
        height: player.height - 8
        radius: root.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.45)
        opacity: player.opacity * 0.5
        scale: player.scale
        transformOrigin: Item.Top
    }

    Item {
        id: player

        objectName: "floatingPlayer"
        x: root.controller.isAlignedLeading ? 28 : root.width - 28 - width
        y: root.controller.isAlignedTop ? 28 : root.height - 28 - height
        width: root.playerWidth
        height: root.playerHeight
        scale: root.controller.isTuckingAway ? 0.15 : 1
        opacity: root.controller.isTuckingAway ? 0 : 1
        transformOrigin: Item.Top

        Accessible.role: Accessible.Grouping
        Accessible.name: SettingsText.text("Floating player", SettingsText.localeName)

        Behavior on width {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: root.morph.duration; easing: root.morph.easing }
        }
        Behavior on height {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: root.morph.duration; easing: root.morph.easing }
        }
        Behavior on scale {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: root.tuck.duration; easing: root.tuck.easing }
        }
        Behavior on opacity {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: root.tuck.duration; easing: root.tuck.easing }
        }

        LiquidGlassBackground {
            anchors.fill: parent
            style: "regular"
            tintColor: Qt.rgba(0, 0, 0, 0.35)
            cornerRadius: root.cornerRadius
        }
        // The artwork's wash, blurred by the backdrop (rounded corners come from the border's radius).
        NowPlayingArtworkBackground {
            objectName: "floatingPlayerArtworkWash"
            anchors.fill: parent
            anchors.margins: root.cornerRadius / 3
            visible: root.form !== "disc" && root.viewModel !== null
            artworkImage: root.viewModel !== null ? root.viewModel.artworkImage : undefined
            blurRadius: root.form === "stage" ? 46 : 30
            saturation: 1.3
            darkeningOpacity: root.form === "stage" ? 0.55 : 0.35
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: Qt.rgba(0, 0, 0, root.form === "stage" ? 0.25 : 0.35)
        }

        MouseArea {
            id: dragArea

            // A press that moves 3 points or more drags the panel; one that does not is a tap.
            property point pressedAt
            property bool isDragging: false

            objectName: "floatingPlayerDragArea"
            anchors.fill: parent
            onPressed: mouse => {
                pressedAt = Qt.point(mouse.x, mouse.y)
                isDragging = false
            }
            onPositionChanged: mouse => {
                if (!isDragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= 3) {
                    isDragging = true
                    root.controller.dragStarted(mapToItem(null, pressedAt.x, pressedAt.y))
                }
                if (isDragging) {
                    root.controller.dragChanged()
                }
            }
            onReleased: {
                if (isDragging) {
                    isDragging = false
                    root.controller.dragEnded()
                } else {
                    root.controller.stepForm()
                }
            }
            onCanceled: {
                if (isDragging) {
                    isDragging = false
                    root.controller.dragEnded()
                }
            }
        }

        // A Repeater of one or none makes the forms (a Loader cannot make bound components here).
        Repeater {
            model: root.viewModel !== null ? 1 : 0
            delegate: FloatingPlayerContent {
                objectName: "floatingPlayerContent"
                width: player.width
                height: player.height
                viewModel: root.viewModel
                form: root.form
                isShown: root.controller.isVisible
                isHovering: root.isHovering
                onArtworkTapped: root.controller.stepForm()
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.14)
            border.width: 0.8
        }

        HoverHandler {
            id: hoverHandler
        }

        Item {
            id: closeButton

            objectName: "floatingPlayerCloseButton"
            x: root.form === "disc" ? 0 : -7
            y: root.form === "disc" ? 0 : -7
            width: 22
            height: 22
            // The panel's shape holds the button's circle only while it shows.
            readonly property bool isShown: opacity > 0

            opacity: root.isHovering ? 1 : 0
            visible: isShown
            onIsShownChanged: root.controller.setCloseButtonShown(isShown)

            Accessible.role: Accessible.Button
            Accessible.name: SettingsText.text("Close the floating player", SettingsText.localeName)
            Accessible.onPressAction: root.controller.close()

            Behavior on opacity {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { duration: root.hover.duration; easing: root.hover.easing }
            }

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.4)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(0.16, 0.16, 0.16, 1)
                border.color: Qt.rgba(1, 1, 1, 0.3)
                border.width: 0.8
            }
            SymbolImage {
                anchors.centerIn: parent
                symbolName: "xmark"
                pointSize: 10
                semibold: true
                color: "white"
            }
            MouseArea {
                id: closeArea
                objectName: "floatingPlayerCloseArea"
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.controller.close()
            }
            WindowToolTip {
                objectName: "floatingPlayerCloseTip"
                owner: closeButton
                hovered: closeArea.containsMouse
                text: SettingsText.text("Close the floating player", SettingsText.localeName)
            }
        }
    }
}
