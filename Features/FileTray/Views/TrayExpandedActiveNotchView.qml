pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.FileTray
import Larkspire.Features.QuickActions

// The expanded tray: a header (select all with the count, back to the home
// pages, the quick actions, remove the selection or all) over the files as a sideways strip or
// a grid, as the user chose, or a short text when the tray is empty. Embedded
// in another page it has no outer insets.
Item {
    id: view
    objectName: "trayExpandedActiveNotchView"

    property FileTrayPanelModel model
    property bool showsHomeButton: false
    property bool isEmbedded: false
    // As the home pages' File Shelf page: whether it is the page on screen.
    property bool isActive: false
    readonly property bool isCurrentShelfPage: isEmbedded && isActive && model !== null

    onIsCurrentShelfPageChanged: {
        if (model)
            model.setShelfPageCurrent(isCurrentShelfPage)
    }
    Component.onDestruction: {
        if (isCurrentShelfPage)
            model.setShelfPageCurrent(false)
    }

    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property int count: model ? model.count : 0
    readonly property int selectedCount: model ? model.selectedCount : 0
    // Files come in and leave fading, shrinking and blurring; the others make room.
    readonly property var itemCurve: AnimationCurves.spring(0.4, 0.8)

    Row {
        id: header
        objectName: "trayHeader"

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        // A home page of the pill has no camera housing above it to keep clear of,
        // and nothing else keeps the header off the panel's top edge: it takes the
        // pill's inset. Over a housing the home pages start below it.
        anchors.topMargin: view.isEmbedded && !view.isDynamicIsland ? 0 : (view.isDynamicIsland ? 8 : 4) * view.notchScale
        anchors.leftMargin: view.isEmbedded ? 0 : (view.isDynamicIsland ? 30 : 42)
        anchors.rightMargin: anchors.leftMargin
        height: 30
        spacing: 5

        PressedButton {
            id: selectAll
            objectName: "traySelectAll"
            buttonWidth: 60
            cornerRadius: 30
            fontSize: 15
            pressedScale: 0.94
            Accessible.name: view.selectedCount > 0 ? "Deselect All" : "Select All"
            background: Rectangle { radius: 15; color: selectAll.hovered ? selectAll.hoverBackground : "transparent" }
            contentItem: Row {
                spacing: 5
                SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbolName: "tray.full.fill"; pointSize: 18; color: "white" }
                AnimatedLevelText {
                    objectName: "trayCount"
                    anchors.verticalCenter: parent.verticalCenter
                    value: view.count
                    fontSize: 14
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
            onClicked: if (view.model) view.model.toggleSelectAll()
        }

        PressedButton {
            id: homeButton
            objectName: "trayHome"
            visible: view.showsHomeButton
            buttonWidth: 24
            cornerRadius: 30
            fontSize: 11
            symbolName: "house.fill"
            Accessible.name: SettingsText.text("shelf.openHome", SettingsText.localeName)
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: SettingsText.text("shelf.openHome", SettingsText.localeName)
            background: Rectangle { radius: 15; color: homeButton.hovered ? homeButton.hoverBackground : "transparent" }
            onClicked: if (view.model) view.model.openHome()
        }

        Item {
            width: Math.max(0, header.width - selectAll.width - (homeButton.visible ? homeButton.width + header.spacing : 0)
                - (quickBar.visible ? quickBar.width + header.spacing : 0) - removeButton.width - 2 * header.spacing)
            height: 1
        }

        QuickActionsBar {
            id: quickBar
            model: view.model ? view.model.quickActions : null
            visible: model !== null
            buttonSize: 30
        }

        PressedButton {
            id: removeButton
            objectName: "trayRemove"
            buttonWidth: 60
            cornerRadius: 30
            fontSize: 15
            pressedScale: 0.94
            Accessible.name: view.selectedCount > 0 ? "Remove Selected" : "Remove All"
            background: Rectangle { radius: 15; color: removeButton.hovered ? removeButton.hoverBackground : "transparent" }
            contentItem: Row {
                spacing: 5
                SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbolName: "trash.fill"; pointSize: 16; color: "white" }
                AnimatedLevelText {
                    objectName: "traySelectedCount"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.selectedCount > 0
                    value: view.selectedCount
                    fontSize: 14
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
                Text {
                    objectName: "trayRemoveAll"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.selectedCount === 0
                    text: "All"
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: "white"
                }
            }
            onClicked: if (view.model) view.model.removeSelectionOrAll()
        }
    }

    Item {
        id: itemsArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isEmbedded ? 0 : (view.isDynamicIsland ? 20 : 34)
        anchors.rightMargin: anchors.leftMargin
        anchors.bottomMargin: view.isEmbedded ? 0 : (view.isDynamicIsland ? 7 : 14)
        height: 100

        Text {
            objectName: "trayEmptyText"
            anchors.fill: parent
            visible: view.count === 0
            text: "Drop files onto the notch to keep them here."
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.55)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }

        ScrollFadeMask {
            anchors.fill: parent
            visible: view.count > 0
            cornerRadius: 24

            ListView {
                id: strip
                objectName: "trayStrip"
                anchors.fill: parent
                visible: view.model !== null && !view.model.isVerticalGrid
                orientation: ListView.Horizontal
                spacing: 10
                leftMargin: 8
                rightMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: visible ? view.model.items : null
                delegate: tileComponent
                add: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "opacity,scale"; from: 0; to: 1; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                    NumberAnimation { property: "blur"; from: 20; to: 0; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                remove: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "opacity,scale"; to: 0; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                    NumberAnimation { property: "blur"; to: 20; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                displaced: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "x,y"; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                // The current item has the view's focus: the pressed tile's; keys move nothing.
                keyNavigationEnabled: false
                highlightFollowsCurrentItem: false
                WheelHandler {
                    onWheel: function (event) {
                        const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                        strip.contentX = Math.max(-strip.leftMargin,
                            Math.min(strip.contentX - delta, strip.contentWidth - strip.width + strip.rightMargin))
                    }
                }
            }

            GridView {
                id: grid
                objectName: "trayGrid"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.topMargin: 3
                visible: view.model !== null && view.model.isVerticalGrid
                cellWidth: Math.max(90, Math.floor(width / Math.max(1, Math.floor((width + 10) / 90))))
                cellHeight: 104
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: visible ? view.model.items : null
                delegate: tileComponent
                add: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "opacity,scale"; from: 0; to: 1; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                    NumberAnimation { property: "blur"; from: 20; to: 0; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                remove: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "opacity,scale"; to: 0; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                    NumberAnimation { property: "blur"; to: 20; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                displaced: Transition {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { properties: "x,y"; duration: view.itemCurve.duration; easing: view.itemCurve.easing }
                }
                keyNavigationEnabled: false
                highlightFollowsCurrentItem: false
            }
        }
    }

    Component {
        id: tileComponent

        // A scope, so the view's focus on its current item reaches the tile.
        FocusScope {
            id: cell

            required property int index
            required property string displayName
            required property url url
            required property string toolTip
            required property string thumbnailSource
            required property string iconSource
            required property bool fileExists
            required property bool isSelected
            required property bool canKeepCopy
            // Raised while the file comes in or leaves.
            property real blur: 0

            width: view.model !== null && view.model.isVerticalGrid ? grid.cellWidth : 80
            height: view.model !== null && view.model.isVerticalGrid ? grid.cellHeight : strip.height

            TrayExpandedItemView {
                anchors.centerIn: parent
                focus: true
                blur: cell.blur
                index: cell.index
                displayName: cell.displayName
                url: cell.url
                toolTip: cell.toolTip
                thumbnailSource: cell.thumbnailSource
                iconSource: cell.iconSource
                fileExists: cell.fileExists
                isSelected: cell.isSelected
                canKeepCopy: cell.canKeepCopy
                showsRemoveButton: view.model !== null && !view.model.isRemoveButtonHidden
                onToggled: view.model.toggleSelection(cell.index)
                onRemoved: view.model.remove(cell.index)
                onKeptCopy: view.model.keepCopy(cell.index)
                onDragStarted: function (source) { view.model.beginDrag(cell.index, source) }
                onPreviewToggled: function (source) { view.model.toggleQuickLook(cell.index, source) }
                onPressedDown: {
                    strip.currentIndex = cell.index
                    grid.currentIndex = cell.index
                }
            }
        }
    }
}
