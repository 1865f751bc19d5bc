pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.Motion
import Larkspire.Shapes
import Larkspire.UIKit
import Larkspire.Features.Screenshot

// The screenshot on show: a large preview (a click opens it for editing, a
// drag carries it out), three round buttons that come in while the pointer is
// over the item (delete, copy, show in the file manager), and, after a failed
// save, a banner with the error, "Retry" and "Delete".
Item {
    id: view

    property ScreenshotViewModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string screenshotID: model ? model.screenshotID : ""
    property bool isHovering: false

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "screenshotNotchView"

    onIsHoveringChanged: {
        if (view.model) {
            view.model.setPointerResting(view.isHovering)
        }
    }
    Component.onDestruction: {
        if (view.model && view.isHovering) {
            view.model.setPointerResting(false)
        }
    }

    HoverHandler {
        id: hover

        onHoveredChanged: view.isHovering = hover.hovered
    }

    Column {
        objectName: "screenshotContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 10 : 36
        anchors.rightMargin: view.isDynamicIsland ? 10 : 36
        anchors.bottomMargin: 10
        spacing: 8
        visible: view.model ? view.model.hasScreenshot : false

        Item {
            objectName: "screenshotPreview"
            width: parent.width
            height: 85

            Item {
                objectName: "screenshotPreviewClip"
                anchors.fill: parent
                // The software renderer runs no shader masks: the layer is cut to the corners.
                layer.enabled: true
                layer.sourceRect: taken.rect
                LayerSourceRect {
                    id: taken
                }

                Rectangle {
                    anchors.fill: parent
                    color: Qt.rgba(1, 1, 1, 0.06)
                }
                ScreenshotPreviewImage {
                    id: previewImage

                    objectName: "screenshotPreviewImage"
                    // Sized to the fitted picture, it keeps its size while the
                    // notch grows and folds around it, so it is not redrawn.
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * aspectRatio)
                    height: aspectRatio > 0 ? width / aspectRatio : 0
                    image: view.model ? view.model.previewImage : undefined
                    visible: hasImage
                }
                SymbolImage {
                    objectName: "screenshotPreviewPlaceholder"
                    anchors.centerIn: parent
                    visible: !previewImage.hasImage
                    symbolName: "photo"
                    pointSize: 28
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
                LayerMask {
                    anchors.fill: parent
                    z: 1
                    shape: ShapePaths.pillShape(width, height, 16)
                }
            }
            MouseArea {
                id: previewArea

                property point pressedAt
                property bool dragged: false

                objectName: "screenshotEditButton"
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: view.text("Edit screenshot")
                onPressed: mouse => {
                    previewArea.pressedAt = Qt.point(mouse.x, mouse.y)
                    previewArea.dragged = false
                }
                onPositionChanged: mouse => {
                    if (!previewArea.dragged && previewArea.pressed
                        && Math.hypot(mouse.x - previewArea.pressedAt.x, mouse.y - previewArea.pressedAt.y) > 6) {
                        previewArea.dragged = true
                        view.model.dragOut(view.screenshotID)
                    }
                }
                onClicked: {
                    if (!previewArea.dragged) {
                        view.model.openEditingWindow(view.screenshotID)
                    }
                }
            }

            Column {
                id: buttons

                objectName: "screenshotButtons"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 5
                spacing: 4
                opacity: view.isHovering ? 1 : 0
                enabled: view.isHovering
                visible: opacity > 0

                // The buttons come in and go with a critically damped spring.
                readonly property var hoverSpring: AnimationCurves.spring(0.4, 1.0)

                Behavior on opacity {
                    NumberAnimation {
                        duration: buttons.hoverSpring.duration
                        easing: buttons.hoverSpring.easing
                    }
                }

                RoundButton {
                    objectName: "screenshotDeleteButton"
                    symbol: "trash.fill"
                    label: view.text("Delete screenshot")
                    onActivated: view.model.deleteScreenshot(view.screenshotID)
                }
                RoundButton {
                    objectName: "screenshotCopyButton"
                    symbol: "document.on.document.fill"
                    label: view.text("Copy screenshot")
                    onActivated: view.model.copyImageToClipboard(view.screenshotID)
                }
                RoundButton {
                    objectName: "screenshotRevealButton"
                    symbol: "folder.fill"
                    label: view.text("Show screenshot in the file manager")
                    onActivated: view.model.showInFileManager(view.screenshotID)
                }
            }
        }

        Rectangle {
            objectName: "screenshotSaveErrorBanner"
            width: parent.width
            height: 36
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.1)
            visible: view.model ? view.model.hasSaveError : false

            SymbolImage {
                id: warningSymbol

                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                symbolName: "exclamationmark.triangle.fill"
                pointSize: 11
                color: "yellow"
            }
            Column {
                anchors.left: warningSymbol.right
                anchors.leftMargin: 8
                anchors.right: retryButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1

                Text {
                    text: view.text("Couldn't save screenshot")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: "white"
                }
                Text {
                    objectName: "screenshotSaveErrorText"
                    width: parent.width
                    text: view.model ? view.model.saveError : ""
                    visible: text.length > 0
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.6)
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
            }
            BannerButton {
                id: retryButton

                objectName: "screenshotRetryButton"
                anchors.right: deleteButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                title: view.text("Retry")
                onActivated: view.model.retrySaveAndDismiss(view.screenshotID)
            }
            BannerButton {
                id: deleteButton

                objectName: "screenshotBannerDeleteButton"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                title: view.text("Delete")
                onActivated: view.model.deleteScreenshot(view.screenshotID)
            }
        }
    }

    component RoundButton: Rectangle {
        id: round

        required property string symbol
        required property string label

        signal activated()

        width: 22
        height: 22
        radius: 11
        color: Qt.rgba(0.3, 0.3, 0.3, 0.75)
        border.color: Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
        Accessible.role: Accessible.Button
        Accessible.name: round.label

        SymbolImage {
            anchors.centerIn: parent
            symbolName: round.symbol
            pointSize: 10
            color: "white"
        }
        MouseArea {
            id: roundArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: round.activated()
        }
        Rectangle {
            anchors.right: parent.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: tipText.implicitWidth + 10
            height: tipText.implicitHeight + 4
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.8)
            visible: roundArea.containsMouse

            Text {
                id: tipText

                anchors.centerIn: parent
                text: round.label
                font.pixelSize: 10
                color: "white"
            }
        }
    }

    component BannerButton: Rectangle {
        id: banner

        required property string title

        signal activated()

        width: bannerText.implicitWidth + 14
        height: 18
        radius: 5
        color: Qt.rgba(1, 1, 1, 0.16)
        border.color: Qt.rgba(1, 1, 1, 0.2)
        Accessible.role: Accessible.Button
        Accessible.name: banner.title

        Text {
            id: bannerText

            anchors.centerIn: parent
            text: banner.title
            font.pixelSize: 10
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: banner.activated()
        }
    }
}
