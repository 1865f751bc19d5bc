pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.FileShelf
import Larkspire.Features.QuickActions

// The whole content of the basket window: a dark rounded card with a header
// (title, count, clear, minimise and close), the drop prompt while the tray is
// empty or the tray's files as tiles to drag out, a notice pill and a resize
// grip. Dragging the card outside its controls moves the window. Re-rendered
// from the controller alone; it keeps no state of its own.
Item {
    id: root

    required property BasketController controller

    readonly property bool isEmpty: controller.items.length === 0
    readonly property bool isTargeted: controller.isTargeted
    readonly property color accent: "#0a84ff"
    readonly property real cardRadius: 26
    readonly property var tileCurve: AnimationCurves.easeInOut(0.35)

    function text(key) {
        return SettingsText.formatted(key, key, [], SettingsText.localeName)
    }

    // The tiles by item, so that a file that comes or goes is the only one to move in or out.
    KeyedListModel {
        id: tileRows
        key: "itemID"
    }
    function followItems() {
        const items = controller.items
        const rows = []
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            rows.push({ itemID: item.id, displayName: item.displayName, exists: item.exists, iconSource: item.iconSource })
        }
        tileRows.follow(rows)
    }
    Connections {
        target: root.controller
        function onItemsChanged() { root.followItems() }
    }
    Component.onCompleted: followItems()

    Item {
        id: card
        objectName: "basketCard"
        anchors.fill: parent
        anchors.margins: 44
        scale: root.isTargeted && !MotionPreferences.reduceMotion ? 1.04 : 1.0

        Rectangle {
            objectName: "basketShadow"
            anchors.fill: parent
            anchors.topMargin: 10
            anchors.bottomMargin: -10
            radius: root.cardRadius
            color: Qt.rgba(0, 0, 0, 0.28)
            opacity: 0.6
        }
        // The card's layers and content, cut to its rounded corners; the notice
        // pill slides in and out past the bottom edge.
        ScrollFadeMask {
            objectName: "basketCardClip"
            anchors.fill: parent
            cornerRadius: root.cardRadius
            horizontalFade: 0
            verticalFade: 0

            LiquidGlassBackground {
                anchors.fill: parent
                style: "regular"
                tintColor: Qt.rgba(0, 0, 0, 0.4)
                cornerRadius: root.cardRadius
            }
            Rectangle {
                anchors.fill: parent
                radius: root.cardRadius
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            BasketWindowDragArea {
                objectName: "basketCardDragArea"
                anchors.fill: parent
            }

            Column {
                id: content
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10

                Row {
                    id: header
                    width: parent.width
                    height: 28
                    spacing: 6

                    Item {
                        id: titleGroup
                        width: header.width - buttons.width - header.spacing
                        height: parent.height

                        BasketWindowDragArea {
                            id: titleDrag
                            objectName: "basketTitleDragArea"
                            anchors.fill: parent
                            hoverEnabled: true
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: "basket.fill"
                                pointSize: 12
                                semibold: true
                                color: "orange"
                            }
                            Text {
                                objectName: "basketTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.text("basket.title")
                                color: "white"
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "basketCount"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !root.isEmpty
                                text: String(root.controller.items.length)
                                color: Qt.rgba(1, 1, 1, 0.5)
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                            }
                        }
                        BasketToolTip {
                            shown: titleDrag.containsMouse && !titleDrag.pressed
                            text: root.text("basket.move")
                        }
                    }
                    Row {
                        id: buttons
                        spacing: 6
                        BasketCircleButton {
                            objectName: "basketClearButton"
                            visible: !root.isEmpty
                            symbolName: "trash"
                            helpText: root.text("basket.clear")
                            onClicked: root.controller.clear()
                        }
                        BasketCircleButton {
                            objectName: "basketMinimizeButton"
                            symbolName: "minus"
                            helpText: root.text("basket.minimize")
                            onClicked: root.controller.minimize()
                        }
                        BasketCircleButton {
                            objectName: "basketCloseButton"
                            symbolName: "xmark"
                            helpText: root.text("basket.close")
                            onClicked: root.controller.hide()
                        }
                    }
                }

                Item {
                    id: contentArea
                    width: parent.width
                    height: parent.height - header.height - content.spacing

                    Item {
                        id: dropPrompt
                        objectName: "basketDropPrompt"
                        anchors.fill: parent
                        visible: root.isEmpty

                        Canvas {
                            id: dashes
                            anchors.fill: parent
                            readonly property color strokeColor: root.isTargeted ? root.accent : Qt.rgba(1, 1, 1, 0.22)
                            onStrokeColorChanged: requestPaint()
                            onWidthChanged: requestPaint()
                            onHeightChanged: requestPaint()
                            onPaint: {
                                const context = getContext("2d")
                                context.reset()
                                context.strokeStyle = strokeColor
                                context.lineWidth = 1.5
                                context.setLineDash([5 / 1.5, 4 / 1.5])
                                context.roundedRect(0.75, 0.75, width - 1.5, height - 1.5, 16, 16)
                                context.stroke()
                            }
                        }
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 24
                            spacing: 6
                            SymbolImage {
                                anchors.horizontalCenter: parent.horizontalCenter
                                symbolName: root.isTargeted ? "arrow.down.circle.fill" : "arrow.down.circle"
                                pointSize: 26
                                color: root.isTargeted ? root.accent : Qt.rgba(1, 1, 1, 0.55)
                            }
                            Text {
                                objectName: "basketPromptText"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.text(root.isTargeted ? "basket.release" : "basket.prompt")
                                color: Qt.rgba(1, 1, 1, 0.75)
                                font.pixelSize: 12
                                font.weight: Font.Medium
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: root.text("basket.prompt.detail")
                                color: Qt.rgba(1, 1, 1, 0.42)
                                font.pixelSize: 11
                            }
                        }
                    }

                    Column {
                        id: itemColumn
                        anchors.fill: parent
                        visible: !root.isEmpty
                        spacing: 8

                        GridView {
                            id: grid
                            objectName: "basketGrid"
                            width: parent.width
                            height: parent.height - actionRow.height - itemColumn.spacing
                            clip: true
                            // 72-pt tiles 8 pt apart: as many columns as fit, the rest left empty.
                            cellWidth: 80
                            cellHeight: 86
                            leftMargin: 4
                            topMargin: 4
                            rightMargin: 4
                            bottomMargin: 4
                            boundsBehavior: Flickable.StopAtBounds
                            interactive: contentHeight + topMargin + bottomMargin > height
                            ScrollIndicator.vertical: ScrollIndicator { }
                            model: tileRows

                            delegate: BasketTile {
                                controller: root.controller
                            }
                            add: Transition {
                                NumberAnimation { property: "scale"; from: 0.6; to: 1; duration: root.tileCurve.duration; easing: root.tileCurve.easing }
                                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.tileCurve.duration; easing: root.tileCurve.easing }
                            }
                            remove: Transition {
                                NumberAnimation { property: "scale"; to: 0.6; duration: root.tileCurve.duration; easing: root.tileCurve.easing }
                                NumberAnimation { property: "opacity"; to: 0; duration: root.tileCurve.duration; easing: root.tileCurve.easing }
                            }

                            // Empty space between and below the tiles moves the window.
                            BasketWindowDragArea {
                                objectName: "basketGridDragArea"
                                x: -grid.leftMargin
                                y: -grid.topMargin
                                z: -1
                                width: grid.width
                                height: Math.max(grid.height, grid.contentHeight + grid.topMargin + grid.bottomMargin)
                            }
                        }
                        Row {
                            id: actionRow
                            objectName: "basketActionRow"
                            width: parent.width
                            height: 30
                            spacing: 8

                            QuickActionsBar {
                                id: basketQuickActions
                                anchors.verticalCenter: parent.verticalCenter
                                model: root.controller.quickActions
                                visible: model !== null
                                buttonSize: 30
                            }
                            Rectangle {
                                objectName: "basketDragAllHandle"
                                width: parent.width - (basketQuickActions.visible ? basketQuickActions.width + actionRow.spacing : 0)
                                height: 30
                                radius: 15
                                color: Qt.rgba(1, 1, 1, 0.09)
                                Accessible.role: Accessible.Button
                                Accessible.name: root.text("basket.dragAll")

                                Row {
                                    anchors.centerIn: parent
                                    spacing: 6
                                    SymbolImage {
                                        anchors.verticalCenter: parent.verticalCenter
                                        symbolName: "hand.draw"
                                        pointSize: 11
                                        semibold: true
                                        color: Qt.rgba(1, 1, 1, 0.75)
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.text("basket.dragAll")
                                        color: Qt.rgba(1, 1, 1, 0.75)
                                        font.pixelSize: 11
                                        font.weight: Font.Medium
                                    }
                                }
                                BasketDragSourceArea {
                                    anchors.fill: parent
                                    onDragStarted: root.controller.dragOutAll()
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "basketNotice"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.controller.notice.length > 0 ? 12 : -26
                height: 26
                width: noticeText.implicitWidth + 24
                radius: 13
                visible: opacity > 0
                opacity: root.controller.notice.length > 0 ? 1 : 0
                color: root.controller.notice === "failed" ? Qt.rgba(1, 0, 0, 0.75) : Qt.rgba(0.22, 0.22, 0.22, 1)
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                Behavior on anchors.bottomMargin { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

                Text {
                    id: noticeText
                    anchors.centerIn: parent
                    text: root.controller.notice.length > 0 ? root.text("basket.notice." + root.controller.notice) : ""
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }

        Rectangle {
            objectName: "basketBorder"
            anchors.fill: parent
            radius: root.cardRadius
            color: "transparent"
            border.width: root.isTargeted ? 2 : 1
            border.color: root.isTargeted ? root.accent : Qt.rgba(1, 1, 1, 0.14)
        }

        Item {
            objectName: "basketResizeGrip"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 24
            height: 24
            Accessible.role: Accessible.Grip
            Accessible.name: root.text("Resize Basket")

            SymbolImage {
                anchors.centerIn: parent
                symbolName: "arrow.up.left.and.arrow.down.right"
                pointSize: 9
                semibold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            BasketWindowDragArea {
                id: grip
                anchors.fill: parent
                hoverEnabled: true
                handlesDrag: true
                cursorShape: Qt.SizeFDiagCursor
                onDragged: (startFrame, dx, dy) => root.controller.resize(startFrame, dx, dy)
            }
            BasketToolTip {
                shown: grip.containsMouse && !grip.pressed
                text: root.text("Resize Basket")
            }
        }
    }
}
