pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.HomePage

// Customise mode in the expanded notch: a header with Cancel and Done, the
// grid of the pages that will show (their tiles wiggle, are dragged into a new
// order and hidden with their badge) and the row of hidden pages (a click
// shows one again). Everything goes to the model; Return is Done.
Item {
    id: view
    objectName: "homeCustomizeView"

    property HomeCustomizeModel model: null
    readonly property bool isPillForm: NotchEnvironment.isDynamicIsland
    readonly property var shown: model !== null ? model.shown : []
    readonly property var hidden: model !== null ? model.hidden : []
    readonly property int rows: Math.max(Math.ceil(shown.length / 6), 1)
    readonly property bool wiggles: !MotionPreferences.reduceMotion
    // The spring of the model's changes.
    readonly property var glide: AnimationCurves.spring(0.36, 0.8)
    // The wiggle's timeline, seconds since 1 January 2001: one for every tile,
    // at most 30 redraws a second, stopped under reduced motion.
    property real wiggleClock: 0

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    focus: true
    Timer {
        objectName: "wiggleTimeline"
        interval: 1000 / 30
        repeat: true
        running: view.wiggles && view.model !== null
        triggeredOnStart: true
        onTriggered: view.wiggleClock = Date.now() / 1000 - 978307200
    }
    Keys.onReturnPressed: if (model !== null) model.done()
    Keys.onEnterPressed: if (model !== null) model.done()

    Column {
        anchors.fill: parent
        anchors.topMargin: view.isPillForm ? 14 : 44
        anchors.leftMargin: view.isPillForm ? 18 : 34
        anchors.rightMargin: view.isPillForm ? 18 : 34
        anchors.bottomMargin: 14
        spacing: 10

        // Header
        Item {
            width: parent.width
            height: 30

            Column {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    text: view.text("customize.home.title")
                    color: "white"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    text: view.text("customize.home.hint")
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 11
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                AbstractButton {
                    id: cancelButton
                    objectName: "customizeCancel"
                    width: 26
                    height: 26
                    Accessible.name: view.text("customize.cancel")
                    ToolTip.visible: hovered
                    ToolTip.text: view.text("customize.cancel")
                    onClicked: if (view.model !== null) view.model.cancel()
                    background: Rectangle { radius: 13; color: Qt.rgba(1, 1, 1, 0.12) }
                    contentItem: SymbolImage {
                        symbolName: "xmark"
                        pointSize: 10
                        semibold: true
                        color: "white"
                    }
                }
                AbstractButton {
                    id: doneButton
                    objectName: "customizeDone"
                    height: 26
                    width: implicitContentWidth + 24
                    Accessible.name: view.text("customize.done")
                    onClicked: if (view.model !== null) view.model.done()
                    background: Rectangle { radius: 13; color: "white" }
                    contentItem: Text {
                        text: view.text("customize.done")
                        color: "black"
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        // The grid of shown pages, 6 × 72 − 8 wide, one 78-point row per six pages.
        Item {
            id: grid
            objectName: "customizeGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 424
            height: view.rows * 78 - 8

            // One tile per page, kept while the order changes (a drag keeps its tile); a hidden page's is hidden.
            Repeater {
                model: HomePageCatalog.allPages

                Item {
                    id: tile
                    required property string modelData
                    readonly property int index: view.shown.indexOf(modelData)
                    // Where a hidden tile fades out: the cell it last had.
                    property int lastIndex: 0
                    readonly property int cellIndex: index >= 0 ? index : lastIndex
                    readonly property bool isDragged: view.model !== null && view.model.dragging === modelData
                    readonly property point cell: Qt.point((cellIndex % 6) * 72 + 32, Math.floor(cellIndex / 6) * 78 + 35)
                    readonly property point centre: isDragged ? view.model.dragLocation : cell

                    objectName: "customizeTile:" + modelData
                    onIndexChanged: if (index >= 0) lastIndex = index
                    Component.onCompleted: lastIndex = Math.max(index, 0)
                    // A page shown or hidden fades in or out while the others glide.
                    opacity: index >= 0 ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity {
                        NumberAnimation { duration: view.glide.duration; easing: view.glide.easing }
                    }
                    width: 64
                    height: 70
                    x: centre.x - width / 2
                    y: centre.y - height / 2
                    z: isDragged ? 1 : 0
                    scale: isDragged ? 1.12 : 1

                    Behavior on x {
                        enabled: !tile.isDragged
                        NumberAnimation { duration: view.glide.duration; easing: view.glide.easing }
                    }
                    Behavior on y {
                        enabled: !tile.isDragged
                        NumberAnimation { duration: view.glide.duration; easing: view.glide.easing }
                    }
                    Behavior on scale { NumberAnimation { duration: 250 } }

                    HomeCustomizeWiggle {
                        id: wiggle
                        anchors.fill: parent
                        index: tile.index
                        clock: view.wiggleClock
                        isActive: tile.visible && view.wiggles && !tile.isDragged

                        // Shadow of the dragged tile.
                        Rectangle {
                            x: glyph.x + 2
                            y: glyph.y + 6
                            width: glyph.width - 4
                            height: glyph.height
                            radius: glyph.radius
                            color: Qt.rgba(0, 0, 0, tile.isDragged ? 0.5 : 0)
                        }
                        // Drawn once and turned as a picture: the wiggle then costs a transform a frame.
                        // The picture is taken once the tile has been shown, so its first frame is not blank.
                        Item {
                            objectName: "customizePicture:" + tile.modelData
                            anchors.fill: parent
                            layer.enabled: view.wiggles && shown.isShown
                            layer.smooth: true
                            layer.sourceRect: taken.rect
                            ShownOnce {
                                id: shown
                            }
                            LayerSourceRect {
                                id: taken
                            }
                            HomePageGlyph {
                                id: glyph
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 0
                                symbolName: HomePageCatalog.icon(tile.modelData)
                                tint: HomePageCatalog.tintColor(tile.modelData)
                                side: 44
                            }
                            Text {
                                objectName: "customizeTitle:" + tile.modelData
                                anchors.top: glyph.bottom
                                anchors.topMargin: 5
                                width: 64
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: view.text(HomePageCatalog.title(tile.modelData))
                                color: Qt.rgba(1, 1, 1, 0.85)
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                // A long title takes smaller type before the tile's width cuts it.
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 7
                            }
                        }
                    }

                    DragHandler {
                        id: drag
                        target: null
                        dragThreshold: 2
                        onCentroidChanged: {
                            // From the scene: the tile itself follows the pointer.
                            if (active && view.model !== null) {
                                const point = grid.mapFromItem(null, centroid.scenePosition.x, centroid.scenePosition.y)
                                view.model.dragChanged(tile.modelData, point)
                            }
                        }
                        onActiveChanged: if (!active && view.model !== null) view.model.dragEnded()
                    }

                    // The hide badge, on every tile while two pages or more show.
                    AbstractButton {
                        objectName: "customizeHide:" + tile.modelData
                        visible: view.shown.length >= 2
                        x: glyph.x - 6
                        y: glyph.y - 6
                        width: 17
                        height: 17
                        Accessible.name: SettingsText.formatted("customize.hide %@", "customize.hide %@",
                            [view.text(HomePageCatalog.title(tile.modelData))], SettingsText.localeName)
                        onClicked: if (view.model !== null) view.model.hide(tile.modelData)
                        background: Rectangle {
                            radius: 8.5
                            color: Qt.rgba(0.3, 0.3, 0.3, 1)
                            border.width: 1
                            border.color: Qt.rgba(0, 0, 0, 0.4)
                        }
                        contentItem: SymbolImage {
                            symbolName: "minus"
                            pointSize: 8
                            semibold: true
                            color: "white"
                        }
                    }
                }
            }
        }

        // The hidden pages.
        Column {
            width: parent.width
            spacing: 6

            Text {
                text: view.text("customize.home.hidden").toUpperCase()
                color: Qt.rgba(1, 1, 1, 0.45)
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
            Item {
                width: parent.width
                height: 40

                Text {
                    objectName: "customizeAllShown"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.hidden.length === 0
                    text: view.text("customize.home.allShown")
                    color: Qt.rgba(1, 1, 1, 0.4)
                    font.pixelSize: 11
                }
                ListView {
                    objectName: "customizeHiddenChips"
                    anchors.fill: parent
                    visible: view.hidden.length > 0
                    orientation: ListView.Horizontal
                    spacing: 6
                    clip: true
                    // A chip that comes or goes grows from, or shrinks to, nothing while it fades.
                    model: KeyedListModel {
                        id: hiddenChips
                        key: "modelData"
                        readonly property var pages: view.hidden
                        onPagesChanged: follow(pages.map(page => ({modelData: page})))
                        Component.onCompleted: follow(pages.map(page => ({modelData: page})))
                    }
                    add: Transition {
                        NumberAnimation { property: "scale"; from: 0.00001; to: 1; duration: view.glide.duration; easing: view.glide.easing }
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: view.glide.duration; easing: view.glide.easing }
                    }
                    remove: Transition {
                        NumberAnimation { property: "scale"; to: 0.00001; duration: view.glide.duration; easing: view.glide.easing }
                        NumberAnimation { property: "opacity"; to: 0; duration: view.glide.duration; easing: view.glide.easing }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "x"; duration: view.glide.duration; easing: view.glide.easing }
                    }

                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        objectName: "customizeShow:" + modelData
                        y: 5
                        height: 30
                        width: implicitContentWidth
                        Accessible.name: SettingsText.formatted("customize.add %@", "customize.add %@",
                            [view.text(HomePageCatalog.title(modelData))], SettingsText.localeName)
                        onClicked: if (view.model !== null) view.model.show(modelData)
                        background: Rectangle { radius: 15; color: Qt.rgba(1, 1, 1, 0.09) }
                        contentItem: Row {
                            leftPadding: 4
                            rightPadding: 9
                            spacing: 6
                            HomePageGlyph {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: HomePageCatalog.icon(chip.modelData)
                                tint: HomePageCatalog.tintColor(chip.modelData)
                                side: 22
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: view.text(HomePageCatalog.title(chip.modelData))
                                color: "white"
                                font.pixelSize: 11
                                font.weight: Font.Medium
                            }
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: "plus"
                                pointSize: 9
                                semibold: true
                                color: "#34C759"
                            }
                        }
                    }
                }
            }
        }
    }
}
