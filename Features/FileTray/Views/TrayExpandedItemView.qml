import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Motion

// One file of the expanded tray: its thumbnail (the picture itself for an
// image, else its type's icon) and its name on a rounded tile that
// shows the selection, with a remove badge, a keep-a-copy badge for a
// reference and a warning badge for a missing file. A click toggles the
// selection, a drag of 3 points or more carries the file (or the selection)
// to another program, and the space bar previews it.
Item {
    id: tile

    required property int index
    required property string displayName
    required property url url
    required property string toolTip
    required property string thumbnailSource
    required property string iconSource
    required property bool fileExists
    required property bool isSelected
    required property bool canKeepCopy
    property bool showsRemoveButton: true
    // Blurs the tile while it comes in or leaves.
    property real blur: 0

    signal toggled()
    signal removed()
    signal keptCopy()
    signal dragStarted(Item source)
    signal previewToggled(Item source)
    // Before the tile takes the focus, so that a list can make it its current item.
    signal pressedDown()

    property bool isPressed: false
    readonly property var pressCurve: AnimationCurves.spring(0.22, 0.58)

    objectName: "trayItem_" + displayName
    width: 80
    height: 94
    scale: isPressed ? 0.9 : 1
    activeFocusOnTab: true

    Accessible.role: Accessible.ListItem
    Accessible.name: displayName
    Accessible.selected: isSelected

    Behavior on scale {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: tile.pressCurve.duration; easing: tile.pressCurve.easing }
    }

    BlurFade {
        anchors.fill: parent
        blur: tile.blur
        // The tile itself fades: this group only blurs.
        fades: false

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: tile.isSelected ? Qt.rgba(0.04, 0.52, 1, 0.4) : Qt.rgba(1, 1, 1, 0.1)
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            spacing: 7

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 55
                height: 47
                opacity: tile.fileExists ? 1 : 0.35

                DownloadFileThumbnailView {
                    objectName: "trayItemThumbnail"
                    anchors.centerIn: parent
                    side: 42
                    fillMode: Image.PreserveAspectFit
                    thumbnailSource: tile.thumbnailSource
                    iconSource: tile.iconSource
                }
            }

            Text {
                id: name
                objectName: "trayItemName"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 28
                // A name longer than its lines loses its middle, so that its
                // end (the extension) shows: Qt elides only one line there itself.
                text: wholeName.truncated ? shortenedName.elidedText : tile.displayName
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.86)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                // The keep-a-copy badge sits in the tile's lower right corner,
                // where a second line would run under it.
                maximumLineCount: tile.canKeepCopy ? 1 : 2
                elide: Text.ElideRight

                Text {
                    id: wholeName
                    visible: false
                    width: name.width
                    text: tile.displayName
                    textFormat: Text.PlainText
                    font: name.font
                    wrapMode: name.wrapMode
                    maximumLineCount: name.maximumLineCount
                }
                TextMetrics {
                    id: shortenedName
                    font: name.font
                    text: tile.displayName
                    elide: Text.ElideMiddle
                    // Its lines, less what breaking a line anywhere can leave unused.
                    elideWidth: name.maximumLineCount * name.width - 2 * (name.maximumLineCount - 1) * name.font.pixelSize
                }
            }
        }
    }

    MouseArea {
        id: surface

        property point pressPoint
        property bool didBeginDragging: false

        objectName: "trayItemSurface"
        anchors.fill: parent
        hoverEnabled: true
        onPressed: function (mouse) {
            pressPoint = Qt.point(mouse.x, mouse.y)
            didBeginDragging = false
            tile.isPressed = true
            // The space bar reaches the tile pressed last.
            tile.pressedDown()
            tile.forceActiveFocus()
        }
        onPositionChanged: function (mouse) {
            if (!pressed || didBeginDragging) {
                return
            }
            const dx = mouse.x - pressPoint.x
            const dy = mouse.y - pressPoint.y
            if (Math.sqrt(dx * dx + dy * dy) >= 3) {
                didBeginDragging = true
                tile.isPressed = false
                tile.dragStarted(tile)
            }
        }
        onReleased: {
            tile.isPressed = false
            if (!didBeginDragging) {
                tile.toggled()
            }
            didBeginDragging = false
        }
        onCanceled: {
            tile.isPressed = false
            didBeginDragging = false
        }
    }

    // Closed by the pointer leaving, never by a press, which it would swallow.
    ToolTip {
        delay: 800
        text: tile.toolTip
        visible: surface.containsMouse && !surface.pressed
        closePolicy: Popup.NoAutoClose
    }

    Keys.onSpacePressed: tile.previewToggled(tile)

    PressedButton {
        objectName: "trayItemRemove"
        visible: tile.showsRemoveButton
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 5
        anchors.rightMargin: 5
        buttonWidth: 18
        buttonHeight: 18
        cornerRadius: 30
        fontSize: 15
        Accessible.name: "Remove"
        background: Rectangle { radius: 9; color: Qt.rgba(0, 0, 0, 0.28) }
        contentItem: SymbolImage {
            symbolName: "xmark.circle.fill"
            pointSize: 14
            semibold: true
            color: Qt.rgba(1, 1, 1, 0.58)
        }
        onClicked: tile.removed()
    }

    PressedButton {
        objectName: "trayItemKeepCopy"
        visible: tile.canKeepCopy
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: 5
        buttonWidth: 18
        buttonHeight: 18
        cornerRadius: 30
        fontSize: 15
        Accessible.name: "Keep a Copy"
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "Keep a Copy"
        background: Rectangle { radius: 9; color: Qt.rgba(0, 0, 0, 0.45) }
        contentItem: SymbolImage {
            symbolName: "square.and.arrow.down"
            pointSize: 10
            semibold: true
            color: Qt.rgba(1, 1, 1, 0.78)
        }
        onClicked: tile.keptCopy()
    }

    SymbolImage {
        objectName: "trayItemMissing"
        visible: !tile.fileExists
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 7
        symbolName: "exclamationmark.triangle.fill"
        pointSize: 11
        semibold: true
        color: "#FFCC00"
    }
}
